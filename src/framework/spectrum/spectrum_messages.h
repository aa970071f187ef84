// The messages of the spectrum readers and writers, shared by the readers and their tests.
#pragma once
#include <string>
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
// Refusals of files that would otherwise be misread.
inline constexpr std::string_view equal_x_limits =
    "Error: the first and the last x of the file are equal; the spectrum has no extent!";
inline constexpr std::string_view jcamp_compressed =
    "Error: the data lines of the file are compressed (SQZ, DIF or DUP form); compressed forms are not "
    "read!";
/// A header label that the grid or the values need is not in the file.
inline std::string jcamp_label_missing(std::string_view label)
{
    return "Error: the file has no label " + std::string(label) + "; nothing is read!";
}
/// A header label that the grid or the values need holds no number (in the range of a 32-bit float).
inline std::string jcamp_label_no_number(std::string_view label)
{
    return "Error: the value of " + std::string(label) + " in the file is no number; nothing is read!";
}
inline constexpr std::string_view no_values_read = "Error: no value in the data of the file can be read!";
inline constexpr std::string_view not_a_regular_file =
    "Error: the name does not stand for a regular file (it is a folder, pipe or device); nothing is read!";

} // namespace framework::spectrum_messages
