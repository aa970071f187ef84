#include "framework/complex_field/complex_workbook_exchange.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_triples.h"
#include "framework/text/user_messages.h"
#include "platform/desktop.h"
#include "platform/float32.h"

namespace framework {

namespace {

// A cell's number as a stored value; numbers beyond the float range count as no number.
float cell_value(const platform::sheet& sheet, int row, int col)
{
    const double v = sheet.number(row, col);
    return platform::fits_float32(v) ? static_cast<float>(v) : 0.0f;
}

} // namespace

void export_complex_workbook(const complex_field_data& data, report_workbook& workbook)
{
    platform::sheet& sheet = workbook.book().current();
    const int col = sheet.col();
    int row = sheet.row();
    // The last row, its third column and the current cell below it must lie on the sheet.
    const std::int64_t below = std::int64_t{row} + data.no_points();
    if (below > platform::spreadsheet_max_row || col + 2 > platform::spreadsheet_max_col)
        throw std::out_of_range("The complex field does not fit on the sheet from row " +
                                std::to_string(row) + ", column " + std::to_string(col));
    for (std::int32_t i = 0; i < data.no_points(); ++i, ++row) {
        sheet.set_number(row, col, data.xval(i));
        sheet.set_number(row, col + 1, data.real_val(i));
        sheet.set_number(row, col + 2, data.imag_val(i));
        sheet.set_current(row + 1, col);
    }
}

void import_complex_workbook(report_workbook& workbook, complex_field_data& data)
{
    platform::hourglass busy;
    platform::sheet& sheet = workbook.book().current();
    const int row0 = sheet.row();
    const int col = sheet.col();
    // The column ends at its first empty cell or at the sheet's last row; the current cell cannot move
    // below that row.
    const int limit = platform::spreadsheet_max_row - row0 + 1;
    int rows = 0;
    while (rows < limit && !sheet.text(row0 + rows, col).empty())
        ++rows;
    const int below = std::min(row0 + rows, platform::spreadsheet_max_row);
    sheet.set_current(below, col);
    if (rows < 3) {
        message_box(complex_field_messages::not_enough_points);
        return;
    }
    std::vector<complex_triple> triples;
    triples.reserve(static_cast<std::size_t>(rows));
    for (int r = row0; r < row0 + rows; ++r)
        triples.push_back(
            {cell_value(sheet, r, col), cell_value(sheet, r, col + 1), cell_value(sheet, r, col + 2)});
    if (!resample_triples(std::move(triples), rows, data))
        message_box(complex_field_messages::not_enough_points);
}

} // namespace framework
