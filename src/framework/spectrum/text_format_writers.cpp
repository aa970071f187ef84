/*
 * Turns an equidistant grid into one of two text layouts and puts it on disk. Each layout is built
 * whole as a string first, so the same text can be had without a file, and the write functions
 * only hand that string to one atomic file write. Values go through a helper that limits the
 * column width, while the two limits of the standard layout use a fixed scientific form that
 * ignores the caller's format.
 */
#include "framework/spectrum/text_format_writers.h"

#include <algorithm>
#include <span>

#include "framework/text/number_text.h"
#include "platform/config_stream.h"
#include "platform/text_codec.h"

namespace framework {

namespace {

constexpr std::string_view line_end = "\r\n";

std::string column_text(float value, std::int16_t size, std::int16_t decimals)
{
    // The width parameter is 8 bits wide, so the size is limited before the cast: unlimited, 300
    // would wrap to 44 and -1 to 255.
    const auto width = static_cast<std::uint8_t>(std::clamp<std::int16_t>(size, 0, 255));
    return real_to_string(value, width, decimals);
}

void write_text(const std::string& path, const std::string& text)
{
    platform::write_file_atomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace

std::string standard_header_number(float value)
{
    // 15 significant digits in 23 characters: the sign place, d.14 digits, E, sign, 4 digits.
    return real_to_string(value, 23, -1);
}

std::string standard_format_text(const grid_view& grid, std::string_view comment, const column_format& format)
{
    std::string out;
    out += standard_header_number(grid.xmin);
    out += line_end;
    out += standard_header_number(grid.xmax);
    out += line_end;
    out += std::to_string(grid.no_points()) + " 1";
    out += line_end;
    out += platform::utf8_to_cp1252(comment);
    out += line_end;
    for (const float y : grid.y_values) {
        out += column_text(y, format.y_column_size, format.y_column_decimals);
        out += line_end;
    }
    return out;
}

std::string xy_format_text(const grid_view& grid, const column_format& format)
{
    std::string out;
    for (std::int32_t i = 0; i < grid.no_points(); ++i) {
        out += column_text(grid_xval(grid, i), format.x_column_size, format.x_column_decimals);
        const std::string y = column_text(grid.y_values[static_cast<std::size_t>(i)], format.y_column_size,
                                          format.y_column_decimals);
        // A number that fills or exceeds its column has no leading blank, and x and y would become
        // one number. With size 10 and 5 decimals, 12345.5 gives the 11 characters "12345.50000"
        // and gets a blank; "  12.50000" already brings its own.
        if (y.empty() || y.front() != ' ') out += ' ';
        out += y;
        out += line_end;
    }
    return out;
}

void write_standard_format(const std::string& path, const grid_view& grid, std::string_view comment,
                           const column_format& format)
{
    write_text(path, standard_format_text(grid, comment, format));
}

void write_xy_format(const std::string& path, const grid_view& grid, const column_format& format)
{
    write_text(path, xy_format_text(grid, format));
}

} // namespace framework
