// Splitting of request texts such as "n at 500 nm" or "thickness(layer(1))".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace framework {

/// The text before the last "("; empty when there is none.
std::string function_name_part(std::string_view request);

/// The text between the last "(" and the first ")" after it; empty when either is missing.
std::string function_argument_part(std::string_view request);

/// The n-th field of the text cut at every single blank (consecutive blanks give empty fields); n of 1
/// or less gives the first field, beyond the last field the result is empty.
std::string word_of(std::string_view text, std::int32_t n);

/// As word_of with "," as the separator.
std::string item_of(std::string_view text, std::int32_t n);

} // namespace framework
