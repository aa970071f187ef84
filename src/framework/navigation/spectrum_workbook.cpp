#include "framework/navigation/spectrum_workbook.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/spectrum/resampling.h"
#include "framework/spectrum/spectrum_messages.h"
#include "platform/desktop.h"
#include "platform/float32.h"

namespace framework {
namespace {

/// The direction in which a spectrum runs through the sheet: `along` from point to point, `across`
/// from x to y.
struct layout
{
    int along_row, along_col, across_row, across_col;
};
constexpr layout downwards{1, 0, 0, 1};
constexpr layout rightwards{0, 1, 1, 0};

bool import_pairs(platform::spreadsheet& book, equidistant_grid& grid, import_ui& ui, layout l)
{
    platform::hourglass busy;
    auto& sheet = book.current();
    const int r0 = sheet.row(), c0 = sheet.col();
    // The cells run to the first empty one or to the sheet's edge, the edge's cell included; the current
    // cell cannot move beyond the edge.
    const int limit =
        l.along_row ? platform::spreadsheet_max_row - r0 + 1 : platform::spreadsheet_max_col - c0 + 1;
    int m = 0;
    while (m < limit && !sheet.text(r0 + m * l.along_row, c0 + m * l.along_col).empty())
        ++m;
    const int past = std::min(m, limit - 1);
    sheet.set_current(r0 + past * l.along_row, c0 + past * l.along_col);
    if (m < 3) {
        ui.message(spectrum_messages::not_enough_points);
        return false;
    }
    std::vector<xy_pair> pairs(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        const int r = r0 + i * l.along_row, c = c0 + i * l.along_col;
        pairs[i].x = platform::to_float32(sheet.number(r, c));
        pairs[i].y = platform::to_float32(sheet.number(r + l.across_row, c + l.across_col));
    }
    return resample_onto_grid(std::move(pairs), grid);
}

void export_pairs(platform::spreadsheet& book, const equidistant_grid& grid, layout l)
{
    auto& sheet = book.current();
    const int r0 = sheet.row(), c0 = sheet.col(), n = grid.no_points();
    // The last pair and the current cell after it must lie on the sheet (counted wide: n may be large).
    const std::int64_t last_row = std::int64_t{r0} + std::int64_t{n} * l.along_row + l.across_row;
    const std::int64_t last_col = std::int64_t{c0} + std::int64_t{n} * l.along_col + l.across_col;
    if (last_row > platform::spreadsheet_max_row || last_col > platform::spreadsheet_max_col)
        throw std::out_of_range("The spectrum does not fit on the sheet from row " + std::to_string(r0) +
                                ", column " + std::to_string(c0));
    for (int i = 0; i < n; ++i) {
        const int r = r0 + i * l.along_row, c = c0 + i * l.along_col;
        sheet.set_number(r, c, grid.xval(i));
        sheet.set_number(r + l.across_row, c + l.across_col, grid.yval(i));
    }
    sheet.set_current(r0 + n * l.along_row, c0 + n * l.along_col);
}

} // namespace

bool import_workbook(platform::spreadsheet& book, equidistant_grid& grid, import_ui& ui)
{
    return import_pairs(book, grid, ui, downwards);
}

bool import_workbook_row(platform::spreadsheet& book, equidistant_grid& grid, import_ui& ui)
{
    return import_pairs(book, grid, ui, rightwards);
}

void export_workbook(platform::spreadsheet& book, const equidistant_grid& grid)
{
    export_pairs(book, grid, downwards);
}

void export_workbook_row(platform::spreadsheet& book, const equidistant_grid& grid)
{
    export_pairs(book, grid, rightwards);
}

} // namespace framework
