// Writing the standard format (*.std, equidistant, one column) and the x-y format (*.xy), lines ending
// in CR LF, texts in the files' 8-bit code page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/spectrum/equidistant_grid.h"

namespace framework {

/// Widths and decimals of the text columns; negative decimals give scientific notation.
struct column_format
{
    std::int16_t x_column_size = 10;
    std::int16_t x_column_decimals = 5;
    std::int16_t y_column_size = 10;
    std::int16_t y_column_decimals = 5;
};

/// xmin and xmax in the 23-character scientific form (" 1.00000000000000E+0003"), "n 1", the comment,
/// then one y per line in the y column format.
std::string standard_format_text(const grid_view& grid, std::string_view comment,
                                 const column_format& format);

/// One line per point: x in the x column format, then y in the y column format, with at least one blank
/// between them (a y text wider than its column would otherwise run into x).
std::string xy_format_text(const grid_view& grid, const column_format& format);

/// The texts above written to a file through a temporary file; throws platform::stream_error.
void write_standard_format(const std::string& path, const grid_view& grid, std::string_view comment,
                           const column_format& format);
void write_xy_format(const std::string& path, const grid_view& grid, const column_format& format);

/// A number in the standard file's header form: blank or "-", d.dddddddddddddd, "E", sign, 4 digits.
std::string standard_header_number(float value);

} // namespace framework
