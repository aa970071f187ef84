// The standard text format with two value columns (real and imaginary part), read and written by the
// complex field.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/complex_field/complex_field_data.h"

namespace framework {

/// Reads a standard file (`bytes` nullopt: the file could not be read): line 1 xmin, line 2 xmax,
/// line 3 n and the column count c, line 4 the comment, then n rows. With xmin different from xmax the
/// rows hold the values of an equidistant grid, otherwise x and the values, resampled onto n points.
/// With c > 2 the user is asked for the real and the imaginary column. n < 2, c < 2 or a count the
/// file cannot hold show "Incorrect data file!" (captioned `caption`) and change nothing; a token that is
/// no number stops the reading with "Input operation failed !" and the bad-data comment, keeping what
/// was read. The caller marks the window changed in every case.
void read_complex_standard(std::optional<std::span<const std::uint8_t>> bytes, complex_field_data& data,
                           std::string& comment, std::string_view caption);

/// The same on a file, with the hourglass cursor while it reads.
void import_complex_standard(const std::string& path, complex_field_data& data, std::string& comment,
                             std::string_view caption);

/// The file text: "0.0", "0.0", "n 2", the comment, then per point x (default real form), real and
/// imaginary part in their column formats, each followed by a blank; lines end with CR LF. The two
/// "0.0" lines mark the explicit-x form, so the file reads back through the resampling.
std::string complex_standard_text(const complex_field_data& data, std::string_view comment);

/// Writes the text through a temporary file (hourglass cursor); throws platform::stream_error.
void write_complex_standard(const std::string& path, const complex_field_data& data,
                            std::string_view comment);

} // namespace framework
