// The messages of the complex field's imports and exports, shared with their tests.
#pragma once
#include <string_view>

namespace framework::complex_field_messages {

inline constexpr std::string_view incorrect_file = "Incorrect data file!";
inline constexpr std::string_view input_failed = "Input operation failed !";
inline constexpr std::string_view bad_data_comment = "!!!  Warning: bad data due to read error !!!";
inline constexpr std::string_view not_enough_points = "Warning: not enough data points!";
inline constexpr std::string_view no_x_separator =
    "No separator between the x- and the real value has been identified!";
inline constexpr std::string_view no_im_separator =
    "No separator between real and imaginary value has been identified!";
inline constexpr std::string_view no_output = "Warning: no output to file!";
inline constexpr std::string_view column_caption = "Import from standard format";

} // namespace framework::complex_field_messages
