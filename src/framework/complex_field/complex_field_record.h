// The complex field's level of the configuration stream, written after the generic field's level.
#pragma once
#include "framework/complex_field/complex_field_data.h"
#include "framework/complex_field/complex_field_plots.h"
#include "platform/config_stream.h"

namespace framework {

/// Bytes of the level for n points: xmin, xmax, n value pairs, two plot records, six column formats
/// and the section end.
constexpr std::size_t complex_field_level_size(std::size_t n)
{
    return 4 + 4 + 8 * n + 2 * plot_parameters::size + 6 * 4 + 1;
}

/// xmin, xmax, then re[i] and im[i] for each point, the real and the imaginary record, the six column
/// formats (x, re, im: size then decimals) and the section end (byte 1). The layout is the same in
/// every stream version.
void store_complex_field_level(platform::config_stream& stream, const complex_field_data& data,
                               const complex_field_plots& plots);

/// Reads the level back for the field's current number of points (which the generic field's level has
/// set). A stream too short for the whole level throws platform::stream_error before anything changes.
/// The backups of the records are not touched; the section end is read and not checked.
void load_complex_field_level(platform::config_stream& stream, complex_field_data& data,
                              complex_field_plots& plots);

} // namespace framework
