// The check of a spectral range read from a file before any object takes it.
#pragma once
#include <cstdint>
#include <string>

namespace framework {

/// Why a range read from a file cannot be the grid of a spectrum or material: a limit that is no
/// finite number, equal limits, fewer than 2 or more than max_range_points points, an unknown unit
/// code, or a wavelength limit (nm, micron) of 0 or below. Empty when the range can be used.
std::string range_fault(float xmin, float xmax, std::int32_t points, std::uint8_t unit);

/// Throws stream_error ("the file is damaged") unless both limits are finite numbers: a stored range
/// of NaN or infinity would fail every later computation.
void require_finite_range(float xmin, float xmax);

} // namespace framework
