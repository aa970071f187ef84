// The readers of ellipsometry data files into the measured grid. Each takes a file's bytes (nullopt: the
// file could not be read), marks the record changed in every case, and on a damaged file gives its
// message and leaves the measured grid as it was. x values are taken in the spectrum's unit.
#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "framework/spectrum/import_ui.h"
#include "layers/ellipsometry_files/ellipsometry_record.h"

namespace layers {

using file_bytes = std::optional<std::span<const std::uint8_t>>;

/// import_standard: first x, last x, "n c", a comment line, then n rows of c values (equidistant from
/// the first to the last x) or, when both x are equal, n rows of x and c values, resampled. With c >= 3
/// the Psi and the Delta column are asked. n < 2, c < 2 or a count the file cannot hold: "Incorrect
/// data file!"; a number that cannot be read or an early end: "Input operation failed !".
void read_ellipsometry_standard(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui);

/// import_xy: every line a row of x, Psi and Delta (empty lines at the end are none), resampled. Fewer
/// than 2 rows: "Incorrect data file!"; a read error: "Input operation failed !".
void read_ellipsometry_xy(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui);

/// import_mm302: six header lines, then rows of x, Psi and Delta, resampled; the file's last line is not
/// read (lines - 7 rows). Files of 7 lines or fewer: "Incorrect data file!"; a read error: "Input
/// operation failed !".
void read_ellipsometry_mm302(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui);

/// import_sopra_ascii: four header lines read after their first ":" (point count, minimum x, maximum x,
/// angle of incidence), then per point a line of an ignored x, Psi and Delta, equidistant from the
/// minimum to the maximum. A count that is no integer, below 1 or beyond the lines of the file ends the
/// reading with its message; a header value or a point value that cannot be read keeps the old value,
/// with the field's message (once per file for the point values).
void read_ellipsometry_sopra(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui);

} // namespace layers
