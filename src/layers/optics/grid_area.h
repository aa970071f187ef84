// The grid form on a work area of the caller's: an area is built from a prepared list that stays as it
// is meanwhile (a copy of the stack's, taken when the stack was prepared), and its points are then
// computed, both on any thread, so that several areas of one stack run side by side.
#pragma once
#include <cstdint>

#include "layers/optics/stack_optics_handle.h"
#include "layers/stack/prepared_layer.h"

namespace layers {
class Tlayer_controller;
}

namespace layers::optics {

/// Whether the prepared stack keeps no per-point state in its rows: the plain isotropic calculation,
/// every entry's ε read from a tabulated material, no rough interface. Only then can areas of it be
/// computed side by side.
bool computes_on_areas(const Tlayer_controller& stack);

/// Brings a prepared list of a stack that computes_on_areas into `area` for n points (n >= 1); with
/// `atr` the incidence medium is a medium of its own. Reads the list and its rows only: areas of one
/// list are built side by side. `inputs`: what list_inputs::refresh gave for the list since its rows
/// last changed, or 0; an area built for it is kept without reading the rows. Allocates nothing once
/// the area has its storage.
void build_area(stack_optics_handle& area, const prepared_layer_list& list, std::int32_t n, bool atr,
                std::uint64_t inputs = 0);

/// The grid form on a built area for the points of `request` (as many as the area was built for):
/// reads the materials' tables, writes the area and `out` only. Gives exactly what
/// Tlayer_controller::basic_multilayer_grid gives for these points.
void compute_on_area(stack_optics_handle& area, const grid_request& request, const rt_arrays& out);

} // namespace layers::optics
