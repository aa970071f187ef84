// Reading x-y text files (*.xy): one x,y pair per line, or rows of x and several value columns; the
// points are resampled onto an equidistant grid.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "framework/spectrum/import_status.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/resampling.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework {

/// One line of an x-y file as a point, or nullopt when it is none: the first 255 characters, leading
/// blanks and then no-break spaces removed, split at the first comma, else tab, else blank, else no-break
/// space; x is the text before it as it stands, y the text after it without surrounding blanks and
/// no-break spaces; both must convert completely (and fit a 32-bit float).
std::optional<xy_pair> parse_xy_line(std::string_view line);

/// import_xy: every line that is a point; fewer than 3 points (or no x range) give "Warning: not enough
/// data points!" and leave the record unchanged. `bytes` nullopt: an unreadable file, which has no points.
import_status read_xy_format(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                             import_ui& ui);

/// import_multi_xy: value column `column` (1-based, counted after x) of rows separated by a comma, else a
/// tab, else a blank. Rows whose x does not convert (empty lines among them) are no points; a row
/// without a separator after x is left out. Rows without a separator and rows with too few columns are
/// each reported once per file.
import_status read_multi_xy_format(std::optional<std::span<const std::uint8_t>> bytes, std::int32_t column,
                                   spectrum_record& record, import_ui& ui);

} // namespace framework
