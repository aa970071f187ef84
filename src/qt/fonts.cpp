/*
 * Turns the platform's font descriptions into Qt fonts. qfont_of installs the face substitutions
 * first, then picks face, weight and style, and sets a pixel size either directly or from a
 * measured cell height that is cached for the process.
 */
#include "qt/fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "qt/symbol_font.h"

namespace qt {

void install_font_substitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        QFont::insertSubstitution("Times", "Liberation Serif");
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
        QFont::insertSubstitution("Courier New", "Liberation Mono");
    });
}

namespace {
// The pixel size of a face whose ascent + descent is `cell` pixels. Measured once per face and height.
int pixel_size_for_cell(const QString& face, int cell, int weight, bool italic)
{
    static std::mutex mutex;
    static std::map<std::tuple<QString, int, int, bool>, int> known;
    const auto key = std::make_tuple(face, cell, weight, italic);
    {
        std::lock_guard lock(mutex);
        if (auto it = known.find(key); it != known.end()) return it->second;
    }
    QFont probe(face);
    // Measured at 100 pixels to get a ratio: if ascent plus descent is 115, a cell of 16 gives 16
    // / 1.15, rounded to 14.
    probe.setPixelSize(100);
    probe.setWeight(static_cast<QFont::Weight>(weight));
    probe.setItalic(italic);
    const QFontMetricsF m(probe);
    const double per_pixel = (m.ascent() + m.descent()) / 100.0;
    const int size = per_pixel > 0.1 ? std::max(1, static_cast<int>(std::lround(cell / per_pixel))) : cell;
    // The lock is not held while measuring, so two threads may measure the same face; emplace
    // keeps the first entry.
    std::lock_guard lock(mutex);
    known.emplace(key, size);
    return size;
}
} // namespace

QFont qfont_of(const platform::font_desc& f)
{
    install_font_substitutions();
    const QString face = is_symbol_face(f.face) ? QStringLiteral("Times New Roman") : qstr(f.face);
    const int weight = std::clamp(f.weight <= 0 ? 400 : f.weight, 1, 1000);
    QFont font(face);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    // A height of -12 gives 12 pixels directly; 0 stands for a cell of 16.
    if (f.height < 0)
        font.setPixelSize(std::max(1, -f.height));
    else
        font.setPixelSize(pixel_size_for_cell(face, f.height == 0 ? 16 : f.height, weight, f.italic));
    return font;
}

} // namespace qt
