// The spectral-unit vocabulary: codes, names and conversion of a unit's values to wavenumbers (1/cm).
#pragma once
#include <cstdint>
#include <string_view>

namespace framework {

/// One byte in files: 0 wavenumber, 1 nm, 2 eV, 3 micron, 4 THz, 5 no unit.
using spectral_unit = std::uint8_t;

namespace spectral_units {
inline constexpr spectral_unit wavenumber = 0;
inline constexpr spectral_unit nanometre = 1;
inline constexpr spectral_unit electronvolt = 2;
inline constexpr spectral_unit micron = 3;
inline constexpr spectral_unit terahertz = 4;
inline constexpr spectral_unit none = 5;
} // namespace spectral_units

/// "1/cm" or "cm^-1^" 0, "nm" 1, "eV" 2, "micron" or "|m|m" 3, "THz" 4, any other text 5 (exact, case
/// matters).
spectral_unit spectral_unit_code(std::string_view text);

/// "1/cm", "nm", "eV", "micron", "THz"; empty for 5.
std::string_view spectral_unit_name(spectral_unit unit);

/// "Wavenumber", "Wavelength" (nm and micron), "Energy", "Frequency"; empty for 5.
std::string_view spectral_quantity_name(spectral_unit unit);

/// x in the unit as a wavenumber: 1e7/x, x*8065, 1e4/x, x/0.02998; unchanged for 0 and 5. A zero
/// wavelength or a result beyond the float range throws platform::computation_error.
float to_wavenumber(spectral_unit unit, float x);

/// A wavenumber w (1/cm) in the unit: 1e7/w (nm), w/8065.452 (eV), 1e4/w (micron), w*0.02997925 (THz),
/// w itself for 1/cm and no unit. A zero wavelength or a result beyond the float range throws
/// platform::computation_error.
float x_from_wavenumber(spectral_unit unit, float w);

/// As to_wavenumber with the constants 8065.452 and 0.02997925; wavelengths of 1e-10 or less give 1e10.
float to_wavenumber_safe(spectral_unit unit, float x);

/// The argument parser of requests "<quantity> at <number> <unit>": converts the number text ("."
/// decimal point, optional exponent) in the unit to a wavenumber. On failure it shows the number or
/// the unit message and returns false; a wavelength of 0 or below counts as a faulty number.
bool wavenumber_from_text(std::string_view number_text, std::string_view unit_text, float& wavenumber);

} // namespace framework
