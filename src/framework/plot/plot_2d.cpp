/*
 * Draws a diagram from a plot record and converts between data values, page positions and device
 * pixels. plot_2d checks the limits, scales and repairs the record if a frame is wanted, draws the
 * frame and axes, and then the curve. Drawing and conversions both go through axis_scale, which
 * copies its values from the record, so the record has to be final before a scale is built. Since
 * plot_2d writes its changes back, later conversions with the same record match the diagram on the
 * page.
 */
#include "framework/plot/plot_2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/plot/drawing_state.h"
#include "framework/plot/plot_detail.h"
#include "framework/plot/plot_ticks.h"
#include "framework/text/user_messages.h"
#include "platform/errors.h"

namespace framework {

namespace detail {

// On a logarithmic axis both limits must be positive before this runs; plot_2d checks that first.
// The minimum may exceed the maximum, and the axis then runs backwards; lo and hi hold the limits
// in rising order.
axis_scale::axis_scale(const axis_parameters& a)
    : log(a.logarithmic()), minimum(a.minimum), maximum(a.maximum), lo(std::min(minimum, maximum)),
      hi(std::max(minimum, maximum)), offset(a.offset), length(a.length), ticks(a.ticks),
      decimals(a.decimals), height(a.height)
{
    factor = std::isfinite(a.factor) && a.factor > 0 ? a.factor : 1.0;
    t_min = log ? std::log10(minimum) : minimum;
    t_max = log ? std::log10(maximum) : maximum;
}

// Interpolates linearly in t, which is the value or its decimal logarithm. On a logarithmic axis
// from 1 to 1000 with offset 20 and length 90, the value 10 gives t = 1 and the position 20 + 90 *
// 1 / 3 = 50.
double axis_scale::page(double v) const
{
    double t = v;
    if (log) {
        if (!(v > 0)) return std::nan("");
        t = std::log10(v);
    }
    return offset + length * (t - t_min) / (t_max - t_min);
}

// The inverse of page: on the same axis, position 50 gives t = 30 / 90 * 3 = 1 and so the value
// 10.
double axis_scale::value_at(double page_pos) const
{
    const double t = t_min + (page_pos - offset) / length * (t_max - t_min);
    return log ? std::pow(10.0, t) : t;
}

} // namespace detail

namespace {

std::size_t usable_count(std::int32_t n, std::size_t length)
{
    // Tested before the cast, which would turn a negative count into a huge one.
    if (n < 1) return 0;
    return std::min<std::size_t>(static_cast<std::size_t>(n), length);
}

bool positive_limits(const axis_parameters& a)
{
    return a.minimum > 0 && a.maximum > 0;
}

bool finite_axis(const axis_parameters& a)
{
    return std::isfinite(a.minimum) && std::isfinite(a.maximum) && std::isfinite(a.offset) &&
           std::isfinite(a.length);
}

/// A limit pair that is equal is widened: by 1 on a linear axis, by a decade on a logarithmic one.
/// Where that gives no other float (a limit of 1e30 plus 1) or leaves the float range, the limits
/// become the neighbouring floats, so that the ticks of the axis advance.
void widen_equal_limits(axis_parameters& a)
{
    if (a.maximum != a.minimum) return;
    const float widened = a.logarithmic() ? a.minimum * 10 : a.minimum + 1;
    if (std::isfinite(widened) && widened != a.minimum) {
        a.maximum = widened;
        return;
    }
    constexpr float top = std::numeric_limits<float>::max();
    if (a.minimum < top)
        a.maximum = std::nextafter(a.minimum, top);
    else
        a.minimum = std::nextafter(a.maximum, 0.0f);
}

void autoscale(field_view xs, field_view ys, bool equidistant, float xmin, float xmax, std::int32_t n,
               plot_parameters& p)
{
    // The record leaves autoscale mode, so a later call with it keeps these limits instead of
    // scaling again.
    p.frame_mode = frame_modes::grid;
    p.y.minimum = field_minimum(ys, n);
    p.y.maximum = field_maximum(ys, n);
    if (p.y.maximum == p.y.minimum) p.y.maximum = p.y.minimum + 1;
    if (p.x.length < 5) p.x.length = 5;
    if (p.y.length < 5) p.y.length = 5;
    // Zero makes automatic_ticks choose a new spacing for the new limits.
    p.y.ticks = 0;
    if (equidistant) {
        p.x.minimum = xmin;
        p.x.maximum = xmax;
    } else {
        p.x.minimum = field_minimum(xs, n);
        p.x.maximum = field_maximum(xs, n);
    }
    if (p.x.maximum == p.x.minimum) p.x.maximum = p.x.minimum + 1;
    p.x.ticks = 0;
}

void automatic_ticks(std::uint8_t which, axis_parameters& a)
{
    if (a.logarithmic()) return;
    const double range = std::abs(static_cast<double>(a.maximum) - a.minimum);
    // Drops a spacing that would give more than 40 intervals: for a range of 100 the bound is 2.5,
    // so a spacing of 2 is replaced and 2.5 is kept. A negative spacing is dropped too.
    if (range / 40 > a.ticks) a.ticks = 0;
    if (a.ticks == 0) {
        const detail::axis_scale s(a);
        a.ticks = static_cast<float>(
            tick_spacing(which, a.decimals, a.minimum, a.maximum, s.factor, a.offset, a.length, a.height));
    }
}

} // namespace

float field_minimum(field_view values, std::int32_t n)
{
    const std::size_t m = usable_count(n, values.size());
    if (m == 0) return 0;
    return *std::min_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(m));
}

float field_maximum(field_view values, std::int32_t n)
{
    const std::size_t m = usable_count(n, values.size());
    if (m == 0) return 0;
    return *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(m));
}

plot_report plot_2d(field_view x_values, field_view y_values, bool equidistant, float xmin, float xmax,
                    std::int32_t n, plot_parameters& para)
{
    // The curve reads no value beyond either field.
    std::size_t count = usable_count(n, y_values.size());
    if (!equidistant) count = std::min(count, x_values.size());
    const std::int32_t points = static_cast<std::int32_t>(count);

    // Runs before anything is drawn or changed, because a scale with a limit at or below zero has
    // no usable logarithm.
    auto log_check = [](const plot_parameters& p) -> const char* {
        if (p.x.logarithmic() && !positive_limits(p.x)) return x_axis_log_message;
        if (p.y.logarithmic() && !positive_limits(p.y)) return y_axis_log_message;
        return nullptr;
    };
    if (const char* m = log_check(para)) return {m};

    // A positive frame mode draws frame and curve, 0 only the curve, and a negative one neither.
    if (para.frame_mode > 0) {
        if (para.frame_mode == frame_modes::autoscale) {
            // Scaled on a copy: limits that a logarithmic axis cannot show leave the record as it was.
            plot_parameters scaled = para;
            autoscale(x_values, y_values, equidistant, xmin, xmax, points, scaled);
            if (const char* m = log_check(scaled)) return {m};
            para = scaled;
        }
        if (!finite_axis(para.x) || !finite_axis(para.y)) return {};
        // Equal limits would make the scale divide by zero, so they are widened before the ticks
        // and the scales are computed from them.
        widen_equal_limits(para.x);
        widen_equal_limits(para.y);
        automatic_ticks(0, para.x);
        automatic_ticks(1, para.y);
        const detail::axis_scale x(para.x), y(para.y);
        select_pen(0);
        detail::draw_frame(para, x, y);
        detail::draw_title(para, x, y);
        detail::draw_x_axis(para, x, y);
        detail::draw_y_axis(para, x, y);
    }

    // With frame mode 0 the repairs above have not run, so the axes are checked again here and
    // equal limits lead to a message. Fewer than three points draw no curve.
    if (para.frame_mode >= 0 && points > 2) {
        if (!finite_axis(para.x) || !finite_axis(para.y)) return {};
        const detail::axis_scale x(para.x), y(para.y);
        if (x.lo == x.hi || y.lo == y.hi) return {data_error_message};
        try {
            detail::draw_curve(x_values, y_values, equidistant, xmin, xmax, count, para, x, y);
        } catch (const platform::computation_error&) {
            return {data_error_message};
        }
    }
    return {};
}

double axis_to_page(const axis_parameters& axis, double value)
{
    return detail::axis_scale(axis).page(value);
}

device_position data_to_device(const plot_parameters& para, double x, double y)
{
    auto clamp = [](double v) -> std::int32_t {
        // NaN is caught first, and the bounds keep lround within the range of the result: 40000.3
        // becomes 32001.
        if (std::isnan(v) || v <= -32000) return -32001;
        if (v >= 32000) return 32001;
        return static_cast<std::int32_t>(std::lround(v));
    };
    return {clamp(x_to_device_exact(axis_to_page(para.x, x))),
            clamp(y_to_device_exact(axis_to_page(para.y, y)))};
}

data_point mm_to_data(const plot_parameters& para, double page_x, double page_y)
{
    return {detail::axis_scale(para.x).value_at(page_x), detail::axis_scale(para.y).value_at(page_y)};
}

data_point device_to_data(std::int32_t dx, std::int32_t dy, const plot_parameters& para)
{
    return mm_to_data(para, x_from_device(dx), y_from_device(dy));
}

void plot_message_latch::show(const plot_report& report, const plot_parameters& record)
{
    // Comparing the whole record as bytes makes a change in any stored field count as a new
    // situation.
    const auto bytes = record.to_bytes();
    const bool same = report.message == last_message_ && bytes == last_record_;
    // Stored before the box opens, so a repaint that calls show meanwhile finds the message
    // already recorded. An empty message is stored too, which lets the same error appear again
    // after a good drawing.
    last_message_ = report.message;
    last_record_ = bytes;
    if (!same && !report.message.empty()) message_box(report.message);
}

} // namespace framework
