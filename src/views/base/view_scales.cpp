/*
 * Does the rounding and range limiting for all conversions between view units and pixels. Products
 * and quotients are formed in double, rounded with halves to even, and limited before the cast to
 * an integer, because an out-of-range cast is undefined.
 */
#include "views/base/view_scales.h"

#include <cmath>
#include <limits>

namespace views {

namespace {

// As the drawing layer's device coordinates: far enough for any output, near enough that the
// difference of two coordinates still fits into an int.
constexpr double pixel_limit = 1e9;

} // namespace

double round_half_even(double v)
{
    // Halving, rounding and doubling always lands on an even number: 2.5 gives round(1.25) = 1 and
    // so 2, while 3.5 gives round(1.75) = 2 and so 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) return 2.0 * std::round(v / 2.0);
    return std::round(v);
}

view_scales view_scales::of_picture(int width, int height)
{
    return {static_cast<float>(width * 1e-4), static_cast<float>(height * 1e-4)};
}

int to_pixel(std::int64_t units, float scale)
{
    const double v = round_half_even(static_cast<double>(units) * static_cast<double>(scale));
    // NaN, for example from 0 times an infinite scale, fails both comparisons below and would
    // reach the cast.
    if (std::isnan(v)) return -static_cast<int>(pixel_limit);
    if (v >= pixel_limit) return static_cast<int>(pixel_limit);
    if (v <= -pixel_limit) return -static_cast<int>(pixel_limit);
    return static_cast<int>(v);
}

std::int32_t to_view_units(double pixels, float scale)
{
    if (!(scale > 0.0f)) return 0;
    const double v = round_half_even(pixels / static_cast<double>(scale));
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    if (std::isnan(v)) return 0;
    if (v >= hi) return std::numeric_limits<std::int32_t>::max();
    if (v <= lo) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

std::int32_t saturate_units(std::int64_t units)
{
    if (units > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (units < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(units);
}

platform::rect pixel_rect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                          const view_scales& scales)
{
    const std::int64_t l = left, t = top;
    // The 64-bit l and t keep the sums from overflowing. At a scale of 0.1, left 15 and width 15
    // give edges 2 and 3, so a neighbour starting at 30 meets this one exactly.
    return {to_pixel(l, scales.x), to_pixel(t, scales.y), to_pixel(l + width, scales.x),
            to_pixel(t + height, scales.y)};
}

} // namespace views
