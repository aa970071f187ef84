// The batch control's spectrum files: the samples' measured spectra loaded by the rows of "Input
// options", acquired spectra saved under the sample's file names, and sample files added in bulk.
#include <algorithm>
#include <cmath>

#include "application/batch/batch_control.h"
#include "application/main_window/zento_98_main.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/files.h"

namespace application {

namespace {

// Rounds a cell to a whole number, so 2.6 gives 3. NaN and infinity give 0, and the clamp to ±1e9
// keeps the value inside int32 range, since casting a larger double would be undefined behaviour.
std::int32_t cell_int(const platform::sheet& s, int row, int col)
{
    const double v = std::round(s.number(row, col));
    return std::isfinite(v) ? static_cast<std::int32_t>(std::clamp(v, -1e9, 1e9)) : 0;
}

/// The file of a spectrum row for sample column c (empty when the cell names no file).
std::string row_file(const platform::sheet& in, const platform::sheet& res, int results_row, std::int32_t c)
{
    // Folder and extension come from the "Input options" row, the name from the sample's own
    // column: "Results" row 6 pairs with input row 2, whose columns 2 and 5 hold folder and
    // extension.
    const int n = batch_layout::input_row(results_row);
    return batch_file_name(in.text(n, 2), res.text(results_row, c), in.text(n, 5));
}

// The option reaches just formats 1, 2, 4 and 14. A format outside 1 to 14 returns before
// after_import_action, so the spectrum is left untouched.
void import_ordinary(layers::TSpectrum_simulation& s, std::int32_t format, std::int32_t option,
                     const std::string& file)
{
    framework::Tgeneric_y_field& e = *s.experiment;
    switch (format) {
    case 1: e.import_multi_standard(file, option); break;
    case 2: e.import_multi_xy(file, option); break;
    case 3: e.import_jcamp(file); break;
    case 4: e.import_multi_spc(file, option); break;
    case 5: e.import_perkin_elmer(file); break;
    case 6: e.import_zeiss(file); break;
    case 7: e.import_opus(file); break;
    case 8: e.import_special_1(file); break;
    case 9: e.import_pe_ascii(file); break;
    case 10: e.import_nanospec(file); break;
    case 11: e.import_special_2(file); break;
    case 12: e.import_special_3(file); break;
    case 13: e.import_nanocalc(file); break;
    case 14: e.import_ultrascan(file, option); break;
    default: return;
    }
    s.after_import_action();
}

// Called once for the Psi row and once for the Delta row of the same spectrum, each with its own
// file; formats other than 1 to 3 import nothing.
void import_ellipsometry(layers::TEllipsometry& s, batch_spectrum_row::part part, std::int32_t format,
                         const std::string& file)
{
    if (format == 1) s.import_standard(file);
    else if (format == 2) s.import_xy(file);
    else if (format == 3) s.import_sopra_ascii(part == batch_spectrum_row::part::psi ? file : s.Importdialog.file_name);
}

/// The smoothing triplets of an "Input options" row, from column 6 on until an empty cell.
void smooth_by_row(layers::TSpectrum_simulation& s, const platform::sheet& in, int row)
{
    // Triplets occupy columns 6-8, 9-11 and so on, and run in that order, each smoothing the
    // result of the one before. An empty first cell ends the list, and the bound stops a triplet
    // from reaching past the last column.
    for (int col = 6; col + 2 <= platform::spreadsheet_max_col && !in.text(row, col).empty(); col += 3) {
        s.smooth_min = static_cast<float>(in.number(row, col));
        s.smooth_max = static_cast<float>(in.number(row, col + 1));
        s.smooth_repeat = cell_int(in, row, col + 2);
        s.do_data_smoothing();
    }
}

} // namespace

// Columns below 1 are ignored. The row list is rebuilt from the spectra list on each call, so file
// names are read by the present import options and list order.
void Tbatch_control::load_spectra_at(std::int32_t c)
{
    if (c < 1) return;
    platform::sheet& res = sheet(results_sheet);
    platform::sheet& in = sheet(input_sheet);
    main_.sample_id = res.text(batch_layout::name_row, c);
    for (const batch_spectrum_row& r : batch_spectrum_rows(*main_.spectra)) {
        const int n = batch_layout::input_row(r.results_row);
        const std::string file = row_file(in, res, r.results_row, c);
        const std::int32_t format = cell_int(in, n, 3);
        // An ellipsometry spectrum comes up twice in this loop, and its rows take no option or
        // smoothing triplets.
        if (auto* e = dynamic_cast<layers::TEllipsometry*>(r.spectrum)) {
            import_ellipsometry(*e, r.kind, format, file);
        } else {
            import_ordinary(*r.spectrum, format, cell_int(in, n, 4), file);
            smooth_by_row(*r.spectrum, in, n);
        }
    }
    select_results(c);
}

// The acquired spectra go under the file names of the rows that load_spectra_at reads, so that a
// sample's files are the ones its column names; an ellipsometry spectrum is not acquired.
void Tbatch_control::acquire_spectra_at(std::int32_t c)
{
    if (c < 1) return;
    main_.acquire_spectra();
    platform::sheet& res = sheet(results_sheet);
    platform::sheet& in = sheet(input_sheet);
    for (const batch_spectrum_row& r : batch_spectrum_rows(*main_.spectra)) {
        if (r.kind != batch_spectrum_row::part::ordinary) continue;
        const int n = batch_layout::input_row(r.results_row);
        const std::string file = row_file(in, res, r.results_row, c);
        if (file.empty()) {
            platform::message_box(r.caption + ": no file name in column " + std::to_string(c) + ".");
            continue;
        }
        // Export comes before smoothing: load_spectra_at applies the same triplets after reading
        // the file, so exporting smoothed data would smooth it twice on a later load.
        r.spectrum->export_original_experiment(file, cell_int(in, n, 3));
        smooth_by_row(*r.spectrum, in, n);
    }
    select_results(c);
    main_.update_data();
    main_.update_plot();
}

// Spreads the chosen files over consecutive columns of the selected spectrum row, one per sample.
// The selected row must lie between 6 and S + 5; otherwise, or if the dialog is cancelled, the
// sheets stay unchanged.
void Tbatch_control::AddMultipleFilesClick()
{
    take_grid_selection();
    const int r = book().current().row();
    if (!layout().is_spectrum_row(r) || !book().select(results_sheet)) return;
    platform::open_dialog dialog;
    dialog.allow_multi_select = true;
    if (!dialog.execute() || dialog.files.empty()) return;
    platform::sheet& res = sheet(results_sheet);
    platform::sheet& in = sheet(input_sheet);
    std::int32_t c = 1;
    while (c < platform::spreadsheet_max_col && !res.text(r, c).empty())
        ++c;
    const int n = batch_layout::input_row(r);
    const std::string folder = platform::extract_file_path(dialog.files.front());
    // One folder cell serves the whole row, so replacing it also redirects the names already
    // entered in other columns; hence the warning. The extension is cleared because
    // batch_file_name would append it to the new names.
    if (folder != in.text(n, 2)) {
        platform::message_box(batch_path_replaced_text);
        in.set_text(n, 2, folder);
        in.set_text(n, 5, "");
    }
    // Files that would fall beyond the last column are dropped.
    for (std::size_t j = 0; j < dialog.files.size() && c <= platform::spreadsheet_max_col; ++j, ++c) {
        // An existing sample name is kept, so files for a second spectrum row join the samples
        // already there. An unnamed column gets the file's position in the selection: the third
        // file gives 3, whatever its column.
        if (res.text(batch_layout::name_row, c).empty())
            res.set_number(batch_layout::name_row, c, static_cast<double>(j + 1));
        res.set_text(r, c, platform::extract_file_name(dialog.files[j]));
    }
    refresh_grid();
}

// An existing sheet is merely selected. A new one goes to position 4, or to the end of a shorter
// workbook: with two sheets it becomes the third.
void Tbatch_control::CreateStartValuePageClick()
{
    platform::spreadsheet& b = book();
    if (!b.select(start_values_sheet)) {
        b.insert_sheet(std::min(4, b.sheet_count() + 1), start_values_sheet);
        b.select(start_values_sheet);
    }
    refresh_grid();
}

// Spectra and parameters are both loaded before the callback runs, so it can work on the complete
// sample. A gap in the names hides the columns after it.
void Tbatch_control::restore_samples(const std::function<bool(std::int32_t)>& each)
{
    platform::sheet& res = sheet(results_sheet);
    for (std::int32_t c = 2; c <= platform::spreadsheet_max_col; ++c) {
        const std::string name = res.text(batch_layout::name_row, c);
        if (name.empty()) break;
        main_.sample_id = name;
        load_spectra_at(c);
        load_fit_parameters_from(c);
        if (!each(c)) break;
    }
}

// Answering no ends the loop with the sample just shown still loaded in the main window.
void Tbatch_control::LoopThroughResultsClick()
{
    hide();
    platform::sheet& res = sheet(results_sheet);
    restore_samples([&res](std::int32_t c) {
        return platform::message_box("Next sample?", res.text(batch_layout::name_row, c),
                                     platform::message_buttons::yes_no) == platform::message_answer::yes;
    });
    show();
}

// Writes each sample's results back into the column they were loaded from; the callback returns
// true, so the run goes on to the first empty name.
void Tbatch_control::RecomputeFunctionsClick()
{
    restore_samples([this](std::int32_t c) {
        enter_fit_parameters_in(c);
        return true;
    });
}

} // namespace application
