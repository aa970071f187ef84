// The messages of the instrument readers, shared by the readers and their tests.
#pragma once
#include <string_view>

namespace framework::instrument_messages {

// Shown for two cases: when no pair of status and data blocks is found, and when the status
// block's parameters cannot be used.
inline constexpr std::string_view opus_no_valid_data = "This OPUS-File contains no valid data!";
inline constexpr std::string_view opus_old_structure =
    "This OPUS-File has an old structure - at the moment not readable !";
// The leading blank is part of the text. It is shown for every past_end caught in read_opus, which
// includes a scaled value that does not fit a float32.
inline constexpr std::string_view opus_unknown_error = " An unknown error during reading the OPUS-File occured";
inline constexpr std::string_view zeiss_refused = "Error: the file is no readable Zeiss file!";
inline constexpr std::string_view unreadable_file = "Error: the file cannot be read!";
inline constexpr std::string_view not_enough_points = "Warning: not enough data points!";
inline constexpr std::string_view format_differs =
    "The file format is different from the expected one. Please report this problem.";
// Ends in a blank because the text of the first bad line is appended directly.
inline constexpr std::string_view problem_string = "The following string caused the problem: ";
// The point number follows the closing blank.
inline constexpr std::string_view data_point = "Data point ";
inline constexpr std::string_view unexpected_structure =
    "Unexpected file structure! Please report this problem.";
// Starts with a blank because a count stands before it, as in "3 further lines of this kind were
// not read."
inline constexpr std::string_view bad_lines_after = " further lines of this kind were not read.";
inline constexpr std::string_view bad_counts = "Error: the number of data points in the file is not valid!";
inline constexpr std::string_view ultrascan_caption = "HunterLab UltraScan data import";
inline constexpr std::string_view ultrascan_prompt =
    "Select the spectrum to be imported from the list below and press OK:";
inline constexpr std::string_view pe_ascii_no_data =
    "Error: no line #DATA in the file; it is no Perkin-Elmer ASCII file!";
inline constexpr std::string_view no_such_row = "Error: the file has no data line of that number!";

} // namespace framework::instrument_messages
