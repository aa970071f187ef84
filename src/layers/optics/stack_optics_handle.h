// What a layer stack holds for its optics: the reused grid storage, and the request of the grid form.
#pragma once
#include <cstdint>
#include <memory>

#include "layers/optics/grid_stack.h"

namespace layers::optics {

class stack_optics_state;
struct stack_optics_state_deleter
{
    void operator()(stack_optics_state* state) const;
};
/// Created at the first calculation; its storage grows to the largest list and is then reused.
using stack_optics_handle = std::unique_ptr<stack_optics_state, stack_optics_state_deleter>;

/// A spectrum's grid at one angle: points first..last-1 of `wavenumbers` (1/cm).
struct grid_request
{
    const float* wavenumbers = nullptr;
    std::int32_t first = 0;
    std::int32_t last = 0;
    float angle = 0;                         ///< degrees, in the incidence medium
    std::uint8_t polarization_code = 2;      ///< 0 s, 1 p, 2 both (the arrays of both are filled)
    const float* incidence_eps_re = nullptr; ///< ATR: the incidence medium's ε per grid point, or none
    const float* incidence_eps_im = nullptr;
};

} // namespace layers::optics
