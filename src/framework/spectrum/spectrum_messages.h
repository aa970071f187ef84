// The messages of the spectrum readers and writers, shared by the readers and their tests.
#pragma once
#include <string_view>

namespace framework::spectrum_messages {

inline constexpr std::string_view count_incorrect = "Number of data points incorrect !";
inline constexpr std::string_view input_failed = "Input operation failed !";
inline constexpr std::string_view bad_data_comment = "!!!  Warning: bad data due to read error !!!";
inline constexpr std::string_view not_enough_points = "Warning: not enough data points!";
inline constexpr std::string_view no_xy_separator =
    "No separator between the x- and y-values has been identified!";
inline constexpr std::string_view no_column_separator =
    "No separator between data columns has been identified!";
inline constexpr std::string_view no_output = "Warning: no output to file!";

} // namespace framework::spectrum_messages
