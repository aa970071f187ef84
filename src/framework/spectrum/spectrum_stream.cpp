/*
 * Writes and reads the binary levels of the spectrum windows. The spectrum level has the same
 * layout in every version, whereas the formula level switches its string form by version. Writer
 * and reader must keep the same field order, as the stream carries no field names. Reading goes
 * through local copies that replace the caller's objects at the end.
 */
#include "framework/spectrum/spectrum_stream.h"

#include <vector>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/spectrum/stored_range.h"
#include "framework/text/stream_strings.h"

namespace framework {

namespace {
// Writer and reader both test against this version; changing it would make existing streams
// unreadable.
constexpr long double long_formula_version = 1.62L;
constexpr std::size_t old_formula_field = 256;
} // namespace

void write_spectrum_level(platform::config_stream& stream, const grid_view& grid, const plot_parameters& plot,
                          const column_format& columns)
{
    stream.write_float32(grid.xmin);
    stream.write_float32(grid.xmax);
    // The number of values is not written here, so it has to come from the level before.
    for (const float y : grid.y_values)
        stream.write_float32(y);
    const auto record = plot.to_bytes();
    stream.write_bytes(std::span<const std::uint8_t>(record));
    stream.write_int16(columns.x_column_size);
    stream.write_int16(columns.x_column_decimals);
    stream.write_int16(columns.y_column_size);
    stream.write_int16(columns.y_column_decimals);
    write_section_end(stream);
}

void read_spectrum_level(platform::config_stream& stream, equidistant_grid& grid, plot_parameters& plot,
                         column_format& columns)
{
    // The grid must already be sized, as its present length decides how many values are read.
    const std::size_t n = grid.y_values.size();
    // Checked before anything is allocated or changed; the count divides first so that no product overflows.
    const std::size_t fixed = 8 + plot_parameters::size + 8 + 1;
    // The first test keeps the unsigned subtraction from wrapping. With a plot record of 2380
    // bytes the fixed part is 2397, so 100 points need 2797 bytes.
    if (stream.remaining() < fixed || n > (stream.remaining() - fixed) / 4)
        throw platform::stream_error("Spectrum record longer than the stream");
    const float xmin = stream.read_float32();
    const float xmax = stream.read_float32();
    require_finite_range(xmin, xmax);
    std::vector<float> values(n);
    for (float& y : values)
        y = stream.read_float32();
    const std::vector<std::uint8_t> record = stream.read_bytes(plot_parameters::size);
    const plot_parameters read_plot = plot_parameters::from_bytes(
        std::span<const std::uint8_t, plot_parameters::size>(record.data(), record.size()));
    // Kept local like the values and the plot, because the section end can still fail.
    column_format read_columns;
    read_columns.x_column_size = stream.read_int16();
    read_columns.x_column_decimals = stream.read_int16();
    read_columns.y_column_size = stream.read_int16();
    read_columns.y_column_decimals = stream.read_int16();
    read_section_end(stream);
    // Everything has been read by now; an exception further up leaves grid, plot and columns as
    // they were.
    grid.xmin = xmin;
    grid.xmax = xmax;
    grid.y_values = std::move(values);
    plot = read_plot;
    columns = read_columns;
}

void write_formula_level(platform::config_stream& stream, std::string_view formula_text, float version)
{
    if (version_at_least(version, long_formula_version))
        write_long_string(formula_text, stream);
    else
        write_short_string(stream, formula_text, old_formula_field);
}

std::string read_formula_level(platform::config_stream& stream, float version)
{
    if (version_at_least(version, long_formula_version)) return read_long_string(stream);
    return read_short_string(stream, old_formula_field);
}

} // namespace framework
