// Exchange of a spectrum's x,y columns (or rows) with the workbook, starting at its current cell.
#pragma once
#include "framework/spectrum/equidistant_grid.h"
#include "framework/spectrum/import_ui.h"
#include "platform/spreadsheet.h"

namespace framework {

/// Counts the filled cells downwards from the current cell of the current sheet (x in its column, y in
/// the next) and puts the pairs onto the grid by the resampling of non-equidistant data. Fewer than 3
/// give "Warning: not enough data points!" and leave the grid; the current cell then stays at the
/// first empty cell below the start, else it ends below the pairs. Cells filled to the sheet's last
/// row are read to that row, where the current cell then stays. Returns whether the grid changed.
bool import_workbook(platform::spreadsheet& book, equidistant_grid& grid, import_ui& ui);
/// The same with x in the current row and y in the row below, counted to the right.
bool import_workbook_row(platform::spreadsheet& book, equidistant_grid& grid, import_ui& ui);

/// Writes x_i into the current cell and y_i beside it, row by row; the current cell ends below the
/// columns. Spectra that would run past the sheet's last row throw std::out_of_range before a cell
/// is written.
void export_workbook(platform::spreadsheet& book, const equidistant_grid& grid);
/// x_i in the current row and y_i below it, column by column; the current cell ends right of them.
void export_workbook_row(platform::spreadsheet& book, const equidistant_grid& grid);

} // namespace framework
