// Partially coherent optics of a list with one variable-thickness layer: the incoherent sum of its
// multiple reflections plus interference orders 1 to 4, each damped by the thickness distribution.
#pragma once
#include <cstdint>

#include "layers/optics/grid_stack.h"

namespace layers::optics {

/// R and T of points first..last-1 (out index i - first). False when the list has no variable layer.
/// Throws platform::computation_error on a result that is not finite.
bool var_thick_rt(const grid_stack& stack, double angle, std::int32_t first, std::int32_t last,
                  std::uint8_t code, const rt_arrays& out);

} // namespace layers::optics
