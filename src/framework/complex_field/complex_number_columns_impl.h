// Number texts of the complex field's text exports: the fixed columns and the default real form.
#pragma once
#include <cstdint>
#include <string>

namespace framework::complex_field_detail {

/// The default real form of the platform's text output, 23 characters: a blank or "-", one digit, ".",
/// 14 digits, "E", the exponent's sign and four exponent digits; rounded half away from zero.
std::string default_real_text(long double value);

/// A column of a text export: with decimals of 0 or more the value in fixed notation, right-aligned in
/// `size` characters and never cut; with negative decimals the default real form whatever the size.
std::string column_text(float value, std::int32_t size, std::int32_t decimals);

} // namespace framework::complex_field_detail
