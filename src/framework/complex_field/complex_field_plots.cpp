/*
 * Keeps the plot settings of a field's real and imaginary parts in step, draws both curves and
 * changes the visible range by panning, zooming and automatic scaling. The range operations turn
 * an axis into its own measure with limits_of, do plain linear arithmetic there and write back
 * through set_limits, so one formula serves linear and logarithmic axes. Panning and the key and
 * mouse zooms change just the settings they are given, normally the real part's; the imaginary
 * part takes over the axis ranges when it is drawn in curve_only mode. Automatic scaling and
 * rescaling rebuild the imaginary settings at once.
 */
#include "framework/complex_field/complex_field_plots.h"

#include <algorithm>
#include <cmath>

#include "framework/plot/drawing_state.h"
#include "framework/spectrum/spectrum_plot.h"
#include "platform/float32.h"

namespace framework {

namespace {

void set_axis(axis_parameters& a, const char* name, float minimum, float maximum, float offset, float length)
{
    a.name.set(name);
    a.decimals = 1;
    a.minimum = minimum;
    a.maximum = maximum;
    a.ticks = 1.0f;
    a.offset = offset;
    a.length = length;
    a.text.set(name);
    a.unit.set("");
    a.factor = 1.0f;
    a.height = 7.0f;
}

float stored(long double v)
{
    return platform::to_float32(v);
}

// The limits of a logarithmic axis in decades; limits at or below 0 have none, which is the
// floating-point fault that taking their logarithm would raise.
long double decade(float limit)
{
    // Written as a negated comparison so that a NaN limit is refused too.
    if (!(limit > 0)) throw platform::computation_error("Invalid floating point operation");
    return std::log10(static_cast<long double>(limit));
}

float power_of_ten(long double exponent)
{
    return stored(std::pow(10.0L, exponent));
}

// Sets the limits to lo .. hi, given in the axis's own measure (decades on a logarithmic axis).
void set_limits(axis_parameters& a, long double lo, long double hi)
{
    if (a.logarithmic()) {
        // The new minimum waits in a local until the maximum is converted as well; if either
        // conversion throws, the axis keeps both old limits.
        const float new_min = power_of_ten(lo);
        a.maximum = power_of_ten(hi);
        a.minimum = new_min;
    } else {
        const float new_min = stored(lo);
        a.maximum = stored(hi);
        a.minimum = new_min;
    }
}

// An axis range in the measure of limits_of: decades on a logarithmic axis, data units on a linear
// one. Results computed from it must go back through set_limits, not straight into the axis.
struct measure
{
    long double lo, hi;
    long double range() const { return hi - lo; }
};

measure limits_of(const axis_parameters& a)
{
    if (a.logarithmic()) return {decade(a.minimum), decade(a.maximum)};
    return {a.minimum, a.maximum};
}

void shift(axis_parameters& a, int direction)
{
    // Returning early leaves an axis that is not panned exactly as it is: its limits make no round
    // trip through logarithms and cannot raise the fault of decade.
    if (direction == 0) return;
    const measure m = limits_of(a);
    // One step is a quarter of the range: 0 .. 2 moves to 0.5 .. 2.5, and a logarithmic 1 .. 10000
    // (four decades) to 10 .. 100000.
    const long double d = m.range() / 4 * direction;
    set_limits(a, m.lo + d, m.hi + d);
}

// Centres an axis on the data coordinate p with the given fraction of its former range on each side.
void centre_on(axis_parameters& a, double p, long double half_fraction)
{
    const measure m = limits_of(a);
    const long double c = a.logarithmic() ? decade(static_cast<float>(p)) : static_cast<long double>(p);
    // The fraction counts for each side, so 0.25 halves the range and 1 doubles it. On a linear
    // axis 0 .. 4 with p = 3 and 0.25, h is 1 and the new limits are 2 .. 4.
    const long double h = m.range() * half_fraction;
    set_limits(a, c - h, c + h);
    if (!a.logarithmic()) a.ticks = 0;
}

// A point exactly on a limit counts as outside, and so does one with a NaN coordinate.
bool strictly_inside(const plot_parameters& p, const data_point& d)
{
    return d.x > p.x.minimum && d.x < p.x.maximum && d.y > p.y.minimum && d.y < p.y.maximum;
}

// Limits around lo .. hi: from 0.95 lo to 1.05 hi on a logarithmic axis, else 5 % of the range (as a
// 32-bit float) beyond each end; automatic ticks.
void widen(axis_parameters& a, long double lo, long double hi)
{
    if (a.logarithmic()) {
        a.minimum = stored(0.95L * lo);
        a.maximum = stored(1.05L * hi);
    } else {
        // For 0 .. 1 the margin is 0.05 and the limits become −0.05 .. 1.05.
        const float c = stored(0.05L * (hi - lo));
        a.minimum = stored(lo - c);
        a.maximum = stored(hi + c);
    }
    a.ticks = 0;
}

} // namespace

plot_parameters default_complex_real_plot()
{
    plot_parameters p;
    p.plot_name.set("");
    p.title.set("Title");
    p.title_height = 7.0f;
    p.frame_mode = 1;
    p.line_mode = 1;
    p.grid_line_mode = 1;
    p.pen_data = 4;
    p.pen_frame = 1;
    p.pen_grid = 5;
    set_axis(p.x, "x-axis", 0.0f, 2.0f, 50.0f, 200.0f);
    set_axis(p.y, "y-axis", -2.0f, 2.0f, 35.0f, 150.0f);
    return p;
}

// Takes everything from the real part's settings except the frame mode and the pen, so whatever
// was set separately for the imaginary plot is lost. The curve_only mode is also what makes
// plot_complex_parts copy the axis ranges before drawing.
plot_parameters imaginary_plot_from(const plot_parameters& re)
{
    plot_parameters im = re;
    im.frame_mode = frame_modes::curve_only;
    im.pen_data = 2;
    return im;
}

// Initialization follows the order of declaration, so the class must declare plotpara_re before
// the members built from it, and plotpara_im before its backup.
complex_field_plots::complex_field_plots()
    : plotpara_re(default_complex_real_plot()), plotpara_re_backup(plotpara_re),
      plotpara_im(imaginary_plot_from(plotpara_re)), plotpara_im_backup(plotpara_im)
{
}

complex_plot_reports plot_complex_field(complex_field_plots& plots, const complex_field_data& data)
{
    return plot_complex_parts(plots, data, data.re_values(), data.im_values());
}

// The grid supplies the x range and the number of points, while the values may come from
// elsewhere; n is not compared with the lengths of the two views here.
complex_plot_reports plot_complex_parts(complex_field_plots& plots, const complex_field_data& grid,
                                        field_view re_values, field_view im_values)
{
    complex_plot_reports reports;
    const std::int32_t n = grid.no_points();
    reports.re = plot_2d(re_values, re_values, true, grid.xmin, grid.xmax, n, plots.plotpara_re);
    plot_parameters& im = plots.plotpara_im;
    // Without a frame of its own, the imaginary curve must use the real plot's limits, position
    // and length to fit into that frame. This also brings in pans and zooms made on the real plot
    // alone. In other frame modes the imaginary plot keeps its own axes.
    if (im.frame_mode == frame_modes::curve_only) {
        for (auto [to, from] :
             {std::pair{&im.x, &plots.plotpara_re.x}, std::pair{&im.y, &plots.plotpara_re.y}}) {
            to->minimum = from->minimum;
            to->maximum = from->maximum;
            to->decimals = from->decimals;
            to->offset = from->offset;
            to->length = from->length;
        }
    }
    reports.im = plot_2d(im_values, im_values, true, grid.xmin, grid.xmax, n, im);
    return reports;
}

void auto_scale_complex_field(complex_field_plots& plots, const complex_field_data& data)
{
    const field_view parts[] = {data.re_values(), data.im_values()};
    auto_scale_complex_parts(plots, data, parts);
}

void auto_scale_complex_parts(complex_field_plots& plots, const complex_field_data& grid,
                              std::span<const field_view> y_sources)
{
    plot_parameters& p = plots.plotpara_re;
    widen(p.x, grid.xmin, grid.xmax);
    const std::int32_t n = grid.no_points();
    if (p.x.length < 5) p.x.length = 5;
    if (p.y.length < 5) p.y.length = 5;
    // Without sources the y limits stay as they are and only the x axis is fitted. Otherwise the y
    // range spans the extremes of all sources, so both curves fit into the common frame.
    if (!y_sources.empty()) {
        long double lo = field_minimum(y_sources[0], n);
        long double hi = field_maximum(y_sources[0], n);
        for (const field_view values : y_sources.subspan(1)) {
            lo = std::min<long double>(lo, field_minimum(values, n));
            hi = std::max<long double>(hi, field_maximum(values, n));
        }
        // A constant field has no range to widen; values that are all 1 are treated as 1 .. 2,
        // which gives 0.95 .. 2.05 on a linear axis.
        if (hi == lo) hi = lo + 1;
        widen(p.y, lo, hi);
    }
    plots.plotpara_im = imaginary_plot_from(p);
}

// The backups are copied and stay intact, so restoring can be repeated.
void restore_complex_plots(complex_field_plots& plots)
{
    plots.plotpara_re = plots.plotpara_re_backup;
    plots.plotpara_im = plots.plotpara_im_backup;
}

// dx and dy count quarter ranges, with the sign giving the direction; the tick spacing is kept.
void pan_complex_plot(plot_parameters& re, int dx, int dy)
{
    shift(re.x, dx);
    shift(re.y, dy);
}

void key_zoom_complex_plot(plot_parameters& re, bool x_axis)
{
    axis_parameters& a = x_axis ? re.x : re.y;
    const measure m = limits_of(a);
    const long double q = m.range() / 4;
    // A quarter goes at each end, so 0 .. 4 becomes 1 .. 3 and the centre stays.
    set_limits(a, m.lo + q, m.hi - q);
    if (!a.logarithmic()) a.ticks = 0;
}

void key_dezoom_complex_plot(plot_parameters& re, bool x_axis)
{
    axis_parameters& a = x_axis ? re.x : re.y;
    const measure m = limits_of(a);
    const long double h = m.range() / 2;
    // Half the range is added at each end, which undoes one key zoom: 1 .. 3 becomes 0 .. 4 again.
    set_limits(a, m.lo - h, m.hi + h);
    // A linear y axis keeps the user's tick spacing; the x axis gets automatic ticks.
    if (x_axis && !a.logarithmic()) a.ticks = 0;
}

namespace {

// Both axes centred on the point under the device position with the given fraction of their former
// range on each side; false, nothing changed, outside the axis limits.
bool centre_on_device_point(plot_parameters& re, std::int32_t x, std::int32_t y, long double half_fraction)
{
    // The position is converted once, with the limits still unchanged; both axes must be centred
    // on this one result, since new limits would map the same device point elsewhere.
    const data_point d = device_to_data(x, y, re);
    if (!strictly_inside(re, d)) return false;
    centre_on(re.x, d.x, half_fraction);
    centre_on(re.y, d.y, half_fraction);
    return true;
}

} // namespace

bool mouse_zoom_complex_plot(plot_parameters& re, std::int32_t x, std::int32_t y)
{
    return centre_on_device_point(re, x, y, 0.25L);
}

bool mouse_dezoom_complex_plot(plot_parameters& re, std::int32_t x, std::int32_t y)
{
    return centre_on_device_point(re, x, y, 1.0L);
}

// Zoom and centre are percentages of the current range, so 100 and 50 keep the limits apart from
// rounding. With zoom 50 and centre 25, a linear axis 0 .. 4 gets mid = 1 and h = 1, hence 0 .. 2.
void rescale_complex_plots(complex_field_plots& plots, double x_zoom, double x_centre, double y_zoom,
                           double y_centre)
{
    plot_parameters& p = plots.plotpara_re;
    struct axis_rescale
    {
        axis_parameters* axis;
        double zoom, centre;
    };
    for (const axis_rescale r :
         {axis_rescale{&p.x, x_zoom, x_centre}, axis_rescale{&p.y, y_zoom, y_centre}}) {
        const measure m = limits_of(*r.axis);
        const long double d = m.range();
        const long double mid = m.lo + d * r.centre / 100;
        const long double h = d * r.zoom / 100 / 2;
        set_limits(*r.axis, mid - h, mid + h);
        r.axis->ticks = 0;
    }
    // Comes after the loop because the copy has to contain the new limits of both axes.
    plots.plotpara_im = imaginary_plot_from(p);
}

std::string complex_cursor_position(const complex_field_plots& plots, double xf, double yf)
{
    const drawing_state& page = drawing();
    // The real plot is asked first, so its text wins where both plots would answer; the imaginary
    // one counts only when the first text is empty. If neither answers, the result is empty.
    for (const plot_parameters* p : {&plots.plotpara_re, &plots.plotpara_im}) {
        std::string text = spectrum_cursor_text(*p, xf, yf, page.page_width, page.page_height);
        if (!text.empty()) return text;
    }
    return {};
}

} // namespace framework
