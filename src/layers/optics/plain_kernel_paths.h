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
};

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
