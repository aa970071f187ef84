// Optics of stacks of uniaxial layers whose optical axis is the layer normal (DF [x, y] in the plane,
// DF [z] along the normal): Yeh's transfer matrices of the eigenmodes, s and p apart by symmetry.
#pragma once
#include <complex>
#include <cstdint>

#include "layers/optics/grid_stack.h"

namespace layers::optics {

/// The amplitude coefficients of one point.
struct anisotropic_amplitudes {
    std::complex<double> rs, ts, rp, tp;
    double Rs = 0, Ts = 0, Rp = 0, Tp = 0; ///< intensities, T as the ratio of the normal energy flows
};

/// R and T of points first..last-1 (out index i - first), entries from the exit medium (0) up.
void anisotropic_rt(const grid_stack& stack, double angle, std::int32_t first, std::int32_t last,
                    std::uint8_t code, const rt_arrays& out);

/// One point, coherent throughout, with the thickness of entry `changed` replaced by d (-1: none).
anisotropic_amplitudes anisotropic_point(const grid_stack& stack, double angle, std::int32_t i,
                                         std::int32_t changed = -1, double d = 0);

} // namespace layers::optics
