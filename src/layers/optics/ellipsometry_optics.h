// Ellipsometric coefficients of a stack: tan Ψ, cos Δ and sin Δ from the s and p reflection with the
// s-p cross term carried through incoherent layers. Δ = arg r_s - arg r_p with r_p(0°) = -r_s(0°).
#pragma once
#include <cstdint>

#include "layers/optics/grid_stack.h"

namespace layers::optics {

struct ellipse
{
    double tan_psi = 0;
    double cos_delta = 1;
    double sin_delta = 0;
};

/// Point i of an isotropic list (entries from the exit medium up).
ellipse stack_ellipse(const grid_stack& stack, double angle, std::int32_t i);
/// Point i of raw rows through the anisotropic calculation.
ellipse anisotropic_ellipse(const grid_stack& stack, double angle, std::int32_t i);

} // namespace layers::optics
