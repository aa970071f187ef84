// The one number parser for texts from files, streams and editors: "." is the decimal point whatever
// the locale; "inf", "nan", hexadecimal forms and trailing characters are refused.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// [sign] digits [. digits] [(e|E) [sign] digits], or [sign] . digits [...]; nothing else, no blanks.
std::optional<double> parse_double(std::string_view text);

/// [sign] digits, within the range of int64.
std::optional<std::int64_t> parse_int(std::string_view text);

/// The text without leading and trailing blanks, tabs, CR and LF.
std::string_view trim_blanks(std::string_view text);

} // namespace platform
