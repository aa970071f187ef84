// Reading numbers and tab-separated items from text lines of imports and the material database.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace framework {

inline constexpr std::size_t read_numbers_limit = 501;
inline constexpr std::size_t split_at_tabs_limit = 51;

/// Everything before the first "#"; `something_left` tells whether the result is not empty.
std::string cut_comment(std::string_view text, bool& something_left);

/// The text with every "," replaced by ".".
std::string comma_to_point(std::string_view text);

/// The numbers of a line separated by blanks or tabs, "#" starting a comment, "," read as ".". A text
/// that is no number, and every number beyond the 501st, shows "Not able to read line!" and is skipped.
/// Returns the count stored. The locale plays no part.
std::size_t read_numbers(std::string_view line, std::array<double, read_numbers_limit>& numbers);

/// The tab-separated items of a trimmed line, leading blanks and control characters of each item
/// removed (so consecutive tabs give no empty item). Returns the count; more than 51 items throw
/// std::out_of_range, for the caller's error handling.
std::size_t split_at_tabs(std::string_view line, std::array<std::string, split_at_tabs_limit>& items);

} // namespace framework
