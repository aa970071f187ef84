// The complex field's columns in a workbook: x, real part and imaginary part side by side, downwards
// from the current cell of the current sheet.
#pragma once
#include "framework/complex_field/complex_field_data.h"
#include "framework/workbook/report_workbook.h"

namespace framework {

/// Writes x (xval), the real and the imaginary part of each point into three neighbouring cells, one
/// row per point; the current cell ends below the last row, in the first column. Points that would run
/// past the sheet's last row or last column throw std::out_of_range before a cell is written.
void export_complex_workbook(const complex_field_data& data, report_workbook& workbook);

/// Reads rows downwards from the current cell while its text is not empty: x, then the real and the
/// imaginary part one and two columns to the right (as numbers; a cell that holds none counts 0),
/// resampled onto one point per row between the smallest and largest x. Fewer than 3 rows, or rows
/// that give no grid, show "Warning: not enough data points!" and change nothing. A column filled to
/// the sheet's last row is read to that row. The current cell ends below the last row read, or on the
/// sheet's last row.
void import_complex_workbook(report_workbook& workbook, complex_field_data& data);

} // namespace framework
