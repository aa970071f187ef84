// The collector's exchange with the workbook: one spectrum from a column (or row) pair, the six block
// layouts, and the exports of all spectra on the collector's grid with their parameters.
#include <string>
#include <vector>

#include "framework/collector/collector_main.h"
#include "framework/spectrum/resampling.h"
#include "framework/spectrum/spectrum_messages.h"
#include "framework/text/user_messages.h"
#include "framework/workbook/report_window.h"
#include "platform/desktop.h"
#include "platform/float32.h"
#include "platform/spreadsheet.h"

namespace framework {

namespace {

/// How a spectrum lies on the sheet: its points run `down` or to the right from the start cell, its
/// values lie `offset` columns to the right (or rows below) of the x values.
struct sheet_pairs
{
    bool down = true;
    int offset = 1;
    bool read_unit = true;
};

/// The cell `i` places along a line from (r0, c0), and `across` places beside it.
struct sheet_walk
{
    int r0, c0;
    bool down;
    int row(int i, int across = 0) const { return down ? r0 + i : r0 + across; }
    int col(int i, int across = 0) const { return down ? c0 + across : c0 + i; }
    bool on_sheet(int i, int across = 0) const
    {
        return row(i, across) >= 1 && row(i, across) <= platform::spreadsheet_max_row && col(i, across) >= 1 &&
               col(i, across) <= platform::spreadsheet_max_col;
    }
};

/// Filled cells from the start along the line, up to the first empty one.
int count_filled(const platform::sheet& sheet, const sheet_walk& walk)
{
    int m = 0;
    while (walk.on_sheet(m) && !sheet.text(walk.row(m), walk.col(m)).empty())
        ++m;
    return m;
}

bool is_number(const platform::sheet& sheet, const sheet_walk& walk, int i, int across)
{
    return walk.on_sheet(i, across) &&
           sheet.at(walk.row(i), walk.col(i, across)).type == platform::cell::kind::number;
}

/// Reads the pairs at the workbook's current cell onto `grid`; the unit text one cell beyond the last x
/// when asked for. False after the message when the cells hold no spectrum.
bool read_sheet_pairs(const sheet_pairs& how, equidistant_grid& grid, std::string* unit_text)
{
    if (!report_window) return false;
    platform::hourglass busy;
    platform::sheet& sheet = report_window->book().current();
    const sheet_walk walk{sheet.row(), sheet.col(), how.down};
    const int m = count_filled(sheet, walk);
    if (walk.on_sheet(m)) sheet.set_current(walk.row(m), walk.col(m));
    if (m < 3) {
        message_box(spectrum_messages::not_enough_points);
        return false;
    }
    std::vector<xy_pair> pairs(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        // A text or an empty cell inside the block is no value: the spectrum is not read.
        if (!is_number(sheet, walk, i, 0) || !is_number(sheet, walk, i, how.offset) ||
            !platform::fits_float32(sheet.number(walk.row(i), walk.col(i))) ||
            !platform::fits_float32(sheet.number(walk.row(i, how.offset), walk.col(i, how.offset)))) {
            message_box(collector_workbook_error);
            return false;
        }
        pairs[static_cast<std::size_t>(i)] = {static_cast<float>(sheet.number(walk.row(i), walk.col(i))),
                                              static_cast<float>(sheet.number(walk.row(i, how.offset),
                                                                              walk.col(i, how.offset)))};
    }
    equidistant_grid read;
    if (!resample_onto_grid(std::move(pairs), read)) { // every x the same: no grid
        message_box(collector_workbook_error);
        return false;
    }
    grid = std::move(read);
    if (unit_text) *unit_text = walk.on_sheet(m + 1) ? sheet.text(walk.row(m + 1), walk.col(m + 1)) : "";
    return true;
}

std::string numbered(const char* word, int k)
{
    return std::string(word) + " " + std::to_string(k);
}

} // namespace

// One spectrum.

namespace {
bool read_into(Tcollector_main& w, const sheet_pairs& how)
{
    equidistant_grid grid;
    std::string unit;
    if (!read_sheet_pairs(how, grid, how.read_unit ? &unit : nullptr)) return false;
    w.xmin = grid.xmin;
    w.xmax = grid.xmax;
    w.change_no_points(grid.no_points());
    w.y_values = std::move(grid.y_values);
    if (how.read_unit) {
        w.spectral_unit = spectral_unit_code(unit);
        w.set_spectrum_axis();
    }
    return true;
}
} // namespace

bool Tcollector_main::import_workbook_from_col(std::int32_t d)
{
    return read_into(*this, {true, d, true});
}

bool Tcollector_main::import_workbook_from_row(std::int32_t d)
{
    return read_into(*this, {false, d, true});
}

bool Tcollector_main::read_workbook_spectrum()
{
    return !read_into(*this, {true, 1, false});
}

bool Tcollector_main::read_workbook_spectrum_row()
{
    return !read_into(*this, {false, 1, false});
}

// The layouts.

template <typename Read, typename Add> void Tcollector_main::import_layout(int count, Read read, Add add)
{
    if (!report_window) return;
    platform::sheet& sheet = report_window->book().current();
    const int r0 = sheet.row(), c0 = sheet.col();
    for (int k = 1; k <= count; ++k) {
        // A spectrum that could not be read adds no record.
        if (read(sheet, r0, c0, k)) add(k, r0, c0);
        sheet.set_current(r0, c0);
    }
    report_window->refresh_grid();
}

void Tcollector_main::Import2Click()
{
    if (!read_workbook_spectrum()) copy_to_new_object("Workbook");
    if (report_window) report_window->refresh_grid();
    full_redraw();
}

void Tcollector_main::Importxyfromlefttoright1Click()
{
    if (!read_workbook_spectrum_row()) copy_to_new_object("Workbook");
    if (report_window) report_window->refresh_grid();
    full_redraw();
}

void Tcollector_main::Importxy1y21Click()
{
    if (!report_window) return;
    const platform::sheet& sheet = report_window->book().current();
    const int columns = count_filled(sheet, {sheet.row(), sheet.col(), false});
    import_layout(
        columns - 1,
        [this](platform::sheet&, int, int, int k) { return import_workbook_from_col(k); },
        [this](int k, int, int) { copy_to_new_object(numbered("Column", k)); });
    full_redraw();
}

void Tcollector_main::Importxy1y2fromlefttoright1Click()
{
    if (!report_window) return;
    const platform::sheet& sheet = report_window->book().current();
    const int rows = count_filled(sheet, {sheet.row(), sheet.col(), true});
    import_layout(
        rows - 1, [this](platform::sheet&, int, int, int k) { return import_workbook_from_row(k); },
        [this](int k, int, int) { copy_to_new_object(numbered("Row", k)); });
    full_redraw();
}

void Tcollector_main::Importp1p2xy1y21Click()
{
    if (!report_window) return;
    const platform::sheet& sheet = report_window->book().current();
    // The parameters stand right of the start cell, which is not read.
    const int columns = sheet.col() < platform::spreadsheet_max_col
                            ? count_filled(sheet, {sheet.row(), sheet.col() + 1, false})
                            : 0;
    if (sheet.row() >= platform::spreadsheet_max_row) return;
    import_layout(
        columns,
        [this](platform::sheet& s, int r0, int c0, int k) {
            s.set_current(r0 + 1, c0);
            return import_workbook_from_col(k);
        },
        [this, &sheet](int k, int r0, int c0) { copy_to_new_object_3(numbered("Column", k), sheet.text(r0, c0 + k)); });
    spectra_list->Sort1Click();
    legend.mode = 2;
    full_redraw();
}

void Tcollector_main::Importp1p2xy1y2fromlefttoright1Click()
{
    if (!report_window) return;
    const platform::sheet& sheet = report_window->book().current();
    const int rows = sheet.row() < platform::spreadsheet_max_row
                         ? count_filled(sheet, {sheet.row() + 1, sheet.col(), true})
                         : 0;
    if (sheet.col() >= platform::spreadsheet_max_col) return;
    import_layout(
        rows,
        [this](platform::sheet& s, int r0, int c0, int k) {
            s.set_current(r0, c0 + 1);
            return import_workbook_from_row(k);
        },
        [this, &sheet](int k, int r0, int c0) { copy_to_new_object_3(numbered("Row", k), sheet.text(r0 + k, c0)); });
    spectra_list->Sort1Click();
    legend.mode = 1;
    full_redraw();
}

// The exports.

namespace {
void export_all(Tcollector_main& w, bool down)
{
    if (!report_window) return;
    platform::sheet& sheet = report_window->book().current();
    const sheet_walk walk{sheet.row(), sheet.col(), down};
    const int n = w.no_points, count = w.spectra_list->item_count();
    // The last x and the last spectrum's last value must lie on the sheet before a cell is written.
    platform::check_cell(walk.row(n, count), walk.col(n, count));
    const auto x_of = [&](int i) {
        return n > 1 ? w.xmin + (static_cast<double>(w.xmax) - w.xmin) / (n - 1) * i : w.xmin;
    };
    for (int i = 0; i < n; ++i)
        sheet.set_number(walk.row(i + 1), walk.col(i + 1), x_of(i));
    for (int k = 0; k < count; ++k) {
        sheet.set_number(walk.row(0, k + 1), walk.col(0, k + 1), w.spectra_list->spectrum(k)->parameter);
        w.y_values = w.spectra_list->give_selected_field(k, n, w.xmin, w.xmax, w.spectral_unit);
        for (int i = 0; i < n; ++i)
            sheet.set_number(walk.row(i + 1, k + 1), walk.col(i + 1, k + 1), w.y_values[static_cast<std::size_t>(i)]);
    }
    report_window->refresh_grid();
}
} // namespace

void Tcollector_main::export_workbook()
{
    export_all(*this, true);
}

void Tcollector_main::export_workbook_row()
{
    export_all(*this, false);
}

} // namespace framework
