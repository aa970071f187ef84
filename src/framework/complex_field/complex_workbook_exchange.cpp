#include "framework/complex_field/complex_workbook_exchange.h"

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
    int rows = 0;
    while (!sheet.text(row0 + rows, col).empty())
        ++rows;
    sheet.set_current(row0 + rows, col);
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
