// The stream levels of the spectrum windows: the equidistant spectrum (limits, values, plot record,
// column formats, section end) and the formula spectrum's formula text after it.
#pragma once
#include <string>
#include <string_view>

#include "framework/plot/plot_parameters.h"
#include "framework/spectrum/equidistant_grid.h"
#include "framework/spectrum/text_format_writers.h"
#include "platform/config_stream.h"

namespace framework {

/// xmin, xmax, the n values, the 2380-byte plot record, the four column-format int16 and the section end:
/// 4 + 4 + 4 n + 2380 + 8 + 1 bytes, the same in every version.
void write_spectrum_level(platform::config_stream& stream, const grid_view& grid, const plot_parameters& plot,
                          const column_format& columns);

/// Reads that level for the grid's present count (set by the level before it). The whole level is checked
/// against the stream first: a stream too short for it throws platform::stream_error with nothing changed.
void read_spectrum_level(platform::config_stream& stream, equidistant_grid& grid, plot_parameters& plot,
                         column_format& columns);

/// The formula text: a 256-byte field (length byte and up to 255 characters) for versions below 1.62, a
/// chunked string from 1.62 on. No section end.
void write_formula_level(platform::config_stream& stream, std::string_view formula_text, float version);
std::string read_formula_level(platform::config_stream& stream, float version);

} // namespace framework
