/*
 * Draws the plain shapes of a page: rectangle, ellipse, bevelled plate, polygon and colour
 * gradients. They build on rectangle_view, which keeps the two colours and the pen width, stores
 * them after the base record and sets brush and pen through select_tools. Positions are computed
 * in view units as real numbers and turned into pixels at the end by px or pixel_bounds. The
 * gradients use the two colours as the ends of a mix and paint one filled rectangle per step,
 * while the polygon adds its own corners to the record.
 */
#include "views/shapes/shapes.h"

#include <cmath>

#include "framework/text/colors.h"
#include "framework/workbook/report_window.h"
#include "platform/color_dialog.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "views/base/view_factory.h"

namespace views {

namespace {

bool pick_color(std::uint32_t& colour)
{
    platform::color_dialog dialog;
    dialog.colour = colour;
    // A cancelled dialog leaves the colour as it was.
    if (!dialog.execute()) return false;
    colour = dialog.colour;
    return true;
}

/// round(units times scale) of a view-unit expression formed in real numbers.
int px(double units, float scale)
{
    return static_cast<int>(round_half_even(units * static_cast<double>(scale)));
}

} // namespace

rectangle_view::rectangle_view(std::string type_name, std::uint32_t fill)
    : generic_view(std::move(type_name)), fill_color(fill)
{
}

void rectangle_view::load_config(platform::config_stream& stream)
{
    generic_view::load_config(stream);
    // The colours travel as signed 32-bit numbers; the casts keep the bits, so a set top bit
    // survives writing and reading.
    fill_color = static_cast<std::uint32_t>(stream.read_int32());
    pen_color = static_cast<std::uint32_t>(stream.read_int32());
    pen_width = stream.read_int32();
}

void rectangle_view::store_config(platform::config_stream& stream)
{
    generic_view::store_config(stream);
    stream.write_int32(static_cast<std::int32_t>(fill_color));
    stream.write_int32(static_cast<std::int32_t>(pen_color));
    stream.write_int32(pen_width);
}

void rectangle_view::edit()
{
    // The result is not looked at: cancelling the fill colour still brings up the pen colour.
    pick_color(fill_color);
    pick_color(pen_color);
}

void rectangle_view::select_tools(platform::canvas& canvas) const
{
    canvas.set_brush({platform::brush_style::solid, fill_color});
    canvas.set_pen({platform::pen_style::solid, pen_width, pen_color});
}

void rectangle_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    select_tools(canvas);
    canvas.rectangle(pixel_bounds(scales));
}

void ellipse_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    select_tools(canvas);
    canvas.ellipse(pixel_bounds(scales));
}

void plateau_view::edit()
{
    // The pen colour is not asked for, since draw outlines each part in that part's own colour.
    pick_color(fill_color);
}

void plateau_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    const double L = left, T = top, W = width, H = height;
    // The corners of the inner face. With left and top 0 and width and height 1000, it runs from 8
    // to 995 across and from 5 to 995 down, which leaves narrow edges around it.
    const double xi = L + 0.008 * W, xo = L + 0.995 * W, yi = T + 0.005 * H, yo = T + 0.995 * H;
    auto p = [&](double x, double y) { return platform::point{px(x, scales.x), px(y, scales.y)}; };
    // Pen and brush share one colour, so no outline shows between an edge and its neighbours.
    auto quad = [&](std::uint32_t colour, std::vector<platform::point> corners) {
        canvas.set_brush({platform::brush_style::solid, colour});
        canvas.set_pen({platform::pen_style::solid, pen_width, colour});
        canvas.polygon(corners);
    };
    // Left and top edge in white, bottom in silver, right in gray. The face comes last, so it
    // covers what the pens of the edges paint over its border.
    quad(platform::colors::white, {p(L, T), p(L, T + H), p(xi, yo), p(xi, yi)});
    quad(platform::colors::white, {p(xi, yi), p(xo, yi), p(L + W, T), p(L, T)});
    quad(platform::colors::silver, {p(xi, yo), p(xo, yo), p(L + W, T + H), p(L, T + H)});
    quad(platform::colors::gray, {p(L + W, T), p(L + W, T + H), p(xo, yo), p(xo, yi)});
    quad(fill_color, {p(xi, yi), p(xo, yi), p(xo, yo), p(xi, yo)});
}

polygon_view::polygon_view() : rectangle_view("Polygon", 0x808080)
{
    // Corners are ten-thousandths of the element's width and height, so they follow when it is
    // resized. These four go from the middle of the left side to the bottom left, then to the top
    // right and the middle of the right side: a slanted band.
    point_x = {0, 0, 10000, 10000};
    point_y = {5000, 10000, 0, 5000};
}

void polygon_view::load_config(platform::config_stream& stream)
{
    rectangle_view::load_config(stream);
    const std::int32_t n = stream.read_int32();
    // Checked before any memory is taken: a corner needs 8 bytes, so 3 corners need 24 bytes still
    // in the stream. The negative case comes first, because the cast would turn it into a huge
    // number, and the product is formed in 64 bits.
    if (n < 0 || static_cast<std::uint64_t>(n) * 8u > stream.remaining())
        throw platform::stream_error("Polygon: the corner count " + std::to_string(n) +
                                     " does not fit into the stored record.");
    // Read into local lists and moved over at the end, so a read that throws leaves the old
    // corners in place.
    std::vector<std::int32_t> xs(static_cast<std::size_t>(n)), ys(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = stream.read_int32();
        ys[i] = stream.read_int32();
    }
    point_x = std::move(xs);
    point_y = std::move(ys);
}

void polygon_view::store_config(platform::config_stream& stream)
{
    rectangle_view::store_config(stream);
    // One count serves both lists, so point_x and point_y must have the same length.
    stream.write_int32(static_cast<std::int32_t>(point_x.size()));
    for (std::size_t i = 0; i < point_x.size(); ++i) {
        stream.write_int32(point_x[i]);
        stream.write_int32(point_y[i]);
    }
}

void polygon_view::edit()
{
    if (platform::message_box("Read points from workbook position ?", "", platform::message_buttons::yes_no,
                              platform::message_kind::confirmation) == platform::message_answer::yes)
        read_points_from_workbook();
    rectangle_view::edit();
}

void polygon_view::read_points_from_workbook()
{
    if (!framework::report_window) return;
    platform::spreadsheet& book = framework::report_window->book();
    platform::sheet& sheet = book.current();
    const int r = sheet.row(), c = sheet.col();
    int k = 0;
    // Counts filled cells downwards from the cursor in the x column only. With text in rows 2 to 5
    // and the cursor on row 2, k is 4.
    while (!sheet.text(r + k, c).empty())
        ++k;
    // Fewer than three points make no area, so the present corners are kept.
    if (k >= 3) {
        std::vector<std::int32_t> xs, ys;
        for (int j = 0; j < k; ++j) {
            xs.push_back(saturate_units(std::llround(sheet.number(r + j, c))));
            // The y value stands in the column to the right of x; the rounded 64-bit number is
            // brought into the 32-bit range of a corner.
            ys.push_back(saturate_units(std::llround(sheet.number(r + j, c + 1))));
        }
        point_x = std::move(xs);
        point_y = std::move(ys);
    }
    // The cursor moves to the first empty cell, even when too few points were found; in the
    // example above this is row 6.
    sheet.set_current(r + k, c);
}

void polygon_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    select_tools(canvas);
    std::vector<platform::point> corners;
    corners.reserve(point_x.size());
    for (std::size_t i = 0; i < point_x.size(); ++i) {
        // Products in 64 bits (no overflow for any stored corner), the division real.
        const double x = left + static_cast<double>(std::int64_t{point_x[i]} * width) / 10000.0;
        const double y = top + static_cast<double>(std::int64_t{point_y[i]} * height) / 10000.0;
        corners.push_back({px(x, scales.x), px(y, scales.y)});
    }
    canvas.polygon(corners);
}

background_view::background_view(std::string type_name, std::string default_name, std::int32_t extent)
    : rectangle_view(std::move(type_name), 0x808080)
{
    name = std::move(default_name);
    left = 0;
    top = 0;
    width = extent;
    height = extent;
    // Here the pen colour is no outline but the other end of the gradient.
    pen_color = 0xFFFFFF;
}

std::uint32_t background_view::stripe_color(int i) const
{
    const framework::rgb_bytes c1 = framework::color_to_rgb_bytes(fill_color);
    const framework::rgb_bytes c2 = framework::color_to_rgb_bytes(pen_color);
    // Stripe 0 gets the pen colour and the last one the fill colour. With 5 steps, red 200 in the
    // fill and 0 in the pen, stripe 1 gets red 50. As n1 is the divisor, there must be at least 2
    // steps.
    const double n1 = steps - 1;
    auto mix = [&](int a, int b) {
        return static_cast<int>(round_half_even(i * a / n1 + (steps - 1 - i) * b / n1));
    };
    return platform::rgb(mix(c1.red, c2.red), mix(c1.green, c2.green), mix(c1.blue, c2.blue));
}

platform::rect background_view::stripe(int i, const view_scales& scales) const
{
    // Each edge is computed from the stripe number and not added up, so the lower edge of one
    // stripe and the upper edge of the next round to the same pixel and leave no gap.
    const double step = static_cast<double>(height) / steps;
    return {px(left, scales.x), px(top + i * step, scales.y), px(std::int64_t{left} + width, scales.x),
            px(top + (i + 1) * step, scales.y)};
}

platform::rect color_gradient_horizontal::stripe(int i, const view_scales& scales) const
{
    // The same division, taken along the width: the stripes stand side by side at full height. The
    // far edge is summed in 64 bits, so top plus height cannot overflow.
    const double step = static_cast<double>(width) / steps;
    return {px(left + i * step, scales.x), px(top, scales.y), px(left + (i + 1) * step, scales.x),
            px(std::int64_t{top} + height, scales.y)};
}

void background_view::draw(platform::canvas& canvas, const view_scales& scales)
{
    for (int i = 0; i < steps; ++i) {
        const std::uint32_t c = stripe_color(i);
        canvas.set_brush({platform::brush_style::solid, c});
        // The outline takes the stripe's own colour, because the default pen colour would draw
        // lines between the stripes.
        canvas.set_pen({platform::pen_style::solid, pen_width, c});
        canvas.rectangle(stripe(i, scales));
    }
}

void register_shape_views(framework::list_item_factory& factory)
{
    add_view_class<rectangle_view>(factory);
    add_view_class<ellipse_view>(factory);
    add_view_class<plateau_view>(factory);
    add_view_class<polygon_view>(factory);
    add_view_class<background_view>(factory);
    add_view_class<color_gradient_vertical>(factory);
    add_view_class<color_gradient_horizontal>(factory);
}

} // namespace views
