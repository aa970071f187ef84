// The values of a spectrum on an equidistant grid: n values at x_i = xmin + (xmax - xmin) i / (n - 1),
// counted in the spectrum's own spectral unit, with the lookups that every reader of a spectrum uses.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace framework {

/// A grid whose values live elsewhere (a spectrum window's own fields): what the lookups read.
struct grid_view
{
    float xmin = 0;
    float xmax = 0;
    std::span<const float> y_values;

    std::int32_t no_points() const { return static_cast<std::int32_t>(y_values.size()); }
};

/// x of point i (0 <= i < n), computed in extended precision. A grid of one point with no extent
/// throws platform::computation_error.
float grid_xval(const grid_view& grid, std::int32_t i);

/// Index of the grid point nearest to x (exact halves to the even neighbour), within 0 .. n - 1.
/// xmin = xmax throws platform::computation_error.
std::int32_t grid_closest_point(const grid_view& grid, float x);

/// The value at x (in the grid's unit), linear between neighbours. Positions less than one step before
/// point 0 extrapolate along the first interval; further out, and beyond the last point, the end values.
/// An empty grid or xmin = xmax throws platform::computation_error.
float grid_value_at(const grid_view& grid, float x);

/// The value at x as grid_value_at, except that every position before point 0 gives the value of point
/// 0: only values the grid holds are read, never one extrapolated from the first interval.
float grid_clamped_value_at(const grid_view& grid, float x);

/// x_i of a grid of n points, in extended precision; n = 1 with no extent throws computation_error.
float grid_position(float xmin, float xmax, std::int32_t n, std::int32_t i);

/// A grid that owns its values: what readers fill and writers take.
class equidistant_grid
{
  public:
    float xmin = 1000;
    float xmax = 5000;
    /// A usable grid has at least 2 points; xmin may exceed xmax (a descending grid).
    std::vector<float> y_values = std::vector<float>(20, 0.0f);

    std::int32_t no_points() const { return static_cast<std::int32_t>(y_values.size()); }
    grid_view view() const { return {xmin, xmax, y_values}; }
    operator grid_view() const { return view(); }

    /// Resizes to n values (0 for n <= 0), keeping the first min(old n, n) values at their indices;
    /// new values are 0. Nothing is resampled.
    void change_no_points(std::int32_t n);

    float xval(std::int32_t i) const { return grid_xval(view(), i); }
    float yval(std::int32_t i) const { return y_values[static_cast<std::size_t>(i)]; }
    std::int32_t closest_point(float x) const { return grid_closest_point(view(), x); }
    float value_at(float x) const { return grid_value_at(view(), x); }

    /// The values reversed and xmin, xmax exchanged when xmin > xmax, so that the grid ascends.
    void make_ascending();
};

} // namespace framework
