/*
 * Exchanges curves with a sheet, addressing all cells from the current cell as it was on entry.
 * Import counts the rows, converts them into a local vector and only then touches the record, so a
 * failing conversion leaves it whole. Export checks the sheet's edges before its first write.
 */
#include "layers/ellipsometry_files/ellipsometry_workbook.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/spectrum/spectrum_messages.h"
#include "layers/ellipsometry_files/ellipsometry_resampling.h"
#include "platform/float32.h"

namespace layers {

bool import_ellipsometry_workbook(platform::sheet& sheet, ellipsometry_record& record,
                                  framework::import_ui& ui)
{
    const int r0 = sheet.row(), c0 = sheet.col();
    int rows = 0;
    // The row limit is tested first, so no cell below the last row is asked for. Only the x column
    // ends the block: from row 2 with x in rows 2 to 5 and row 6 empty, rows becomes 4.
    while (r0 + rows <= sheet.last_row() && !sheet.text(r0 + rows, c0).empty())
        ++rows;
    if (rows < 3) {
        ui.message(framework::spectrum_messages::not_enough_points);
        return false;
    }
    std::vector<ellipsometry_row> read(static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        auto& row = read[std::size_t(k)];
        row.x = platform::to_float32(sheet.number(r0 + k, c0));
        row.psi = platform::to_float32(sheet.number(r0 + k, c0 + 1));
        row.delta = platform::to_float32(sheet.number(r0 + k, c0 + 2));
    }
    record.change_no_exp_points(rows);
    ellipsometry_resampling(std::move(read), record);
    // Set only after a successful read, while the text file readers set the mark on entry.
    record.changed = true;
    sheet.set_current(r0, c0);
    return true;
}

void export_ellipsometry_workbook(platform::sheet& sheet, float xmin, float xmax,
                                  const std::vector<float>& first, const std::vector<float>& second)
{
    const int r0 = sheet.row(), c0 = sheet.col();
    // Curves of unequal length are written up to the shorter one, so both indexes below stay in
    // range.
    const std::size_t n = std::min(first.size(), second.size());
    // The last row and the third column must lie on the sheet (counted wide: n may be large); nothing
    // is written otherwise.
    if (std::int64_t{r0} - 1 + std::int64_t(n) > platform::spreadsheet_max_row ||
        c0 + 2 > platform::spreadsheet_max_col)
        throw std::out_of_range("The spectrum does not fit on the sheet from row " + std::to_string(r0) +
                                ", column " + std::to_string(c0));
    for (std::size_t k = 0; k < n; ++k) {
        // A single point has no step and would divide by zero, so it takes xmin. From 500 to 600
        // with n = 3 the rows get 500, 550 and 600.
        const float x = n > 1 ? xmin + (xmax - xmin) * float(k) / float(n - 1) : xmin;
        const int r = r0 + int(k);
        sheet.set_number(r, c0, x);
        sheet.set_number(r, c0 + 1, first[k]);
        sheet.set_number(r, c0 + 2, second[k]);
    }
    sheet.set_current(r0, c0);
}

} // namespace layers
