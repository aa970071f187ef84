// The readers of instrument and customer text formats. Each reads the lines of a file (CR LF or LF),
// takes the points of the lines that parse, and resamples them onto an equidistant grid: descending
// data are reversed, the pairs sorted by x, and n points (n = the number of points read) laid from the
// smallest to the largest x. A file that gives too few points shows "Warning: not enough data
// points!"; a refused file leaves the record unchanged.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/spectrum/import_status.h"
#include "framework/spectrum/import_ui.h"
#include "framework/spectrum/spectrum_record.h"

namespace framework::instruments {

using file_bytes = std::optional<std::span<const std::uint8_t>>;

inline constexpr std::int32_t customer_1_import_format = 8;
inline constexpr std::int32_t pe_ascii_import_format = 9;
inline constexpr std::int32_t nanospec_import_format = 10;
inline constexpr std::int32_t customer_2_import_format = 11;
inline constexpr std::int32_t customer_3_import_format = 12;
inline constexpr std::int32_t nanocalc_import_format = 13;
inline constexpr std::int32_t ultrascan_import_format = 14;

/// import_pe_ascii: the lines after the line "#DATA", x and y split at the first comma, else tab,
/// else blank; at least 3 points. Without "#DATA" nothing changes and nothing is shown. Unit unchanged.
import_status read_pe_ascii(file_bytes bytes, spectrum_record& record, import_ui& ui);

/// import_nanospec: the lines after 2 header lines, of single-blank-separated fields; x is field 2,
/// y the rest after field 3; at least 3 points; unit nm. Lines without their fields are reported in
/// one message (the first such line and the count of the others).
import_status read_nanospec(file_bytes bytes, spectrum_record& record, import_ui& ui);

/// import_nanocalc: the lines after the line "[data]", x before the first comma and y after it; at
/// least 3 points; unit nm. Lines without a comma are reported as NanoSpec's are.
import_status read_nanocalc(file_bytes bytes, spectrum_record& record, import_ui& ui);

/// import_ultrascan: the wavelength columns are the title fields "<number> nm"; the values of one
/// data line, from the first wavelength column on, become the spectrum (unit nm, at least 3 points).
/// `row` >= 1 reads that data line; otherwise the user chooses one in a list of the lines' first four
/// fields, and Cancel leaves the record unchanged.
import_status read_ultrascan(file_bytes bytes, std::int32_t row, spectrum_record& record, import_ui& ui);

/// import_special_1: the lines after 15 header lines, x and y split at the first comma, else blank,
/// else tab; at least 2 points; unit unchanged.
import_status read_special_1(file_bytes bytes, spectrum_record& record, import_ui& ui);

/// import_special_2: after the "FILE" line the numbers a, b, (unused), n; after the "INTENSITY" line n
/// values, one a line, on n points from a to b nm. Missing marker lines give "Unexpected file
/// structure"; a count below 2, equal limits or fewer value lines than n are refused.
import_status read_special_2(file_bytes bytes, spectrum_record& record, import_ui& ui);

/// import_special_3: after the "Lambda" line and one more, lines of six numbers: x the first, y the
/// sixth; at least 2 points; unit unchanged. A missing "Lambda" line gives "Unexpected file structure".
import_status read_special_3(file_bytes bytes, spectrum_record& record, import_ui& ui);

} // namespace framework::instruments
