/*
 * Draws the markers of data points and the legend of a diagram from lines, boxes and circles in
 * page coordinates. The legend shows a sample in each row: modes above 9 go through draw_marker,
 * the others become a short line in that mode. Line samples set the dash position in the shared
 * drawing state.
 */
#include "framework/plot/plot_markers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/plot/drawing_state.h"
#include "framework/plot/graphic_objects.h"
#include "framework/plot/vector_text.h"

namespace framework {

namespace {

void solid(std::int16_t pen, double x1, double y1, double x2, double y2)
{
    tline(pen, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
          1)
        .draw();
}

void box(std::int16_t pen, double x1, double y1, double x2, double y2)
{
    tbox(pen, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
         1)
        .draw();
}

// Nested bar boxes 0.1 mm apart; past this many they are one filled area anyway.
constexpr int max_bar_boxes = 1000;

} // namespace

// Types other than 11 to 17 draw nothing. `base` matters only to bars (15) and sticks (17), which
// run from the point to that height.
void draw_marker(std::int16_t type, std::int16_t pen, float x, float y, float size, float base)
{
    const double s = size;
    switch (type) {
    case 11:
        tcircle(pen, x, y, size).draw();
        break;
    case 12:
        box(pen, x - s, y - s, x + s, y + s);
        break;
    case 13:
        solid(pen, x, y + s, x - s, y);
        solid(pen, x - s, y, x, y - s);
        solid(pen, x, y - s, x + s, y);
        solid(pen, x + s, y, x, y + s);
        break;
    case 14: {
        // An equilateral triangle of side 2s with its centre on the point: for s = 1 the top lies
        // 1.155 above y and the lower side 0.577 below it.
        const double t60 = std::tan(60 * std::numbers::pi / 180), t30 = std::tan(30 * std::numbers::pi / 180);
        const double tx = x, ty = y + s * (t60 - t30);
        const double lx = x - s, rx = x + s, by = y - s * t30;
        solid(pen, tx, ty, lx, by);
        solid(pen, lx, by, rx, by);
        solid(pen, rx, by, tx, ty);
        break;
    }
    case 15: {
        double w = s;
        box(pen, x - w, base, x + w, y);
        // Fills the bar with ever narrower boxes of the same height: a half-width of 0.35 is
        // followed by 0.25, 0.15 and 0.05. Stopping at 0.1 keeps the half-width from turning
        // negative.
        for (int i = 0; i < max_bar_boxes && w > 0.1; ++i) {
            w -= 0.1;
            box(pen, x - w, base, x + w, y);
        }
        break;
    }
    case 16:
        tfullcircle(pen, x, y, size / 2).draw();
        break;
    case 17:
        solid(pen, x, y, x, base);
        break;
    default:
        break;
    }
}

void draw_legend(const legend_parameters& legend, std::span<const std::string> names,
                 std::span<const std::string> values, std::span<const std::int16_t> pens,
                 std::span<const std::int16_t> modes)
{
    // The flags only give the number of rows; row j shows element j of each list. The shortest
    // list limits the count, so no index runs past an end.
    int n = 0;
    for (std::size_t i = 0; i < 50; ++i)
        if (legend.entry_flags[i]) ++n;
    const std::size_t available = std::min({names.size(), values.size(), pens.size(), modes.size()});
    n = std::min<int>(n, static_cast<int>(available));
    if (n <= 0) return;

    const double lh = legend.letter_height, left = legend.left, top = legend.top, width = legend.width;
    const double row = lh + 2;
    // One row more than there are entries leaves room at the foot: letter height 3 and four
    // entries give rows of 5 and a box 25 high.
    const double bottom = top - row * (n + 1);
    // Modes up to 10 get box and frame, 11 to 20 the box alone, higher ones neither. The last
    // digit independently selects the columns, so 21 shows names only, without a box.
    if (legend.mode <= 20) box(8, left, top, left + width, bottom);
    if (legend.mode <= 10)
        tframe_box(1, static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(width),
                   static_cast<float>(top - bottom), 1)
            .draw();

    // Column positions in percent of the legend's width.
    double name_at = 40, value_at = 65;
    bool show_names = true, show_values = true;
    switch (legend.mode % 10) {
    case 1:
        name_at = 50, show_values = false;
        break;
    case 2:
        value_at = 50, show_names = false;
        break;
    case 4:
        value_at = 40, name_at = 65;
        break;
    default:
        break;
    }
    const double m = left + 0.05 * width;
    for (int j = 0; j < n; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        const float y = static_cast<float>(top - (j + 1) * row + 1);
        if (show_names)
            tvector_text(1, static_cast<float>(left + name_at / 100 * width), y, names[k],
                         static_cast<float>(lh), 0, 2, 0)
                .draw();
        if (show_values)
            tvector_text(1, static_cast<float>(left + value_at / 100 * width), y, values[k],
                         static_cast<float>(lh), 0, 2, 0)
                .draw();
        if (modes[k] > 9) {
            // Bars and sticks reach down to the foot of their own row, so that they stay in the legend.
            const float size = static_cast<float>(0.4 * lh);
            // 7.5 is the middle of the 15 mm that a line sample takes, so markers and lines are
            // centred alike.
            draw_marker(modes[k], pens[k], static_cast<float>(m + 7.5), y, size, y - size);
        } else {
            // Each sample starts with the full first dash of its pattern, whatever was drawn
            // before it.
            drawing().dash_segment = 0;
            if (const dash_pattern* d = dash_of(modes[k])) drawing().dash_remaining = d->lengths[0];
            tline(pens[k], static_cast<float>(m), y, static_cast<float>(m + 15), y, modes[k]).draw();
        }
    }
}

} // namespace framework
