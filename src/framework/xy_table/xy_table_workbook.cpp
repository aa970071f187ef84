/*
 * Fills a table from two neighbouring columns of a sheet, in four steps: check the cells, count
 * the rows, read the numbers, put them in ascending x. The table is ready for interpolation
 * afterwards, unlike one filled from a text file.
 */
#include "framework/xy_table/xy_table_workbook.h"

#include <algorithm>

#include "platform/desktop.h"
#include "platform/float32.h"

namespace framework {

void import_workbook(report_workbook& workbook, std::string_view sheet_name, int row, int column,
                     xy_table& table)
{
    // Both columns are checked before the sheet is selected, so a bad position changes neither the
    // current sheet nor the table.
    platform::check_cell(row, column);
    platform::check_cell(row, column + 1);
    workbook.select_sheet(sheet_name);
    platform::hourglass busy;
    auto& sheet = workbook.book().current();
    sheet.set_current(row, column);
    int m = 0;
    // The x column alone decides the count, and its first empty cell ends it even if filled cells
    // follow. The row limit is tested first, so that no cell below the sheet is asked for.
    while (row + m <= platform::spreadsheet_max_row && !sheet.text(row + m, column).empty())
        ++m;
    if (m < 3) {
        table.change_no_points(2);
        table.x_values() = {0, 1};
        table.y_values() = {0, 0};
        return;
    }
    // Read into local arrays, so an exception part of the way leaves the table unchanged.
    std::vector<float> x(static_cast<std::size_t>(m)), y(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        x[i] = platform::to_float32(sheet.number(row + i, column));
        y[i] = platform::to_float32(sheet.number(row + i, column + 1));
    }
    table.change_no_points(m);
    table.x_values() = std::move(x);
    table.y_values() = std::move(y);
    // Descending data such as 3, 2, 1 is turned round first, because the exchange sort would need
    // a pass for nearly every row. Pairs of equal x then end up in the reverse of their sheet
    // order.
    if (table.x_values().front() > table.x_values().back()) {
        std::reverse(table.x_values().begin(), table.x_values().end());
        std::reverse(table.y_values().begin(), table.y_values().end());
    }
    table.sort();
}

} // namespace framework
