/*
 * Holds the program's one drawing state and converts between page millimetres and device units.
 * The state is built on first use and handed out by reference, so callers read and change the same
 * object. set_drawing_device has to come before drawing, since the coordinate functions and the
 * pen widths depend on the rectangle it sets. select_pen remembers the last pen it was given,
 * which is valid only while the context stays the same. Work on another canvas is wrapped in
 * scoped_drawing_device, which brings the former device back.
 */
#include "framework/plot/drawing_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace framework {

namespace {

drawing_state initial_state()
{
    using platform::pen_style;
    using platform::rgb;
    drawing_state s;
    const struct
    {
        pen_style style;
        int width;
        platform::color colour;
    } pens[pen_count] = {
        {pen_style::null, 1, rgb(0, 0, 0)},         {pen_style::solid, 60, rgb(0, 0, 0)},
        {pen_style::solid, 60, rgb(255, 0, 0)},     {pen_style::solid, 60, rgb(0, 255, 0)},
        {pen_style::solid, 60, rgb(0, 0, 255)},     {pen_style::solid, 60, rgb(255, 255, 0)},
        {pen_style::solid, 60, rgb(0, 255, 255)},   {pen_style::solid, 60, rgb(200, 200, 200)},
        {pen_style::solid, 60, rgb(255, 255, 255)}, {pen_style::solid, 10, rgb(0, 0, 0)},
        {pen_style::solid, 10, rgb(192, 192, 192)}, {pen_style::solid, 40, rgb(0, 255, 0)},
        {pen_style::solid, 40, rgb(0, 0, 255)},     {pen_style::solid, 40, rgb(255, 255, 0)},
        {pen_style::solid, 40, rgb(0, 255, 255)},   {pen_style::solid, 40, rgb(200, 200, 200)},
        {pen_style::solid, 40, rgb(255, 255, 255)},
    };
    for (int i = 0; i < pen_count; ++i)
        s.pen_table[i] = {pens[i].style, pens[i].width, pens[i].colour};

    // Segments alternate between drawn and blank. The third pattern, for line mode 4, draws 3 mm,
    // skips 1, draws a dot of 0.05 and skips 1 before it starts again.
    const dash_pattern dashes[8] = {
        {2, {0.2f, 2}},  {2, {2, 1}}, {4, {3, 1, 0.05f, 1}}, {4, {3, 1, 1, 1}},
        {2, {0.05f, 4}}, {2, {4, 2}}, {4, {6, 2, 0.05f, 2}}, {4, {6, 2, 2, 2}},
    };
    for (int i = 0; i < 8; ++i)
        s.dash_table[i] = dashes[i];

    s.font_template.face = "Times New Roman";
    s.font_template.height = 15;
    s.font_template.weight = 400;
    return s;
}

drawing_state& global_state()
{
    static drawing_state state = initial_state();
    return state;
}

} // namespace

drawing_state& drawing()
{
    return global_state();
}

void reset_drawing_state()
{
    // Assigns into the existing object, so references obtained from drawing() earlier stay valid
    // and see the fresh values.
    global_state() = initial_state();
}

void set_drawing_device(platform::canvas* dc, platform::canvas* text_dc, int left, int top, int width,
                        int height)
{
    drawing_state& s = drawing();
    s.drawing_dc = dc;
    // Without a separate measuring context, text is measured on the drawing context itself.
    s.text_dc = text_dc ? text_dc : dc;
    s.device_left = left;
    s.device_top = top;
    s.device_width = width;
    s.device_height = height;
    s.current_pen = -1;
}

void select_pen(std::int32_t n)
{
    drawing_state& s = drawing();
    if (n < 0 || n >= pen_count || n == s.current_pen) return;
    // Recorded even when there is no context yet; set_drawing_device sets it back to -1, so the
    // pen is sent once a device arrives.
    s.current_pen = n;
    if (!s.drawing_dc) return;
    const page_pen& p = s.pen_table[static_cast<std::size_t>(n)];
    // Width in 1/100 mm to device units: at least one unit, so that thin pens stay visible.
    const double mm_per_unit = s.page_width / static_cast<double>(s.device_width);
    // For a 297 mm page on 500 units, one unit is 0.594 mm and a pen of 60 (0.6 mm) gives 1.01, so
    // width 1. On 3000 units the same pen gives 6.06, so 6.
    const double units = p.width / 100.0 / mm_per_unit;
    // A page width of zero makes the quotient infinite and falls back to 1; the cap of 1e6 keeps
    // the rounded value within int.
    int width = std::isfinite(units) ? static_cast<int>(std::lround(std::min(units, 1e6))) : 1;
    if (width < 1) width = 1;
    s.drawing_dc->set_pen({p.style, width, p.colour});
}

platform::color pen_color(std::int32_t n)
{
    const drawing_state& s = drawing();
    if (n < 0 || n >= pen_count) n = 1;
    return s.pen_table[static_cast<std::size_t>(n)].colour;
}

const dash_pattern* dash_of(std::int32_t line_mode)
{
    if (line_mode < first_dashed_mode || line_mode > last_dashed_mode) return nullptr;
    return &drawing().dash_table[static_cast<std::size_t>(line_mode - first_dashed_mode)];
}

double x_to_device_exact(double x)
{
    const drawing_state& s = drawing();
    return x * s.device_width / s.page_width + s.device_left;
}

double y_to_device_exact(double y)
{
    const drawing_state& s = drawing();
    // The page's y runs upwards and the device's downwards, hence the 1.0 minus: y = 0 lands on
    // device_top + device_height, y = page_height on device_top.
    return (1.0 - y / s.page_height) * s.device_height + s.device_top;
}

int round_device(double v)
{
    // The limit fits a 32-bit int and leaves headroom for adding small offsets to a saturated
    // coordinate.
    constexpr double limit = 1e9;
    if (std::isnan(v)) return -static_cast<int>(limit);
    if (v >= limit) return static_cast<int>(limit);
    if (v <= -limit) return -static_cast<int>(limit);
    return static_cast<int>(std::lround(v));
}

int x_to_device(double x)
{
    return round_device(x_to_device_exact(x));
}
int y_to_device(double y)
{
    return round_device(y_to_device_exact(y));
}

double x_from_device(double dx)
{
    const drawing_state& s = drawing();
    // Inverse of x_to_device_exact. A device width of zero yields infinity or NaN here, so callers
    // need a mapped device first.
    return (dx - s.device_left) / s.device_width * s.page_width;
}

double y_from_device(double dy)
{
    const drawing_state& s = drawing();
    return (1.0 - (dy - s.device_top) / s.device_height) * s.page_height;
}

} // namespace framework

namespace framework {

scoped_drawing_device::scoped_drawing_device()
    : dc_(drawing().drawing_dc), text_dc_(drawing().text_dc), left_(drawing().device_left),
      top_(drawing().device_top), width_(drawing().device_width), height_(drawing().device_height)
{
}

scoped_drawing_device::~scoped_drawing_device()
{
    // Going through set_drawing_device also forgets the current pen, so the next select_pen sends
    // its pen to the restored context. Pen table, dash phase and repaint flag are not part of what
    // is restored.
    set_drawing_device(dc_, text_dc_, left_, top_, width_, height_);
}

} // namespace framework
