/*
 * Converts between point indices and x positions on an evenly spaced grid and reads values by
 * linear interpolation. Intermediate results are long double, and computed floats are narrowed
 * through platform::to_float32. The index search and the value lookup divide by xmax - xmin and so
 * call require_extent first, while grid_position divides by n - 1. A descending grid needs no
 * special case, since the sign of the step carries through.
 */
#include "framework/spectrum/equidistant_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/float32.h"

namespace framework {

void equidistant_grid::change_no_points(std::int32_t n)
{
    y_values.resize(n > 0 ? static_cast<std::size_t>(n) : 0, 0.0f);
}

float grid_position(float xmin, float xmax, std::int32_t n, std::int32_t i)
{
    const long double step = (static_cast<long double>(xmax) - xmin) / (static_cast<long double>(n) - 1);
    return platform::to_float32(xmin + step * i);
}

float grid_xval(const grid_view& grid, std::int32_t i)
{
    return grid_position(grid.xmin, grid.xmax, grid.no_points(), i);
}

namespace {
// The grid has no extent: every position divides by zero.
void require_extent(const grid_view& grid)
{
    if (grid.xmax == grid.xmin) throw platform::computation_error("Floating point division by zero");
}
} // namespace

std::int32_t grid_closest_point(const grid_view& grid, float x)
{
    require_extent(grid);
    const float xmin = grid.xmin, xmax = grid.xmax;
    const std::int32_t n = grid.no_points();
    const long double k =
        (static_cast<long double>(x) - xmin) * (n - 1) / (static_cast<long double>(xmax) - xmin);
    // NaN has to be caught here, because the clamps below would not remove it before the integer
    // cast.
    if (std::isnan(k)) throw platform::computation_error("Invalid floating point operation");
    const long double last = std::max(n - 1, 0);
    // Clamping to -1 .. n before rounding keeps far-off positions small enough to cast. With 1000
    // .. 5000 and 5 points, x = 2500 gives k = 1.5 and point 2, and x = 3500 gives 2.5 and also
    // point 2.
    const long double rounded = std::nearbyint(std::clamp(k, -1.0L, last + 1)); // ties to even
    return static_cast<std::int32_t>(std::clamp(rounded, 0.0L, last));
}

namespace {
// The one lookup behind both entries: `clamped` reads positions before point 0 as its value instead of
// extrapolating the first interval.
float value_at(const grid_view& grid, float x, bool clamped)
{
    const std::int32_t n = grid.no_points();
    if (n == 0) throw platform::computation_error("Spectrum without data points");
    require_extent(grid);
    const float xmin = grid.xmin, xmax = grid.xmax;
    const auto& y_values = grid.y_values;
    const float a = platform::to_float32((static_cast<long double>(x) - xmin) /
                                         (static_cast<long double>(xmax) - xmin) * (n - 1));
    if (clamped && a < 0) return y_values.front();
    // Truncation towards zero, not the floor: -1 < a < 0 gives k = 0 and extrapolates.
    const float k = std::trunc(a);
    if (k < 0) return y_values.front();
    // This also keeps i + 1 within the values below, and covers a grid of one point.
    if (k >= static_cast<float>(n - 1)) return y_values.back();
    const auto i = static_cast<std::size_t>(k);
    // Before point 0 the fraction is negative: a = -0.5 with values 2 and 4 gives 2 - 0.5 * 2 = 1.
    const long double f = static_cast<long double>(a) - k;
    const long double y0 = y_values[i];
    return platform::to_float32(y0 + f * (static_cast<long double>(y_values[i + 1]) - y0));
}
} // namespace

float grid_value_at(const grid_view& grid, float x)
{
    return value_at(grid, x, false);
}

float grid_clamped_value_at(const grid_view& grid, float x)
{
    return value_at(grid, x, true);
}

void equidistant_grid::make_ascending()
{
    if (xmin <= xmax) return;
    // Limits and values must turn together, so that each value keeps its x.
    std::swap(xmin, xmax);
    std::reverse(y_values.begin(), y_values.end());
}

} // namespace framework
