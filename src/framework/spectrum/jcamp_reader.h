// Reading JCAMP-DX files in the XYDATA form (X++(Y..Y)): the grid from ##FIRSTX, ##LASTX and ##NPOINTS,
// the ordinates of the data lines times ##YFACTOR. Files whose version label is "4.24" separate ordinates
// by blanks, tabs or signs; all others by "+" signs.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/spectrum/import_status.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework {

/// import_jcamp: sets xmin, xmax, the count and the values (a descending file is stored ascending) and
/// the axis texts from ##XUNITS and ##YUNITS; the unit, the comment and the changed mark stay. Ordinates
/// that do not convert and points that the data lines do not reach are 0. A count
/// below 2 or beyond what the file can hold gives "Number of data points incorrect !" and changes
/// nothing; an unreadable file gives "Input operation failed !". Refused with a message, the record
/// unchanged: equal first and last x, compressed data lines (SQZ, DIF, DUP), and data of which no
/// ordinate converts (a file without ##XYDATA included). Every refusal is `refused`.
import_status read_jcamp(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                         import_ui& ui);

} // namespace framework
