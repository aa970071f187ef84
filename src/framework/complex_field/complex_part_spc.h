// One part of a complex field written as an SPC file, for the exports and the drags to spectrum windows.
#pragma once
#include <string>

#include "framework/complex_field/complex_field_data.h"
#include "framework/spectrum/equidistant_grid.h"

namespace framework {

enum class complex_part { real, imaginary };

/// The grid and the values of one part, as a spectrum holds them.
equidistant_grid complex_part_grid(const complex_field_data& data, complex_part part);

/// Writes the part as a new-variant SPC file with one subfile, through a temporary file. The exponent
/// is chosen from the values as for spectra, so that parts of 32768 and more (the real part of a
/// metal's dielectric function) keep their values. False, the writer's message shown and nothing
/// written, when the values do not fit the format.
bool export_complex_part_spc(const std::string& file_name, const complex_field_data& data, complex_part part);

} // namespace framework
