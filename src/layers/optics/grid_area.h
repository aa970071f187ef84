// The grid form on a work area of the caller's: the stack's prepared list is copied into the area on
// one thread, and the points are then computed on any thread, so that several areas of one stack run
// side by side.
#pragma once
#include <cstdint>

#include "layers/optics/stack_optics_handle.h"

namespace layers {
class Tlayer_controller;
}

namespace layers::optics {

/// Whether the prepared stack keeps no per-point state in its rows: the plain isotropic calculation,
/// every entry's ε read from a tabulated material, no rough interface. Only then can areas of it be
/// computed side by side.
bool computes_on_areas(const Tlayer_controller& stack);

/// Copies the stack's prepared list, as it stands now, into `area` for n points (n >= 1); with `atr`
/// the incidence medium is a medium of its own. Allocates nothing once the area has its storage.
void build_area(stack_optics_handle& area, const Tlayer_controller& stack, std::int32_t n, bool atr);

/// The grid form on a built area for the points of `request` (as many as the area was built for):
/// reads the materials' tables, writes the area and `out` only. Gives exactly what
/// Tlayer_controller::basic_multilayer_grid gives for these points.
void compute_on_area(stack_optics_handle& area, const grid_request& request, const rt_arrays& out);

} // namespace layers::optics
