// Reading the standard format (*.std): xmin, xmax, "n ncol", a comment line, then n rows of values on an
// equidistant grid, or, when xmin equals xmax, n rows of x and values that are resampled onto a grid.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/spectrum/import_status.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework {

/// Reads a standard file (`bytes` nullopt: the file could not be read) into the record. `column`
/// (1-based) chooses the value column; without it a file of several columns asks which one. Marks the
/// record changed in every case; messages as the format's reader gives them. Of an explicit-x file only
/// the rows it holds up to the end or a read error are resampled. `refused` when no values were taken.
import_status read_standard_format(std::optional<std::span<const std::uint8_t>> bytes,
                                   std::optional<std::int32_t> column, spectrum_record& record,
                                   import_ui& ui);

} // namespace framework
