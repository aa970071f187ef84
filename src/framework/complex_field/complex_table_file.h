// The x, real part, imaginary part text table of the complex field: one point per line.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "framework/complex_field/complex_field_data.h"

namespace framework {

/// Reads a table: each non-empty line (its first 255 characters, trimmed) is x, a separator, the real
/// part, a separator, the imaginary part; a separator is the first comma, else the first tab, else the
/// first blank. Faults are shown line by line; a line without an x takes no part in the data, a part that
/// does not convert is 0. The points are resampled onto n points (n = 0: one point per non-empty line)
/// between the smallest and largest x of the data. Fewer than 3 non-empty lines, or data that give no
/// grid, show "Warning: not enough data points!" and change nothing. The comment and the changed mark
/// are not touched.
void read_complex_table(std::span<const std::uint8_t> bytes, std::int32_t n, complex_field_data& data);

/// The same on a file, with the hourglass cursor; a file that cannot be read throws platform::stream_error.
void import_complex_table(const std::string& path, std::int32_t n, complex_field_data& data);

/// One line per point: x (xval), real and imaginary part in their column formats, each followed by a
/// blank, CR LF; no header.
std::string complex_table_text(const complex_field_data& data);

/// Writes the table through a temporary file (hourglass cursor); throws platform::stream_error.
void write_complex_table(const std::string& path, const complex_field_data& data);

} // namespace framework
