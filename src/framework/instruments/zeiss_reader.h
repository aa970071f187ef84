// Reading Zeiss files: a text header of "key=value" lines up to an "XYDATA" or "XDATA=" line, then
// float32 values (with TYP=4 first the x values, 10 bytes, then the y values).
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/spectrum/import_status.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework::instruments {

inline constexpr std::int32_t zeiss_import_format = 6;

/// import_zeiss: the grid and values and the axis texts from XUNITS and YUNITS; the unit stays. With
/// TYP=4 the (x, y) pairs are ordered and resampled onto NPOINT points between their smallest and
/// largest x; otherwise the y values lie on the grid FIRSTX .. LASTX (stored ascending). NPOINT of 1
/// or less is refused without a message; a header without NPOINT, FIRSTX or LASTX or without the data
/// line, or binary values the file does not hold (or that are no finite numbers), are refused with a
/// message. A refused file leaves the record unchanged.
import_status read_zeiss(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                         import_ui& ui);

} // namespace framework::instruments
