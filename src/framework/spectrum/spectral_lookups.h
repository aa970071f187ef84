// Looking a spectrum up at a wavenumber and integrating it: the grid's positions converted between
// the spectrum's own unit and wavenumbers (1/cm).
#pragma once
#include <cstdint>

#include "framework/spectrum/equidistant_grid.h"
#include "framework/text/spectral_units.h"

namespace framework {

/// The spectrum at the wavenumber w (1/cm): value_at(x_from_wavenumber(unit, w)).
float interpol(const grid_view& grid, spectral_unit unit, float w);

/// The spectrum at the wavenumber w (1/cm), linear between points and the end values beyond both ends
/// (grid_clamped_value_at): what a figure of merit reads, so that no position outside the spectrum gives
/// a value the spectrum does not hold.
float clamped_interpol(const grid_view& grid, spectral_unit unit, float w);

/// Wavenumber (1/cm) of point i, converted with the constants of to_wavenumber (8065 and 0.02998).
float wavenumber_from_point(const grid_view& grid, spectral_unit unit, std::int32_t i);

/// Midpoint sum of the spectrum from x1 to x2, sampled through interpol: the step is a tenth of
/// range / n, kept between 1/10000 and 1/100 of the interval. 0 unless x1 < x2.
float integrated_area(const grid_view& grid, spectral_unit unit, float x1, float x2);

} // namespace framework
