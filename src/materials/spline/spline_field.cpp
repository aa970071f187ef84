/*
 * Lets the user shape a curve by adding, dragging and deleting knots in a diagram. The knots exist
 * twice, as data values in knot_x and knot_y and as page positions in knot_markers, and the
 * direction of copying matters. Dragging and deleting change the markers, and recalc reads the
 * knots back from them; reset and load set the knots, and update_point_list rebuilds the markers.
 * After a change of the knots, update_spline_field computes the coefficients and refills y_values.
 */
#include "materials/spline/spline_field.h"

#include <algorithm>
#include <cmath>

#include "framework/objects/stream_version.h"
#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_2d.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace materials {

namespace {

// Maps a data value to its page position in proportion, and linear_value undoes it. With offset
// 20, length 100 and an axis from 0 to 1, the value 0.5 lands at 70. Both need an axis whose
// maximum differs from its minimum.
double linear_page(const framework::axis_parameters& a, double v)
{
    return a.offset + a.length * (v - a.minimum) / (static_cast<double>(a.maximum) - a.minimum);
}

double linear_value(const framework::axis_parameters& a, double page)
{
    return a.minimum + (page - a.offset) / a.length * (static_cast<double>(a.maximum) - a.minimum);
}

} // namespace

Tspline_field::Tspline_field(platform::form* owner) : framework::Tgeneric_y_field(owner)
{
    name = "spline_field";
    type_name = spline_field_type_name;
    xmin = 0;
    xmax = 1;
    change_no_points(501);
    std::fill(y_values.begin(), y_values.end(), 0.0f);
    plotpara.title.set("Spline field");
    plotpara.x.minimum = 0;
    plotpara.x.maximum = 1;
    // Reads xmin, xmax and the y axis, so the range has to be set before this call.
    reset_knots();

    Points1 = &menu().add("Points");
    Points1->name = "Points1";
    AddPoint1 = &Points1->add("Add Point", [this] { AddPoint1Click(); });
    MovePoint1 = &Points1->add("Move Point", [this] { MovePoint1Click(); });
    DeletePoint1 = &Points1->add("Delete Point", [this] { DeletePoint1Click(); });
    DeletePoint2 = &Points1->add("Delete all Points", [this] { DeletePoint2Click(); });
    Points1->add_separator();
    ContinuusUpdate1 = &Points1->add("Continous Update", [this] { ContinuusUpdate1Click(); });
    AddPoint1->name = "AddPoint1";
    MovePoint1->name = "MovePoint1";
    DeletePoint1->name = "DeletePoint1";
    DeletePoint2->name = "DeletePoint2";
    ContinuusUpdate1->name = "ContinuusUpdate1";
    ContinuusUpdate1->checked = true;
    // Has to agree with the initial mouse_mode, which is move; set_mouse_mode is not called here.
    MovePoint1->checked = true;
    menu().changed();

    on_mouse_down = [this](platform::mouse_button b, platform::shift_state s, int x, int y) {
        FormMouseDown(b, s, x, y);
    };
    on_mouse_move = [this](platform::shift_state s, int x, int y) { FormMouseMove(s, x, y); };
    on_mouse_up = [this](platform::mouse_button b, platform::shift_state s, int x, int y) {
        FormMouseUp(b, s, x, y);
    };
    update_spline_field();
    update_point_list();
    // Set last: do_plot returns at once until the menu, knots, samples and markers exist.
    spline_ready = true;
}

Tspline_field::~Tspline_field()
{
    spline_ready = false;
}

// Puts the middle knot at half the x range and half the y axis: with x from 0 to 1 and a y axis
// from 0 to 2 it is (0.5, 1). Only the knots are set, so the caller must refresh the markers and
// the spline.
void Tspline_field::reset_knots()
{
    last_knot = 2;
    knot_x[0] = xmin;
    knot_y[0] = 0;
    knot_x[1] = platform::to_float32((static_cast<long double>(xmin) + xmax) / 2);
    knot_y[1] = platform::to_float32((static_cast<long double>(plotpara.y.minimum) + plotpara.y.maximum) / 2);
    knot_x[2] = xmax;
    knot_y[2] = 0;
}

framework::data_point Tspline_field::page_to_data(framework::page_vector p, bool linear) const
{
    if (linear) return {linear_value(plotpara.x, p.x), linear_value(plotpara.y, p.y)};
    return framework::mm_to_data(plotpara, p.x, p.y);
}

// Rebuilds the list from scratch in knot order, so marker k stands for knot k afterwards. Earlier
// indices or references into knot_markers must not be relied on across this call.
void Tspline_field::markers_from_knots(bool linear)
{
    knot_markers.clear();
    for (std::int32_t k = 0; k <= last_knot; ++k) {
        const double px = linear ? linear_page(plotpara.x, knot_x[k]) : framework::axis_to_page(plotpara.x, knot_x[k]);
        const double py = linear ? linear_page(plotpara.y, knot_y[k]) : framework::axis_to_page(plotpara.y, knot_y[k]);
        knot_markers.emplace_back(std::int16_t{2}, static_cast<float>(px), static_cast<float>(py), 1.5f);
    }
}

void Tspline_field::update_point_list()
{
    markers_from_knots(linear_axes());
}

void Tspline_field::knots_from_markers(bool linear)
{
    // The knot arrays have a fixed size, so markers beyond the 200th would not be copied.
    const auto n = std::min<std::size_t>(knot_markers.size(), max_spline_knots);
    for (std::size_t k = 0; k < n; ++k) {
        const auto v = page_to_data(knot_markers[k].vec(), linear);
        knot_x[k] = static_cast<float>(v.x);
        knot_y[k] = static_cast<float>(v.y);
    }
    last_knot = static_cast<std::int32_t>(n) - 1;
    // Repeated bubble passes until one swaps nothing.
    for (bool swapped = true; swapped;) {
        swapped = false;
        // x and y are swapped together to keep each knot whole. The comparison is strict, so equal
        // x values are not swapped and the passes come to an end. The markers keep their old order
        // until update_point_list runs.
        for (std::int32_t k = 0; k < last_knot; ++k)
            if (knot_x[k] > knot_x[k + 1]) {
                std::swap(knot_x[k], knot_x[k + 1]);
                std::swap(knot_y[k], knot_y[k + 1]);
                swapped = true;
            }
    }
}

// The markers are the source here: a change made only in knot_x or knot_y is overwritten. Code
// that sets knots directly must call update_point_list first, or update_spline_field instead.
void Tspline_field::recalc()
{
    knots_from_markers(linear_axes());
    update_spline_field();
    changed = 1;
}

void Tspline_field::update_spline_field()
{
    std::int32_t error = 0;
    spline_coefficients(knot_x, knot_y, knot_count(), spline_b, spline_c, spline_d, error);
    sample();
}

void Tspline_field::sample()
{
    const std::int32_t n = no_points;
    for (std::int32_t i = 0; i < n; ++i) {
        // Spreads the samples evenly with both ends included: 501 points on 0 to 1 have a step of
        // 1/500, so i = 250 falls on 0.5. A single point sits at xmin, which avoids dividing by n
        // - 1 = 0.
        const float x = n > 1 ? platform::to_float32(xmin + (static_cast<long double>(xmax) - xmin) * i / (n - 1)) : xmin;
        // Outside the first and last knot the curve is 0 rather than a continuation of the end
        // pieces.
        const bool inside = knot_count() >= min_spline_knots && x >= knot_x[0] && x <= knot_x[last_knot];
        y_values[static_cast<std::size_t>(i)] =
            inside ? spline_value(knot_count(), knot_x, knot_y, spline_b, spline_c, spline_d, x) : 0.0f;
    }
}

bool Tspline_field::inside_frame(framework::page_vector p) const
{
    return p.x >= plotpara.x.offset && p.x <= plotpara.x.offset + plotpara.x.length && p.y >= plotpara.y.offset &&
           p.y <= plotpara.y.offset + plotpara.y.length;
}

// Converts the markers in the same way as knots_from_markers, down to the rounding to float, so an
// exact comparison finds the positions that would become equal knots. Those must be kept out,
// because spline_coefficients refuses an interval of width 0. An except of -1 matches no marker,
// so all are compared.
bool Tspline_field::knot_x_taken(float x, std::int32_t except) const
{
    for (std::size_t k = 0; k < knot_markers.size(); ++k)
        if (static_cast<std::int32_t>(k) != except &&
            static_cast<float>(page_to_data(knot_markers[k].vec(), linear_axes()).x) == x)
            return true;
    return false;
}

void Tspline_field::do_plot()
{
    if (!spline_ready) return;
    update_point_list();
    framework::Tgeneric_y_field::do_plot();
    // A knot outside the visible axes is not drawn but stays in the list, so recalc still keeps
    // it.
    for (auto& m : knot_markers)
        if (inside_frame(m.vec())) m.draw();
}

void Tspline_field::points_mouse_down(framework::page_vector p)
{
    switch (mouse_mode) {
    case spline_mouse_modes::add:
        if (inside_frame(p)) {
            const auto v = page_to_data(p, linear_axes());
            if (knot_count() >= max_spline_knots) {
                platform::message_box(too_many_knots_text);
            } else if (knot_x_taken(static_cast<float>(v.x), -1)) {
                platform::message_box(knot_position_taken_text);
            } else {
                // Appended at the end without regard to x; the sort in recalc moves it to its
                // place.
                ++last_knot;
                knot_x[last_knot] = static_cast<float>(v.x);
                knot_y[last_knot] = static_cast<float>(v.y);
            }
        }
        // Must come before recalc, which reads the knots back from the markers: without a marker
        // of its own the new knot would be lost.
        update_point_list();
        recalc();
        update_plot();
        break;
    case spline_mouse_modes::move:
        // The loop does not stop at a hit, so of several markers within 2 mm the last in the list
        // is dragged.
        for (std::size_t k = 0; k < knot_markers.size(); ++k)
            if (knot_markers[k].distance(p) < 2) {
                drag_index = static_cast<std::int32_t>(k);
                dragging = true;
            }
        break;
    case spline_mouse_modes::remove:
        // Runs backwards so that erasing entry k leaves the indices still to be visited valid. One
        // click can delete several markers that lie close together, but the size test stops it at
        // three.
        for (std::size_t k = knot_markers.size(); k-- > 0;) {
            if (knot_markers[k].distance(p) >= 2) continue;
            if (knot_markers.size() <= static_cast<std::size_t>(min_spline_knots)) {
                platform::message_box(too_few_knots_text);
                break;
            }
            knot_markers.erase(knot_markers.begin() + static_cast<std::ptrdiff_t>(k));
            recalc();
            update_plot();
        }
        break;
    default:
        break;
    }
}

void Tspline_field::points_mouse_move(framework::page_vector p)
{
    // With continuous update switched off the curve stays as it is during the drag, and
    // points_mouse_up applies the final position.
    if (!dragging || !ContinuusUpdate1->checked || !inside_frame(p)) return;
    if (drag_index < 0 || static_cast<std::size_t>(drag_index) >= knot_markers.size()) return;
    // A move onto the x of another knot is refused: the marker stays where it was.
    if (knot_x_taken(static_cast<float>(page_to_data(p, linear_axes()).x), drag_index)) return;
    knot_markers[static_cast<std::size_t>(drag_index)].x = static_cast<float>(p.x);
    knot_markers[static_cast<std::size_t>(drag_index)].y = static_cast<float>(p.y);
    recalc();
    update_plot();
}

void Tspline_field::points_mouse_up(framework::page_vector p)
{
    if (!dragging) return;
    // Cleared before the position is checked, so a release outside the frame ends the drag too and
    // leaves the marker at its last accepted position.
    dragging = false;
    if (!inside_frame(p) || drag_index < 0 || static_cast<std::size_t>(drag_index) >= knot_markers.size()) return;
    if (!knot_x_taken(static_cast<float>(page_to_data(p, linear_axes()).x), drag_index)) {
        knot_markers[static_cast<std::size_t>(drag_index)].x = static_cast<float>(p.x);
        knot_markers[static_cast<std::size_t>(drag_index)].y = static_cast<float>(p.y);
    }
    recalc();
    update_plot();
}

void Tspline_field::FormMouseDown(platform::mouse_button button, platform::shift_state shift, int x, int y)
{
    update_data();
    update_plot();
    // With Shift held the click belongs to zooming, and the return keeps it from adding, dragging
    // or deleting a knot.
    if (shift & platform::ss::shift) {
        if (button == platform::mouse_button::left) mouse_zoom(x, y);
        if (button == platform::mouse_button::right) mouse_dezoom(x, y);
        return;
    }
    points_mouse_down({framework::x_from_device(x), framework::y_from_device(y)});
}

void Tspline_field::FormMouseMove(platform::shift_state, int x, int y)
{
    points_mouse_move({framework::x_from_device(x), framework::y_from_device(y)});
}

void Tspline_field::FormMouseUp(platform::mouse_button, platform::shift_state, int x, int y)
{
    points_mouse_up({framework::x_from_device(x), framework::y_from_device(y)});
}

void Tspline_field::set_mouse_mode(std::int16_t mode)
{
    mouse_mode = mode;
    // Clears the whole group first, so that just the item of the current mode ends up checked.
    for (auto* item : {AddPoint1, MovePoint1, DeletePoint1, DeletePoint2})
        item->checked = false;
    (mode == spline_mouse_modes::add ? AddPoint1 : mode == spline_mouse_modes::move ? MovePoint1 : DeletePoint1)
        ->checked = true;
}

void Tspline_field::DeletePoint2Click()
{
    reset_knots();
    // Copies from knots to markers; calling recalc here instead would bring back the old knots
    // from the old markers.
    update_point_list();
    update_spline_field();
    set_mouse_mode(spline_mouse_modes::move);
    full_redraw();
}

void Tspline_field::ContinuusUpdate1Click()
{
    ContinuusUpdate1->checked = !ContinuusUpdate1->checked;
}

void Tspline_field::store_config(platform::config_stream& stream)
{
    framework::Tgeneric_y_field::store_config(stream);
    // Stores the last index, not the count: three knots are written as 2, followed by their x and
    // y in pairs. load_config depends on this order.
    stream.write_int32(last_knot);
    for (std::int32_t k = 0; k <= last_knot; ++k) {
        stream.write_float32(knot_x[k]);
        stream.write_float32(knot_y[k]);
    }
    framework::write_section_end(stream);
}

void Tspline_field::load_config(platform::config_stream& stream)
{
    framework::Tgeneric_y_field::load_config(stream);
    const std::int32_t last = stream.read_int32();
    if (last < min_spline_knots - 1 || last > max_spline_knots - 1)
        throw platform::stream_error(damaged_spline_record_text);
    const auto count = static_cast<std::size_t>(last) + 1;
    // Two 4-byte floats for a knot and the one byte read after them: 3 knots need 3 * 8 + 1 = 25
    // bytes.
    stream.require(count * 8 + 1);
    // The values go into local arrays first, so a read that throws halfway leaves the knots and
    // last_knot as they were.
    knot_array xs{}, ys{};
    for (std::size_t k = 0; k < count; ++k) {
        xs[k] = stream.read_float32();
        ys[k] = stream.read_float32();
    }
    stream.read_byte();
    knot_x = xs;
    knot_y = ys;
    last_knot = last;
    update_spline_field();
    update_point_list();
}

void Tspline_field::auto_scale_graphics()
{
    auto& x = plotpara.x;
    auto& y = plotpara.y;
    x.minimum = xmin;
    x.maximum = xmax;
    float lo = y_values.empty() ? 0 : *std::min_element(y_values.begin(), y_values.end());
    float hi = y_values.empty() ? 0 : *std::max_element(y_values.begin(), y_values.end());
    // A flat curve would give an axis of zero height, and the page mapping divides by that height;
    // samples that are all 0 get an axis from 0 to 1.
    if (hi == lo) hi = lo + 1;
    y.minimum = lo;
    y.maximum = hi;
    x.length = std::max(x.length, 5.0f);
    y.length = std::max(y.length, 5.0f);
    y.ticks = 0;
    // Marker positions depend on the axis limits and lengths changed above.
    update_point_list();
    full_redraw();
}

} // namespace materials
