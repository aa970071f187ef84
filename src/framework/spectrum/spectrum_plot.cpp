/*
 * Prepares the plot record of a spectrum window and reads positions back from it. A new record
 * gets fixed defaults, the spectral unit then supplies the x axis texts, and autoscaling replaces
 * the limits using the grid's range and values. The cursor text depends on the limits in force, so
 * it follows whatever scaling was applied last.
 */
#include "framework/spectrum/spectrum_plot.h"

#include <algorithm>

#include "framework/plot/plot_2d.h"
#include "framework/text/number_text.h"
#include "platform/float32.h"

namespace framework {

namespace {

void set_axis(axis_parameters& axis, const char* name, float maximum, float ticks, float offset, float length)
{
    axis.name.set(name);
    axis.decimals = 1;
    axis.minimum = 0;
    axis.maximum = maximum;
    axis.ticks = ticks;
    axis.offset = offset;
    axis.length = length;
    axis.text.set(name);
    axis.unit.set("");
    axis.factor = 1;
    axis.height = 7;
}

// Limits 5 % beyond lo .. hi, or from 0.95 lo to 1.05 hi on a logarithmic axis.
void widen(axis_parameters& axis, float lo, float hi)
{
    // A logarithmic axis is widened by factors, which keeps a positive lower limit positive;
    // subtracting 5 % of a wide span could take it below 0. For 400 to 800 this gives 380 to 840,
    // the linear branch 380 to 820.
    if (axis.logarithmic()) {
        axis.minimum = platform::to_float32(0.95L * lo);
        axis.maximum = platform::to_float32(1.05L * hi);
    } else {
        const long double d = static_cast<long double>(hi) - lo;
        axis.minimum = platform::to_float32(lo - 0.05L * d);
        axis.maximum = platform::to_float32(hi + 0.05L * d);
    }
    axis.ticks = 0; // automatic
}

std::int32_t label_decimals(const axis_parameters& axis)
{
    // Two digits more than the axis labels show: 1 decimal on the axis gives 3 under the pointer.
    return axis.decimals + 2;
}

} // namespace

plot_parameters default_spectrum_plot()
{
    plot_parameters plot;
    plot.title.set("Title of test plot");
    plot.title_height = 7;
    plot.frame_mode = 1;
    plot.line_mode = 1;
    plot.grid_line_mode = 3;
    plot.pen_data = 4;
    plot.pen_frame = 1;
    plot.pen_grid = 2;
    set_axis(plot.x, "x-axis", 1, 0.1f, 50, 200);
    set_axis(plot.y, "y-axis", 2, 1, 35, 150);
    return plot;
}

void set_spectrum_axis(plot_parameters& plot, spectral_unit unit)
{
    plot.x.name.set(spectral_quantity_name(unit));
    plot.x.text.set(spectral_quantity_name(unit));
    plot.x.unit.set(spectral_unit_name(unit));
}

void auto_scale_spectrum_plot(plot_parameters& plot, const equidistant_grid& grid)
{
    widen(plot.x, grid.xmin, grid.xmax);
    const field_view values(grid.y_values);
    const float lo = field_minimum(values, grid.no_points());
    float hi = field_maximum(values, grid.no_points());
    // Without this a constant spectrum would give a linear axis of no height. A constant 2 becomes
    // 2 to 3, and widening makes it 1.95 to 3.05.
    if (hi == lo) hi = platform::to_float32(static_cast<long double>(lo) + 1);
    plot.x.length = std::max(plot.x.length, 5.0f);
    plot.y.length = std::max(plot.y.length, 5.0f);
    widen(plot.y, lo, hi);
}

std::string spectrum_cursor_text(const plot_parameters& plot, double x_fraction, double y_fraction,
                                 double page_width, double page_height)
{
    // The pointer's height is counted from the top, the page's millimetres from the bottom: a
    // fraction of 0.25 on a 200 mm page is 150 mm.
    const data_point p = mm_to_data(plot, x_fraction * page_width, (1 - y_fraction) * page_height);
    const bool inside_x = p.x > plot.x.minimum && p.x < plot.x.maximum;
    const bool inside_y = p.y > plot.y.minimum && p.y < plot.y.maximum;
    if (!inside_x || !inside_y) return {};
    return real_to_string(static_cast<float>(p.x), 6, label_decimals(plot.x)) + "," +
           real_to_string(static_cast<float>(p.y), 6, label_decimals(plot.y));
}

} // namespace framework
