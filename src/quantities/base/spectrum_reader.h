// Reading a spectrum at a wavenumber: the values on an equidistant grid in the spectrum's own unit.
#pragma once
#include "framework/spectrum/generic_y_field.h"
#include "framework/spectrum/spectral_lookups.h"

namespace quantities {

/// What a quantity reads: values on a grid, looked up at wavenumbers (1/cm), linear between points and
/// clamped to the end values beyond both ends. Unlike the general lookup it never extrapolates before
/// the first point, so a spectrum that starts inside a weighting table reads its first value there.
struct spectrum_reader
{
    framework::grid_view grid;
    framework::spectral_unit unit = framework::spectral_unit{};

    static spectrum_reader of(const framework::Tgeneric_y_field& field)
    {
        return {field.view(), field.spectral_unit};
    }
    float operator()(float wavenumber) const { return framework::clamped_interpol(grid, unit, wavenumber); }
};

} // namespace quantities
