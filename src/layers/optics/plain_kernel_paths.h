// The instruction-set variants of the plain calculation over a grid (internal to the optics). They see
// the list through plain pointers only, so that no shared inline function is compiled for a wider set.
#pragma once
#include <cstddef>
#include <cstdint>

#include "layers/optics/grid_stack.h"

namespace layers::optics::detail {

/// A grid_stack as raw arrays.
struct kernel_view
{
    std::int32_t points, media, slots, layers, position_count, interfaces;
    const double* wavenumber;
    const double* eps;   ///< [medium][re, im][points]
    const double* rough; ///< [pair][f_r, f_t][points]
    const grid_layer* layer;
    const std::int32_t* slot_layer;
    const std::int32_t* positions;
    const std::int32_t* pair_below; ///< per interface: the media below and above
    const std::int32_t* pair_above;
    /// What depends only on the media's ε and the angle, per point: [medium][q re, im, Y_p re, im],
    /// then [interface][r_s re, im, r_p re, im], then [T_s factor, T_p factor, 1 where a medium's
    /// Y_p divides by a zero |ε|^2 (ε' = 0, ε'' < 1e-8), else 0], each of cache_stride
    /// points (the grid and its last lane filled from the last point); computed first when fill_cache
    /// is set. The lanes behind a range's last point are read, and their results dropped.
    double* cache;
    std::int32_t cache_stride;
    bool fill_cache;
};

/// The points of each array of the cache of a grid of n points: whole lanes.
inline std::int32_t cache_stride(std::int32_t n)
{
    return (n + 3) / 4 * 4;
}
/// The doubles of the cache, with the lanes that a pass from a point inside a lane reads behind the
/// last array.
inline std::size_t cache_doubles(const kernel_view& v)
{
    return std::size_t(4 * v.media + 4 * v.interfaces + 3) * std::size_t(cache_stride(v.points)) + 4;
}

/// The raw arrays of a list.
kernel_view view_of(const grid_stack& stack);

namespace baseline {
bool plain_range(const kernel_view&, double s2, std::int32_t first, std::int32_t last, double* ws,
                 const rt_arrays& out);
std::size_t workspace_doubles(const kernel_view&);
} // namespace baseline

namespace avx2 {
bool plain_range(const kernel_view&, double s2, std::int32_t first, std::int32_t last, double* ws,
                 const rt_arrays& out);
} // namespace avx2

} // namespace layers::optics::detail
