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

float equidistant_grid::xval(std::int32_t i) const { return grid_position(xmin, xmax, no_points(), i); }

namespace {
// The grid has no extent: every position divides by zero.
void require_extent(const equidistant_grid& grid)
{
    if (grid.xmax == grid.xmin) throw platform::computation_error("Floating point division by zero");
}
} // namespace

std::int32_t equidistant_grid::closest_point(float x) const
{
    require_extent(*this);
    const std::int32_t n = no_points();
    const long double k = (static_cast<long double>(x) - xmin) * (n - 1) / (static_cast<long double>(xmax) - xmin);
    if (std::isnan(k)) throw platform::computation_error("Invalid floating point operation");
    const long double last = std::max(n - 1, 0);
    const long double rounded = std::nearbyint(std::clamp(k, -1.0L, last + 1)); // ties to even
    return static_cast<std::int32_t>(std::clamp(rounded, 0.0L, last));
}

float equidistant_grid::value_at(float x) const
{
    const std::int32_t n = no_points();
    if (n == 0) throw platform::computation_error("Spectrum without data points");
    require_extent(*this);
    const float a = platform::to_float32((static_cast<long double>(x) - xmin) / (static_cast<long double>(xmax) - xmin) *
                                         (n - 1));
    // Truncation towards zero, not the floor: -1 < a < 0 gives k = 0 and extrapolates.
    const float k = std::trunc(a);
    if (k < 0) return y_values.front();
    if (k >= static_cast<float>(n - 1)) return y_values.back();
    const auto i = static_cast<std::size_t>(k);
    const long double f = static_cast<long double>(a) - k;
    const long double y0 = y_values[i];
    return platform::to_float32(y0 + f * (static_cast<long double>(y_values[i + 1]) - y0));
}

void equidistant_grid::make_ascending()
{
    if (xmin <= xmax) return;
    std::swap(xmin, xmax);
    std::reverse(y_values.begin(), y_values.end());
}

float x_from_wavenumber(spectral_unit unit, float w)
{
    const long double v = w;
    switch (unit) {
    case spectral_units::nanometre: return platform::to_float32(1e7L / v);
    case spectral_units::electronvolt: return platform::to_float32(v / 8065.452L);
    case spectral_units::micron: return platform::to_float32(1e4L / v);
    case spectral_units::terahertz: return platform::to_float32(v * 0.02997925L);
    default: return w;
    }
}

float interpol(const equidistant_grid& grid, spectral_unit unit, float w)
{
    return grid.value_at(x_from_wavenumber(unit, w));
}

float wavenumber_from_point(const equidistant_grid& grid, spectral_unit unit, std::int32_t i)
{
    return to_wavenumber(unit, grid.xval(i));
}

float integrated_area(const equidistant_grid& grid, spectral_unit unit, float x1, float x2)
{
    // Written so that NaN bounds also give 0.
    if (!(x2 > x1)) return 0.0f;
    const long double width = static_cast<long double>(x2) - x1;
    long double s = (static_cast<long double>(grid.xmax) - grid.xmin) / grid.no_points() / 10;
    if (!(s >= width / 10000)) s = width / 10000;
    if (s > width / 100) s = width / 100;
    // Sample i lies at x1 + (i + 1/2) s: with s >= width / 10000 at most 10001 samples are taken, and
    // no sum of steps can stall on rounding. At least one sample is taken.
    long double sum = 0;
    for (std::int64_t i = 0; i <= 10001; ++i) {
        const long double h = x1 + s / 2 + s * i;
        if (i > 0 && h > x2) break;
        sum += interpol(grid, unit, platform::to_float32(h));
    }
    return platform::to_float32(sum * s);
}

} // namespace framework
