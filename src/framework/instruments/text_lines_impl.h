// What the instrument text readers share: the lines of a file, number conversion, the report of
// lines that do not have the expected fields, and the resampling of the points that were read.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/instruments/text_format_readers.h"
#include "framework/spectrum/resampling.h"

namespace framework::instruments::detail {

/// The lines of the file (CR LF or LF); empty for an unreadable file.
std::vector<std::string_view> file_lines(file_bytes bytes);

/// The first 255 characters: a line as a short text holds them.
std::string_view short_text(std::string_view line);

std::string_view drop_leading_blanks(std::string_view t);
/// Removes blanks and control characters at both ends.
std::string_view trim_controls(std::string_view t);

/// The number of a text without surrounding blanks, when it converts completely and fits a float32.
std::optional<float> number(std::string_view text);

/// The position of the first of the separators, tried in order; npos when none occurs.
std::size_t first_separator(std::string_view t, std::string_view separators);

/// A point of a short-text line: leading blanks removed, x before the first of the separators (tried
/// in order) and y after it; nullopt when there is no separator or a number does not convert.
std::optional<xy_pair> separated_pair(std::string_view line, std::string_view separators);

/// The index of the line after the first line equal to `marker`, or nullopt.
std::optional<std::size_t> after_marker(const std::vector<std::string_view>& lines, std::string_view marker);

/// The lines that lack their fields, reported in one message when the file has been read: the first
/// such line with its point number, and how many more there were.
class bad_line_report
{
  public:
    void add(std::string_view text, std::size_t point);
    void show(import_ui& ui) const;

  private:
    std::string first_;
    std::size_t point_ = 0;
    std::size_t count_ = 0;
};

/// Resamples the points onto the record's grid when there are at least `minimum` (and their x span a
/// range), and sets the unit when given; otherwise "Warning: not enough data points!" and `refused`,
/// the record unchanged.
import_status take_points(std::vector<xy_pair> pairs, std::size_t minimum, std::optional<spectral_unit> unit,
                          spectrum_record& record, import_ui& ui);

} // namespace framework::instruments::detail
