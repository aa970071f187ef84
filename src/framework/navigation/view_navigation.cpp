#include "framework/navigation/view_navigation.h"

#include <cmath>

#include "platform/float32.h"

namespace framework {
namespace {

/// The limits of an axis in the coordinate in which it is spaced evenly: log10 on a logarithmic axis.
/// false for a logarithmic axis whose limits are not both positive: nothing can move there.
bool spaced_limits(const axis_parameters& a, long double& lo, long double& hi)
{
    lo = a.minimum;
    hi = a.maximum;
    if (!a.logarithmic()) return true;
    if (!(lo > 0 && hi > 0)) return false;
    lo = std::log10(lo);
    hi = std::log10(hi);
    return true;
}

/// Stores new limits given in the axis's even coordinate; both are converted before either is
/// stored, so that an overflow leaves the axis as it was.
void set_limits(axis_parameters& a, long double lo, long double hi)
{
    if (a.logarithmic()) {
        lo = std::pow(10.0L, lo);
        hi = std::pow(10.0L, hi);
    }
    const float new_lo = platform::to_float32(lo), new_hi = platform::to_float32(hi);
    a.minimum = new_lo;
    a.maximum = new_hi;
}

void pan_axis(axis_parameters& a, int direction)
{
    long double lo, hi;
    if (direction == 0 || !spaced_limits(a, lo, hi)) return;
    // The step of a linear axis is held as a 32-bit float before it is added.
    const long double d = a.logarithmic() ? 0.25L * (hi - lo) : platform::to_float32(0.25L * (hi - lo));
    set_limits(a, lo + direction * d, hi + direction * d);
}

/// Moves both limits inwards by k times the span (outwards for negative k), about the centre.
bool narrow_axis(axis_parameters& a, long double k)
{
    long double lo, hi;
    if (!spaced_limits(a, lo, hi)) return false;
    const long double d = k * (hi - lo);
    set_limits(a, lo + d, hi - d);
    return true;
}

/// New limits c - f (hi - lo) and c + f (hi - lo) about the clicked value c.
bool zoom_about(axis_parameters& a, long double factor, long double c)
{
    long double lo, hi;
    if (!spaced_limits(a, lo, hi)) return false;
    if (a.logarithmic()) {
        if (!(c > 0)) return false;
        c = std::log10(c);
    }
    const long double d = factor * (hi - lo);
    set_limits(a, c - d, c + d);
    return true;
}

axis_parameters& zoom_axis_of(plot_parameters& para, bool zoom_x_axis)
{
    return zoom_x_axis ? para.x : para.y;
}

} // namespace

void pan_view(plot_parameters& para, pan_step step)
{
    pan_axis(para.x, step.x);
    pan_axis(para.y, step.y);
}

void key_zoom(plot_parameters& para, bool zoom_x_axis)
{
    auto& a = zoom_axis_of(para, zoom_x_axis);
    if (narrow_axis(a, 0.25L) && !a.logarithmic()) a.ticks = 0;
}

void key_dezoom(plot_parameters& para, bool zoom_x_axis)
{
    auto& a = zoom_axis_of(para, zoom_x_axis);
    if (narrow_axis(a, -0.5L) && !a.logarithmic() && zoom_x_axis) a.ticks = 0;
}

bool inside_view(const plot_parameters& para, data_point p)
{
    return p.x > para.x.minimum && p.x < para.x.maximum && p.y > para.y.minimum && p.y < para.y.maximum;
}

bool mouse_zoom(plot_parameters& para, data_point p)
{
    if (!inside_view(para, p)) return false;
    if (zoom_about(para.x, 0.25L, p.x) && !para.x.logarithmic()) para.x.ticks = 0;
    if (zoom_about(para.y, 0.25L, p.y) && !para.y.logarithmic()) para.y.ticks = 0;
    return true;
}

bool mouse_dezoom(plot_parameters& para, data_point p)
{
    if (!inside_view(para, p)) return false;
    if (zoom_about(para.x, 1.0L, p.x) && !para.x.logarithmic()) para.x.ticks = 0;
    if (zoom_about(para.y, 1.0L, p.y) && !para.y.logarithmic()) para.y.ticks = 0;
    return true;
}

void rescale_view(plot_parameters& para, std::int32_t x_zoom, std::int32_t x_centre, std::int32_t y_zoom,
                  std::int32_t y_centre)
{
    const auto window = [](axis_parameters& a, std::int32_t zoom, std::int32_t centre) {
        long double lo, hi;
        if (spaced_limits(a, lo, hi)) {
            const long double s = hi - lo;
            const long double c = lo + centre / 100.0L * s;
            const long double h = zoom / 100.0L * s / 2;
            set_limits(a, c - h, c + h);
        }
        a.ticks = 0;
    };
    window(para.x, x_zoom, x_centre);
    window(para.y, y_zoom, y_centre);
}

} // namespace framework
