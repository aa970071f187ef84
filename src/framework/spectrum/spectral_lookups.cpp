#include "framework/spectrum/spectral_lookups.h"

#include "platform/float32.h"

namespace framework {

float interpol(const grid_view& grid, spectral_unit unit, float w)
{
    return grid_value_at(grid, x_from_wavenumber(unit, w));
}

float clamped_interpol(const grid_view& grid, spectral_unit unit, float w)
{
    return grid_clamped_value_at(grid, x_from_wavenumber(unit, w));
}

float wavenumber_from_point(const grid_view& grid, spectral_unit unit, std::int32_t i)
{
    return to_wavenumber(unit, grid_xval(grid, i));
}

float integrated_area(const grid_view& grid, spectral_unit unit, float x1, float x2)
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
