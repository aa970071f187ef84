/*
 * Draws page objects given in mm by converting their coordinates to device units and passing them
 * to the canvas of the current drawing. Without a canvas the device helpers do nothing, so the
 * objects can be drawn at any time. The selected pen and the dash phase live in the shared drawing
 * state, which makes the order of drawing matter: a dashed line starts in the phase that the line
 * before it left. Boxes and arrows are built from the line code. The stream methods handle the
 * base fields first, and reading has to follow the order of writing.
 */
#include "framework/plot/graphic_objects.h"

#include <algorithm>
#include <cmath>

#include "framework/plot/drawing_state.h"

namespace framework {

namespace {

platform::canvas* dc()
{
    return drawing().drawing_dc;
}

void device_move(double x, double y)
{
    if (platform::canvas* c = dc()) c->move_to(x_to_device(x), y_to_device(y));
}

void device_line(double x, double y)
{
    if (platform::canvas* c = dc()) c->line_to(x_to_device(x), y_to_device(y));
}

// Sorts after the conversion, so the corners may come in any order and the page and device axes
// may run in opposite directions.
platform::rect device_rect(double x1, double y1, double x2, double y2)
{
    const int a = x_to_device(x1), b = x_to_device(x2);
    const int c = y_to_device(y1), d = y_to_device(y2);
    return {std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
}

/// Fills with the colour of the current pen while `draw` runs, then restores the brush.
template <class F> void with_pen_brush(F draw)
{
    platform::canvas* c = dc();
    if (!c) return;
    const platform::brush_desc previous = c->brush();
    c->set_brush({platform::brush_style::solid, pen_color(drawing().current_pen)});
    draw(*c);
    c->set_brush(previous);
}

// Beyond this many dashes on one line the pattern is invisible anyway: draw it solid, never hang.
constexpr double max_dashes_per_line = 100000;

} // namespace

// Projects p onto the line through a and b; t is the position of the foot, 0 at a and 1 at b. For
// p = (3, 4), a = (0, 0), b = (10, 0), t is 30 / 100 = 0.3, the foot is (3, 0) and the distance 4.
double segment_distance(page_vector p, page_vector a, page_vector b)
{
    const page_vector d = vector_sub(b, a);
    const double len2 = vector_dot(d, d);
    // A segment of zero length has no direction and would divide by zero below; it counts as the
    // point a.
    if (len2 <= 0) return point_distance(p, a);
    const double t = vector_dot(vector_sub(p, a), d) / len2;
    // A foot outside the segment does not count: the nearer end point gives the distance.
    if (t < 0) return point_distance(p, a);
    if (t > 1) return point_distance(p, b);
    return point_distance(p, vector_add(a, vector_scale(d, t)));
}

// ---- tgraphic_object ----

double tgraphic_object::distance(page_vector) const
{
    // The base class has no geometry to measure, so it reports a fixed 10 mm.
    return 10;
}

void tgraphic_object::write_to_stream(platform::config_stream& s) const
{
    s.write_int32(kind);
    s.write_int16(pen);
}

void tgraphic_object::read_from_stream(platform::config_stream& s)
{
    // The value read replaces the kind set by the constructor but cannot change the class, so the
    // caller must read into an object of the class that was written.
    kind = s.read_int32();
    pen = s.read_int16();
}

// ---- tpoint ----

tpoint::tpoint(std::int16_t pen_number, float px, float py) : tgraphic_object(pen_number), x(px), y(py)
{
    kind = 1;
}

void tpoint::draw()
{
    select_pen(pen);
    move_to();
    device_line(x, y);
}

double tpoint::distance(page_vector p) const
{
    return point_distance(p, vec());
}

void tpoint::move(float dx, float dy)
{
    x += dx;
    y += dy;
}

void tpoint::write_to_stream(platform::config_stream& s) const
{
    tgraphic_object::write_to_stream(s);
    s.write_float32(x);
    s.write_float32(y);
}

void tpoint::read_from_stream(platform::config_stream& s)
{
    tgraphic_object::read_from_stream(s);
    x = s.read_float32();
    y = s.read_float32();
}

// Selects no pen, unlike line_to; a caller that goes on to draw has to select one itself.
void tpoint::move_to() const
{
    device_move(x, y);
}

void tpoint::line_to() const
{
    select_pen(pen);
    device_line(x, y);
}

// ---- tcircle, tfullcircle ----

tcircle::tcircle(std::int16_t pen_number, float px, float py, float r) : tpoint(pen_number, px, py), radius(r)
{
    kind = 2;
}

void tcircle::draw()
{
    select_pen(pen);
    platform::canvas* c = dc();
    if (!c) return;
    const platform::brush_desc previous = c->brush();
    // The hollow brush keeps the ellipse from covering what was drawn beneath it; the previous
    // brush is put back afterwards.
    c->set_brush({platform::brush_style::hollow, previous.colour});
    c->ellipse(device_rect(x - radius, y + radius, x + radius, y - radius));
    c->set_brush(previous);
}

// Measures to the ring, not to the disc: with radius 5, a point 2 mm from the centre is 3 mm away
// and the centre itself 5 mm.
double tcircle::distance(page_vector p) const
{
    return std::abs(radius - point_distance(p, vec()));
}

void tcircle::write_to_stream(platform::config_stream& s) const
{
    tpoint::write_to_stream(s);
    s.write_float32(radius);
}

void tcircle::read_from_stream(platform::config_stream& s)
{
    tpoint::read_from_stream(s);
    radius = s.read_float32();
}

void tfullcircle::draw()
{
    // Must come before with_pen_brush, which takes the fill colour from the drawing's current pen.
    select_pen(pen);
    with_pen_brush(
        [&](platform::canvas& c) { c.ellipse(device_rect(x - radius, y + radius, x + radius, y - radius)); });
}

// ---- tline ----

tline::tline(std::int16_t pen_number, float x1, float y1, float x2, float y2, std::int32_t mode)
    : tgraphic_object(pen_number), p1(pen_number, x1, y1), p2(pen_number, x2, y2), line_mode(mode)
{
    kind = 4;
}

void tline::draw()
{
    draw_dashed(true);
}

void tline::draw_continued()
{
    draw_dashed(false);
}

void tline::draw_dashed(bool move_first)
{
    // The end points carry pens of their own, and line_to selects the one of p2, so both follow
    // the line's pen first.
    p1.pen = pen;
    p2.pen = pen;
    select_pen(pen);
    if (move_first) p1.move_to();
    const dash_pattern* pattern = dash_of(line_mode);
    drawing_state& s = drawing();
    double cx = p1.x, cy = p1.y;
    double a = std::hypot(p2.x - cx, p2.y - cy);
    if (pattern) {
        double total = 0;
        for (int i = 0; i < pattern->count; ++i)
            total += pattern->lengths[static_cast<std::size_t>(i)];
        // A pattern whose lengths add up to zero would never bring the loop below to its end. The
        // negated test also catches a NaN total.
        if (!(total > 0) || a / total > max_dashes_per_line) pattern = nullptr;
    }
    // A solid line returns before the phase is touched, so a later dashed line continues from the
    // last dashed one.
    if (!pattern) {
        p2.line_to();
        return;
    }
    double remaining = s.dash_remaining;
    int segment = s.dash_segment;
    // The stored index may stem from a pattern with more segments than this one.
    if (segment < 0 || segment >= pattern->count) segment = 0;
    // A dash that ends exactly at p2 leaves the loop with 0 mm remaining; the next line then
    // switches segment after a step of length zero.
    while (a > remaining) {
        const double f = remaining / a;
        const double ex = cx + (p2.x - cx) * f, ey = cy + (p2.y - cy) * f;
        if (segment % 2 == 1)
            device_move(ex, ey);
        else
            device_line(ex, ey);
        segment = (segment + 1) % pattern->count;
        remaining = pattern->lengths[static_cast<std::size_t>(segment)];
        cx = ex;
        cy = ey;
        a = std::hypot(p2.x - cx, p2.y - cy);
    }
    // Even in a gap the device position has to reach p2, because draw_continued starts there
    // without a move.
    if (segment % 2 == 1)
        device_move(p2.x, p2.y);
    else
        device_line(p2.x, p2.y);
    remaining -= a;
    // A NaN coordinate would otherwise stay in the shared phase and spoil the dashed lines that
    // follow.
    s.dash_remaining = std::isfinite(remaining) ? static_cast<float>(remaining) : 0.0f;
    s.dash_segment = segment;
}

void tline::draw_solid()
{
    // Goes straight to the device and leaves the dash phase as it is.
    select_pen(pen);
    device_move(p1.x, p1.y);
    device_line(p2.x, p2.y);
}

double tline::distance(page_vector p) const
{
    return segment_distance(p, p1.vec(), p2.vec());
}

void tline::move(float dx, float dy)
{
    p1.move(dx, dy);
    p2.move(dx, dy);
}

void tline::write_to_stream(platform::config_stream& s) const
{
    tgraphic_object::write_to_stream(s);
    // Each end point is stored as a complete tpoint record, with its own kind and pen, between the
    // line's header and its mode.
    p1.write_to_stream(s);
    p2.write_to_stream(s);
    s.write_int32(line_mode);
}

void tline::read_from_stream(platform::config_stream& s)
{
    tgraphic_object::read_from_stream(s);
    p1.read_from_stream(s);
    p2.read_from_stream(s);
    line_mode = s.read_int32();
}

// ---- tarrow ----

tarrow::tarrow(std::int16_t pen_number, float x1, float y1, float x2, float y2, std::int32_t mode)
    : tline(pen_number, x1, y1, x2, y2, mode)
{
    kind = 5;
}

// Steps 4 mm back from the tip along the shaft and 2 mm to either side. For a shaft from (0, 0) to
// (10, 0), back is (6, 0), side is (0, 2), and the barbs end at (6, 2) and (6, -2).
void tarrow::draw()
{
    tline::draw();
    const page_vector tip = p2.vec();
    const page_vector u = vector_sub(tip, p1.vec());
    double r = std::hypot(u.x, u.y);
    // Avoids dividing by zero when both ends coincide; the barbs then shrink to the tip.
    if (r < 0.001) r = 1;
    const page_vector back = vector_sub(tip, vector_scale(u, 4 / r));
    const page_vector side = vector_scale(vector_perp(u), 2 / r);
    const page_vector barb1 = vector_add(back, side);
    const page_vector barb2 = vector_sub(back, side);
    auto f = [](double v) { return static_cast<float>(v); };
    tline(pen, f(tip.x), f(tip.y), f(barb1.x), f(barb1.y), line_mode).draw();
    tline(pen, f(barb2.x), f(barb2.y), f(tip.x), f(tip.y), line_mode).draw();
}

// ---- tbox ----

tbox::tbox(std::int16_t pen_number, float x1, float y1, float x2, float y2, std::int32_t mode)
    : tline(pen_number, x1, y1, x2, y2, mode)
{
    kind = 6;
}

void tbox::draw()
{
    select_pen(pen);
    with_pen_brush([&](platform::canvas& c) { c.rectangle(device_rect(p1.x, p1.y, p2.x, p2.y)); });
    if (line_mode == 2) {
        // The border is drawn after the fill, which would otherwise cover its inner part.
        tbox border(1, p1.x, p1.y, p2.x, p2.y, 1);
        border.draw_solid();
    }
}

void tbox::draw_solid()
{
    select_pen(pen);
    device_move(p1.x, p1.y);
    device_line(p1.x, p2.y);
    device_line(p2.x, p2.y);
    device_line(p2.x, p1.y);
    device_line(p1.x, p1.y);
}

// Measures to the nearest of the four edges, so a point inside has a distance too: in a box from
// (0, 0) to (10, 4), the point (5, 1) is 1 mm away.
double tbox::distance(page_vector p) const
{
    const page_vector a = p1.vec(), c = p2.vec();
    const page_vector b{a.x, c.y}, d{c.x, a.y};
    return std::min({segment_distance(p, a, b), segment_distance(p, b, c), segment_distance(p, c, d),
                     segment_distance(p, d, a)});
}

bool tbox::contains(page_vector p) const
{
    // Each product is negative only between the two corners, whichever is larger: for corners 10
    // and 0 and p.x = 4 it is -6 * 4 = -24. On an edge it is 0, which counts as outside.
    return (p.x - p1.x) * (p.x - p2.x) < 0 && (p.y - p1.y) * (p.y - p2.y) < 0;
}

// ---- tframe_box ----

tframe_box::tframe_box(std::int16_t pen_number, float x, float y, float width, float height,
                       std::int32_t mode)
    : tbox(pen_number, x, y, x + width, y + height, mode)
{
    kind = 7;
}

void tframe_box::draw()
{
    if (line_mode == 2) {
        // For a box from y = 20 to y = 120 the vertical arrow ends at 120 + 0.08 * 100 = 128. Both
        // arrows use line mode 1, since mode 2 only selects the axis cross here.
        const float top = p2.y + 0.08f * (p2.y - p1.y);
        const float right = p2.x + 0.08f * (p2.x - p1.x);
        tarrow(pen, p1.x, p1.y, p1.x, top, 1).draw();
        tarrow(pen, p1.x, p1.y, right, p1.y, 1).draw();
        return;
    }
    draw_solid();
}

} // namespace framework
