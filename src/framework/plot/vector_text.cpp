/*
 * Draws, measures, hit-tests and stores page text with the small markup. walk_runs splits a text
 * into runs of constant style, and both the width measurement and the drawing go through it, so
 * they see the same runs. Drawing first takes the whole width to find the left edge for the
 * alignment, then places each run from a moving page position, turned about the anchor. Measuring
 * uses text_dc while output goes to drawing_dc; both depend on the page and device sizes in the
 * shared drawing state.
 */
#include "framework/plot/vector_text.h"

#include <cmath>
#include <numbers>

#include "framework/plot/drawing_state.h"
#include "framework/text/stream_strings.h"

namespace framework {

namespace {

constexpr const char* normal_face = "Times New Roman";
constexpr const char* greek_face = "Symbol";
constexpr double small_factor = 0.7;
constexpr double raise_factor = 0.45;
constexpr double lower_factor = 0.3;

/// The state of the markup walk: which toggles are on.
struct markup_state
{
    bool superscript = false;
    bool subscript = false;
    bool greek = false;
    bool small() const { return superscript || subscript; }
};

int full_font_height(double height_mm)
{
    const drawing_state& s = drawing();
    // Scales 5/3 of the height from page mm to device units: 3 mm on a 200 mm page of 1000 units
    // gives 5 / 200 * 1000 = 25.
    return round_device(height_mm * 5.0 / 3.0 / s.page_height * s.device_height);
}

platform::font_desc run_font(const platform::font_desc& base, int full_height, const markup_state& m)
{
    platform::font_desc f = base;
    f.face = m.greek ? greek_face : normal_face;
    // Superscript and subscript share one reduced size, so a run with both toggles on is reduced
    // once: a full height of 30 becomes 21.
    f.height = m.small() ? static_cast<int>(std::lround(small_factor * full_height)) : full_height;
    return f;
}

/// Calls run(text, state) for every run of plain characters, in order.
template <class F> void walk_runs(const std::string& text, F run)
{
    markup_state m;
    std::string current;
    for (char ch : text) {
        // The three markers are ASCII, so they never match a byte inside a multi-byte UTF-8
        // character. They are not copied to the output, and a toggle left open lasts to the end of
        // the text.
        if (ch != '^' && ch != '_' && ch != '|') {
            current += ch;
            continue;
        }
        // The finished run is handed over before the toggle changes, since it belongs to the old
        // state. "10^3^ m" gives "10" plain, "3" raised and " m" plain.
        if (!current.empty()) run(current, m);
        current.clear();
        if (ch == '^') m.superscript = !m.superscript;
        if (ch == '_') m.subscript = !m.subscript;
        if (ch == '|') m.greek = !m.greek;
    }
    if (!current.empty()) run(current, m);
}

int measure(platform::canvas* c, const platform::font_desc& f, const std::string& text)
{
    // Without a canvas the width counts as 0; otherwise the canvas gets its own font back, so
    // measuring leaves its font selection unchanged.
    if (!c) return 0;
    const platform::font_desc previous = c->font();
    c->set_font(f);
    const int w = c->text_width(text);
    c->set_font(previous);
    return w;
}

double mm_per_device_x()
{
    const drawing_state& s = drawing();
    return s.page_width / static_cast<double>(s.device_width);
}

} // namespace

tvector_text::tvector_text(std::int16_t pen_number, float px, float py, std::string text_value,
                           float text_height, float angle_degrees, std::int32_t horizontal,
                           std::int32_t vertical)
    : tpoint(pen_number, px, py), text(std::move(text_value)), height(text_height), angle(angle_degrees),
      horizontal_alignment(horizontal), vertical_alignment(vertical)
{
    kind = 8;
}

double vector_text_width(const tvector_text& object, const std::string& text)
{
    // The negated comparison also turns away a NaN height.
    if (!(object.height > 0) || text.empty()) return 0;
    const drawing_state& s = drawing();
    const int full = full_font_height(object.height);
    long long units = 0;
    walk_runs(text, [&](const std::string& run, const markup_state& m) {
        units += measure(s.text_dc, run_font(s.font_template, full, m), run);
    });
    return static_cast<double>(units) * mm_per_device_x();
}

void tvector_text::draw()
{
    if (!(height > 0) || text.empty()) return;
    drawing_state& s = drawing();
    platform::canvas* c = s.drawing_dc;
    if (!c) return;
    const platform::font_desc previous_font = c->font();
    c->set_transparent_text(true);
    c->set_text_color(pen_color(pen));

    const double w = vector_text_width(*this, text);
    // cx is the left edge of the next run and base the baseline of unshifted text, both in page mm
    // before rotation. Page y grows upwards, so aligning the top at y puts the baseline one height
    // below it.
    double cx = horizontal_alignment == 0 ? x - w / 2 : horizontal_alignment == 1 ? x - w : x;
    const double base = vertical_alignment == 0 ? y - height / 2.0 : vertical_alignment == 1 ? y - height : y;

    platform::font_desc base_font = s.font_template;
    const int full = full_font_height(height);
    // The font takes its angle in tenths of a degree, so 90 degrees becomes 900.
    base_font.escapement = round_device(angle * 10.0);
    c->set_text_align(platform::text_align::baseline);

    const double radians = angle * std::numbers::pi / 180.0;
    const double cos_a = std::cos(radians), sin_a = std::sin(radians);
    const double ax = x_to_device_exact(x), ay = y_to_device_exact(y);
    walk_runs(text, [&](const std::string& run, const markup_state& m) {
        // Each run starts again from the common baseline, so a shift does not carry over to the
        // next; with both toggles on, the raise and the drop add up to 0.15 of the height upwards.
        double run_base = base;
        if (m.superscript) run_base += raise_factor * height;
        if (m.subscript) run_base -= lower_factor * height;
        const platform::font_desc f = run_font(base_font, full, m);
        c->set_font(f);
        // The run's start, turned about the anchor by the text's angle (device y points down).
        const double dx = x_to_device_exact(cx) - ax, dy = y_to_device_exact(run_base) - ay;
        // At 90 degrees a run 40 units right of the anchor, with dy = 0, lands 40 units above it,
        // at (ax, ay - 40).
        c->text_out(round_device(ax + dx * cos_a + dy * sin_a), round_device(ay - dx * sin_a + dy * cos_a),
                    run);
        // The advance is taken at full height and then reduced by the factor for small runs, so it
        // does not depend on the rounding of the small font's height.
        platform::font_desc measured = f;
        measured.height = full;
        double advance = measure(s.text_dc, measured, run) * mm_per_device_x();
        if (m.small()) advance *= small_factor;
        cx += advance;
    });
    c->set_font(previous_font);
}

double tvector_text::distance(page_vector p) const
{
    const double w = vector_text_width(*this, text);
    // These edges are relative to the anchor and follow the same alignment rules as draw. An empty
    // text has width 0 but keeps a box there, so it can still be hit.
    const double left = horizontal_alignment == 0 ? -w / 2 : horizontal_alignment == 1 ? -w : 0;
    const double bottom = vertical_alignment == 0 ? -height / 2.0 : vertical_alignment == 1 ? -height : 0;
    // The point in the text's own frame: relative to the anchor, turned back by the angle.
    const double radians = angle * std::numbers::pi / 180.0;
    const double rx = p.x - x, ry = p.y - y;
    // For text at 90 degrees, a point 10 mm above the anchor gives u = 10 and v = 0, which is 10
    // mm along the text.
    const double u = rx * std::cos(radians) + ry * std::sin(radians);
    const double v = -rx * std::sin(radians) + ry * std::cos(radians);
    const bool inside = u >= left - 2 && u <= left + w + 2 && v >= bottom - 2 && v <= bottom + height + 2;
    return inside ? 0 : 4;
}

void tvector_text::write_to_stream(platform::config_stream& s) const
{
    // The base part comes first, and read_from_stream must take the fields in this same order,
    // because no tags mark them in the stream.
    tpoint::write_to_stream(s);
    write_long_string(text, s);
    s.write_float32(height);
    s.write_float32(angle);
    s.write_int32(horizontal_alignment);
    s.write_int32(vertical_alignment);
}

void tvector_text::read_from_stream(platform::config_stream& s)
{
    tpoint::read_from_stream(s);
    text = read_long_string(s);
    height = s.read_float32();
    angle = s.read_float32();
    horizontal_alignment = s.read_int32();
    vertical_alignment = s.read_int32();
}

} // namespace framework
