// Number-to-text formatting for grids, reports and editors, and the locale's decimal separator.
#pragma once
#include <cstdint>
#include <string>

namespace framework {

/// The most decimals real_to_string writes; more are written as this many. The exact decimal expansion
/// of a double ends at most 1074 digits after the point (its smallest step is 2^-1074), that of a float
/// at 149: beyond this bound only zeros could follow, so no digit a value carries is lost, while a
/// decimals count from a file or a dialog cannot ask for gigabytes of text.
constexpr std::int32_t max_real_decimals = 1074;

/// Fixed notation with `decimals` digits after "." (none when 0), rounded half away from zero on the
/// value's exact decimal expansion; negative `decimals`, or a magnitude of 1e36 or more, give the
/// scientific form sign, d.ddd, "E", exponent sign, four exponent digits, with width - 8 significant
/// digits (2 to 18). Decimals above max_real_decimals count as max_real_decimals. Left-padded with
/// blanks to `width`, never cut; "." whatever the locale.
std::string real_to_string(float value, std::uint8_t width, std::int32_t decimals);

/// Decimal digits, "-" before negative values, left-padded with blanks to `width`, never cut.
std::string int_to_string(std::int32_t value, std::uint8_t width);

/// `x` written as the shortest general text (15 significant digits, the system's decimal separator:
/// platform::general_float_text), cut to its first `n` characters and read back. Throws std::invalid_argument
/// when the cut text is no number (a cut inside the exponent, or nothing left).
long double cut_number_text(std::int32_t n, long double x);

} // namespace framework
