/*
 * Keeps a workbook of samples and fits them one after another with the main window's model. A
 * column of the results sheet is one sample, and layout() gives the rows of its outcome and
 * parameters. batch_fit starts a run and next_sample loads a column and starts its fit. timer_tick
 * waits for that fit to end, writes the results and calls next_sample again, until that finds no
 * sample and calls finish. The run's state lives in members between the ticks, and automation
 * reaches the same operations through the adapter class at the end.
 */
#include "application/batch/batch_control.h"

#include <cmath>
#include <limits>

#include "application/automation/batch_operations.h"
#include "application/fitting/sets/clock.h"
#include "application/main_window/zento_98_main.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/basic_controls.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/panels.h"

namespace application {

namespace {

constexpr std::uint32_t blue = 0x00FF0000;
constexpr std::uint32_t red = 0x000000FF;

/// A cell that holds no number reads as 0; so does one beyond the float range.
float cell_float(const platform::sheet& s, int row, int col)
{
    const double v = s.number(row, col);
    // The range is tested before the cast because converting a double beyond it is undefined. A
    // cell of 1e39 is finite but above the float maximum of about 3.4e38, so it reads as 0.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(v);
}

} // namespace

Tbatch_control::Tbatch_control(TZENTO_98_main& main) : Treport_window(&main), main_(main)
{
    set_caption(batch_caption);
    platform::spreadsheet& b = book();
    b.reset();
    b.rename_sheet(1, results_sheet);
    b.insert_sheet(2, input_sheet);
    b.insert_sheet(3, prefit_sheet);
    b.select(1);
    // The timer drives the run: batch_fit enables it and finish disables it. A tick that comes
    // outside a run returns at once.
    thetimer.on_timer = [this] { timer_tick(); };

    menu().add("Prepare", [this] { PrepareClick(); });
    menu().add("Go!", [this] { GoClick(); });
    menu().add("Fit current sample", [this] { FitCurrentSampleClick(); });
    menu().add("Clock", [this] { ClockClick(); });
    platform::menu_item& actions = menu().add("Actions");
    actions.add("Load fit parameters into ZENTO", [this] { load_fit_parameters_from(current_column()); });
    actions.add("Load spectra into ZENTO", [this] { load_spectra_command(); });
    actions.add("Restore ZENTO (spectra and parameters)", [this] { restore_command(); });
    actions.add("Enter fit parameters into table", [this] { enter_fit_parameters_in(current_column()); });
    actions.add("Loop through results", [this] { LoopThroughResultsClick(); });
    actions.add("Re-compute functions", [this] { RecomputeFunctionsClick(); });
    actions.add("Add multiple files", [this] { AddMultipleFilesClick(); });
    actions.add("Create start value page", [this] { CreateStartValuePageClick(); });
    // The tool buttons and the line that names the sample being fitted, in a bar above the edit bar.
    auto& bar = add<platform::panel>("batch_toolbar");
    bar.set_align(platform::align::top);
    bar.set_height(29);
    send_to_back(bar);
    const auto button = [&bar](const char* id, const char* text, std::function<void()> click) {
        auto& b = bar.add<platform::tool_button>(id);
        b.set_caption(text);
        b.on_click = std::move(click);
    };
    button("fp_button", "FP --> ZN2", [this] { load_fit_parameters_from(current_column()); });
    button("sp_button", "SP --> ZN2", [this] { load_spectra_command(); });
    button("fpsp_button", "FP+SP --> ZN2", [this] { restore_command(); });
    button("wb_button", "ZN2 --> WB", [this] { enter_fit_parameters_in(current_column()); });
    button("acquire_button", "Acquire", [this] { acquire_spectra_at(current_column()); });
    batch_label = &bar.add<platform::label>("batch_label");
    refresh_grid();
}

Tbatch_control::~Tbatch_control() = default;

// Counts the configuration afresh on each call; absent parameter sets or an absent parameter list
// count as 0. The rows derived from it fit a results sheet that was prepared with the same counts,
// so a changed configuration calls for a new "Prepare".
batch_layout Tbatch_control::layout() const
{
    batch_layout l;
    l.S = static_cast<int>(batch_spectrum_rows(*main_.spectra).size());
    l.F = main_.fp_sets ? main_.fp_sets->set_count() : 0;
    l.P = main_.fit_parameters ? main_.fit_parameters->parameter_count() : 0;
    return l;
}

// Finds a sheet by its exact name. Since it adds a sheet that is not there, it cannot serve to
// test whether one exists; pre_fit uses select for that.
platform::sheet& Tbatch_control::sheet(const char* name)
{
    platform::spreadsheet& b = book();
    for (int i = 1; i <= b.sheet_count(); ++i)
        if (b.sheet_name(i) == name) return b.at(i);
    // A workbook loaded from elsewhere may lack a sheet: it is added at the end.
    return b.insert_sheet(b.sheet_count() + 1, name);
}

void Tbatch_control::write_coloured(platform::sheet& s, int row, int col, std::uint32_t colour)
{
    // The font is read, changed and written back, so its other attributes survive.
    platform::cell_font f = s.font(row, col);
    f.size = 10;
    f.color = colour;
    s.set_font(row, col, f);
}

std::int32_t Tbatch_control::current_column()
{
    // The grid's selection is taken over first, so that the column returned is the one marked in
    // the grid.
    take_grid_selection();
    return book().current().col();
}

void Tbatch_control::load_spectra_command()
{
    load_spectra_at(current_column());
    main_.update_data();
    main_.update_plot();
}

void Tbatch_control::restore_command()
{
    const std::int32_t c = current_column();
    // The spectra go first because loading the parameters ends with the update of data and plot,
    // which then covers both.
    load_spectra_at(c);
    load_fit_parameters_from(c);
}

void Tbatch_control::select_results(std::int32_t c)
{
    book().select(results_sheet);
    // A column of 0, as find_sample gives for an unknown name, is raised to column 1. The row
    // stays where it was.
    book().current().set_current(book().current().row(), std::max(c, 1));
    refresh_grid();
}

// "Prepare": the three sheets from the present configuration.
void Tbatch_control::PrepareClick()
{
    const batch_layout l = layout();
    // This may be null, but then l.P is 0 and the loops that use it do not run.
    fit_parameter_list_part* fp = main_.fit_parameters.get();

    platform::sheet& pre = sheet(prefit_sheet);
    pre.clear();
    pre.set_text(1, 1, "Parameter set name");
    pre.set_text(1, 2, "Set 1");
    for (int k = 1; k <= l.P; ++k) {
        // Row 1 holds the set names and row 2 stays empty, so parameter k stands in row k + 2
        // while the list counts from 0: k = 1 goes to row 3 and is parameter 0.
        // load_prefit_parameters_from relies on the same offset.
        pre.set_text(k + 2, 1, fp->parameter_name(k - 1));
        pre.set_number(k + 2, 2, fp->parameter_value(k - 1));
    }
    pre.autosize({1, 1, std::max(pre.last_row(), 1), 2});

    platform::sheet& in = sheet(input_sheet);
    in.clear();
    const char* headings[] = {"Spectrum", "Path", "Input format", "Input option", "Extension", "Data smoothing"};
    for (int c = 1; c <= 6; ++c)
        in.set_text(1, c, headings[c - 1]);
    const auto rows = batch_spectrum_rows(*main_.spectra);
    for (const batch_spectrum_row& r : rows) {
        // The same list of spectrum rows fills both sheets; input_row turns a row of the results
        // sheet into its row on the input sheet.
        const int n = batch_layout::input_row(r.results_row);
        in.set_text(n, 1, r.caption);
        const bool ellipsometry = r.kind != batch_spectrum_row::part::ordinary;
        // An ellipsometry row takes its last file from the spectrum's own import dialog, an
        // ordinary one from that of its experiment. Just the folder goes into the sheet.
        const std::string& last = ellipsometry ? r.spectrum->Importdialog.file_name
                                               : r.spectrum->experiment->Importdialog.file_name;
        std::string folder = platform::extract_file_path(last);
        in.set_text(n, 2, folder);
        in.set_number(n, 3, ellipsometry ? 1 : 4);
        // The delta part gets option 2 and all other rows get 1.
        in.set_number(n, 4, r.kind == batch_spectrum_row::part::delta ? 2 : 1);
        in.set_text(n, 5, ellipsometry ? "std" : "spc");
    }

    platform::sheet& res = sheet(results_sheet);
    // This clears the whole sheet, including sample columns and any function names entered below
    // the "Functions" heading. prepare_new_batch_fit is the way to drop the samples and keep
    // column 1.
    res.clear();
    const auto heading = [&](int row, const std::string& text, std::uint32_t colour) {
        res.set_text(row, 1, text);
        write_coloured(res, row, 1, colour);
    };
    heading(batch_layout::sample_row, "Sample", blue);
    res.set_text(batch_layout::name_row, 1, "Name");
    res.set_text(batch_layout::parameter_row, 1, "Parameter");
    heading(batch_layout::spectra_row, "Spectra", blue);
    for (const batch_spectrum_row& r : rows)
        res.set_text(r.results_row, 1, r.caption);
    heading(l.fit_row(), "Fit", red);
    heading(l.prefit_set_row(), "Pre-fit set", red);
    heading(l.deviation_row(), "Fit deviation", red);
    heading(l.sets_row(), "Fit parameter sets", red);
    // Sets are counted from 1 both in the layout and in fp_sets, whereas the parameter list below
    // is counted from 0.
    for (int k = 1; k <= l.F; ++k)
        heading(l.set_row(k), main_.fp_sets->set_name(k), red);
    heading(l.parameters_row(), "Parameters", blue);
    for (int k = 1; k <= l.P; ++k)
        heading(l.fit_parameter_row(k), fp->parameter_name(k - 1), blue);
    // enter_fit_parameters_in looks for this very text before it evaluates functions, so both
    // places must use the same word.
    heading(l.functions_row(), "Functions", blue);
    book().select(results_sheet);
    refresh_grid();
}

void Tbatch_control::GoClick()
{
    // Clears the mode an earlier single fit may have left, so that the run walks through the
    // columns.
    single_sample = 0;
    batch_fit();
}

void Tbatch_control::FitCurrentSampleClick()
{
    // The column is noted at the start: moving the selection during the fit does not change where
    // the results go.
    single_column = current_column();
    single_sample = 1;
    first_pass = 1;
    batch_fit();
}

void Tbatch_control::ClockClick()
{
    // The clock is created by the first batch_fit; until then the command does nothing.
    if (clock) clock->show();
}

void Tbatch_control::batch_fit()
{
    if (owner() != &main_) return;
    if (running) {
        platform::message_box(batch_active_text);
        return;
    }
    // The single-sample mode fits its column again on every start, also a start by automation.
    if (single_sample) first_pass = 1;
    if (!clock) clock = std::make_unique<TClock>(this);
    clock->start();
    // next_sample advances before it reads, so starting at 1 makes column 2 the first sample.
    column = 1;
    // The flag and the timer are set before next_sample because that may find no sample and call
    // finish at once, which resets both. Set afterwards, they would leave an empty run marked as
    // active.
    running = 1;
    thetimer.set_enabled(true);
    next_sample();
}

void Tbatch_control::next_sample()
{
    ++column;
    const std::int32_t c = single_sample ? single_column : column;
    sample_name = c >= 1 ? sheet(results_sheet).text(batch_layout::name_row, c) : std::string{};
    // The single sample needs a sample column: column 1 holds the headings.
    const bool go = single_sample ? first_pass == 1 && c >= 2 : !sample_name.empty();
    // A batch run ends at the first empty name: with names in columns 2, 3 and 5 it fits two
    // samples. A single run ends on its second pass, when first_pass is 0.
    if (!go) {
        finish();
        return;
    }
    first_pass = 0;
    main_.sample_id = sample_name;
    // The order matters: pre_fit compares deviations against the spectra loaded here, and
    // global_start then begins from the parameters pre_fit leaves in the model.
    load_spectra_at(c);
    batch_label->set_caption("Fitting " + sample_name);
    pre_fit();
    main_.global_start();
}

void Tbatch_control::finish()
{
    thetimer.set_enabled(false);
    running = 0;
    if (clock) clock->stop();
    batch_label->set_caption("");
    main_.update_plot();
}

void Tbatch_control::timer_tick()
{
    // sequence_running stays set while the fit is going on, so the ticks pass until it is done.
    if (!running || main_.sequence_running) return;
    // column still names the sample just fitted. Its results must be written before next_sample
    // moves on and loads other spectra and parameters into the model.
    enter_fit_parameters_in(single_sample ? single_column : column);
    next_sample();
}

void Tbatch_control::load_prefit_parameters_from(std::int32_t c)
{
    const batch_layout l = layout();
    platform::sheet& pre = sheet(prefit_sheet);
    // Uses all the parameters of the list, so an empty cell sends 0 and does not keep the present
    // value.
    for (int k = 1; k <= l.P; ++k)
        main_.fit_parameters->send_parameter_value(k - 1, cell_float(pre, k + 2, c));
    main_.update_data();
    main_.update_plot();
}

void Tbatch_control::pre_fit()
{
    // A set is chosen only with a deviation below 1e30; a NaN never compares as smaller and is
    // passed over.
    double best = 1e30;
    std::int32_t chosen = 0;
    platform::sheet& pre = sheet(prefit_sheet);
    // The column limit is tested first, so no cell beyond the sheet is read. The sets end at the
    // first empty name in row 1.
    for (std::int32_t c = 2; c <= platform::spreadsheet_max_col && !pre.text(1, c).empty(); ++c) {
        load_prefit_parameters_from(c);
        const double d = main_.fit_deviation();
        // Strictly smaller: of equal deviations the leftmost set stays chosen.
        if (d < best) {
            best = d;
            chosen = c;
        }
    }
    prefit_set_name.clear();
    // The trials leave the last set in the model, so the best one is loaded again. Deviations of
    // 0.3, 0.1 and 0.1 in columns 2 to 4 choose column 3. With no sets on the sheet, chosen stays
    // 0 and the model keeps its parameters.
    if (chosen > 0) {
        load_prefit_parameters_from(chosen);
        prefit_set_name = pre.text(1, chosen);
    }
    // select doubles as the test whether the sheet exists. Start values are applied after the
    // pre-fit and so override the chosen set, though prefit_set_name still names that set.
    if (book().select(start_values_sheet)) {
        const std::int32_t sc = find_sample(sample_name);
        if (sc > 0) {
            const batch_layout l = layout();
            platform::sheet& sv = sheet(start_values_sheet);
            fit_parameter_list_part& fp = *main_.fit_parameters;
            for (int k = 1; k <= l.P; ++k) {
                const int row = l.fit_parameter_row(k);
                // An empty cell keeps the value the pre-fit left, while a cell with text that is
                // no number sends 0. Row and column are those of the results sheet, so both sheets
                // must have the same arrangement.
                const float v = sv.text(row, sc).empty() ? fp.parameter_value(k - 1) : cell_float(sv, row, sc);
                fp.send_parameter_value(k - 1, v);
            }
            main_.update_data();
            main_.update_plot();
        }
        // Selecting the start value sheet above made it the current one; this brings the results
        // back to the front.
        book().select(results_sheet);
    }
}

void Tbatch_control::load_fit_parameters_from(std::int32_t c)
{
    const batch_layout l = layout();
    platform::sheet& res = sheet(results_sheet);
    // Reads the rows that enter_fit_parameters_in writes, so a finished sample can be brought back
    // into the model. Empty cells send 0 here too.
    for (int k = 1; k <= l.P; ++k)
        main_.fit_parameters->send_parameter_value(k - 1, cell_float(res, l.fit_parameter_row(k), c));
    main_.update_data();
    main_.update_plot();
}

void Tbatch_control::enter_fit_parameters_in(std::int32_t c)
{
    if (c < 1) return;
    const batch_layout l = layout();
    platform::sheet& res = sheet(results_sheet);
    // prefit_set_name comes from the latest pre_fit, whichever column is being written; it is
    // empty if no set was chosen then.
    res.set_text(l.prefit_set_row(), c, prefit_set_name);
    write_coloured(res, l.prefit_set_row(), c, red);
    res.set_number(l.deviation_row(), c, main_.fit_deviation());
    write_coloured(res, l.deviation_row(), c, red);
    for (int k = 1; k <= l.F; ++k) {
        res.set_text(l.set_row(k), c, main_.fp_sets->reason_to_stop(k));
        write_coloured(res, l.set_row(k), c, red);
    }
    for (int k = 1; k <= l.P; ++k) {
        res.set_number(l.fit_parameter_row(k), c, main_.fit_parameters->parameter_value(k - 1));
        write_coloured(res, l.fit_parameter_row(k), c, blue);
    }
    // Without the heading at the expected row, column 1 below it cannot be taken for function
    // names, and the whole step is left out.
    if (res.text(l.functions_row(), 1) == "Functions") {
        int row = l.functions_row() + 1;
        for (; row <= platform::spreadsheet_max_row && !res.text(row, 1).empty(); ++row) {
            float value = 0;
            // A function that cannot be evaluated leaves its cell as it was.
            if (main_.function_evaluation(res.text(row, 1), value)) res.set_number(row, c, value);
        }
        // row is now the first empty one, and one blank row is kept. With the heading in row 30
        // and functions in rows 31 and 32, the loop stops at 33 and this output starts at 34.
        if (row < platform::spreadsheet_max_row && main_.functions)
            main_.functions->write_to_workbook(*this, results_sheet, c, row + 1);
    }
    refresh_grid();
}

// Operations of the main window and automation.

std::int32_t Tbatch_control::number_of_spectra()
{
    platform::sheet& res = sheet(results_sheet);
    std::int32_t n = 0;
    // Counts the captions in the sheet up to the first empty one, not the spectra of the main
    // window, so the answer also fits a loaded workbook. The row limit is tested before the cell
    // is read.
    while (batch_layout::spectrum_row(n + 1) <= platform::spreadsheet_max_row &&
           !res.text(batch_layout::spectrum_row(n + 1), 1).empty())
        ++n;
    return n;
}

std::string Tbatch_control::name_of_spectrum(std::int32_t i)
{
    // Spectrum 1 stands in row 6, so the upper limit is five below the last row to keep i + 5
    // inside the sheet.
    if (i < 1 || i > platform::spreadsheet_max_row - 5) return {};
    return sheet(results_sheet).text(i + 5, 1);
}

void Tbatch_control::prepare_new_batch_fit()
{
    platform::sheet& res = sheet(results_sheet);
    // Column 1 with its headings stays. With nothing beyond it there is no range to clear, and the
    // one built here would run backwards.
    if (res.last_col() > 1) res.clear_range({1, 2, res.last_row(), res.last_col()});
    refresh_grid();
}

std::int32_t Tbatch_control::first_free_column()
{
    platform::sheet& res = sheet(results_sheet);
    std::int32_t c = 2;
    while (c < platform::spreadsheet_max_col && !res.text(batch_layout::name_row, c).empty())
        ++c;
    return c;
}

std::int32_t Tbatch_control::add_sample(const std::string& name)
{
    // Names are not compared: adding "A" twice makes two columns, and the lookups by name find the
    // left one.
    const std::int32_t c = first_free_column();
    sheet(results_sheet).set_text(batch_layout::name_row, c, name);
    return c;
}

std::int32_t Tbatch_control::find_sample(const std::string& name)
{
    // From column 2: the heading "Name" in column 1 is no sample.
    platform::sheet& res = sheet(results_sheet);
    for (std::int32_t c = 2; c <= platform::spreadsheet_max_col; ++c) {
        const std::string cell = res.text(batch_layout::name_row, c);
        // The names are taken to stand without gaps, as next_sample does, so the search gives up
        // at the first empty cell. The result 0 means not found, which callers test as false.
        if (cell.empty()) return 0;
        if (cell == name) return c;
    }
    return 0;
}

float Tbatch_control::get_sample_parameter(const std::string& name)
{
    const std::int32_t c = find_sample(name);
    return c ? cell_float(sheet(results_sheet), batch_layout::parameter_row, c) : 0.0f;
}

void Tbatch_control::set_sample_parameter(const std::string& name, float value)
{
    // An unknown sample is ignored and no column is added for it.
    if (const std::int32_t c = find_sample(name)) sheet(results_sheet).set_number(batch_layout::parameter_row, c, value);
}

float Tbatch_control::get_sample_deviation(const std::string& name)
{
    const std::int32_t c = find_sample(name);
    // The row is counted from the captions in the sheet and not from layout(): with three spectra
    // it is row 12. A result of 0 can also mean that the sample is unknown or the cell holds no
    // number.
    return c ? cell_float(sheet(results_sheet), number_of_spectra() + 9, c) : 0.0f;
}

std::string Tbatch_control::get_prefit_result(const std::string& name)
{
    const std::int32_t c = find_sample(name);
    return c ? sheet(results_sheet).text(number_of_spectra() + 8, c) : std::string{};
}

std::string Tbatch_control::get_sample_spectrumfile(const std::string& name, std::int32_t index)
{
    if (index < 1 || index > platform::spreadsheet_max_row - 5) return {};
    platform::sheet& res = sheet(results_sheet);
    const std::int32_t c = find_sample(name);
    // A row without a caption belongs to no spectrum; the test keeps an index past the last
    // spectrum from returning cells of the fit section.
    if (!c || res.text(index + 5, 1).empty()) return {};
    return res.text(index + 5, c);
}

void Tbatch_control::set_sample_spectrumfile(const std::string& name, std::int32_t index, const std::string& file)
{
    if (index < 1 || index > platform::spreadsheet_max_row - 5) return;
    platform::sheet& res = sheet(results_sheet);
    if (res.text(index + 5, 1).empty()) return;
    std::int32_t c = find_sample(name);
    if (!c) c = first_free_column();
    res.set_text(index + 5, c, file);
}

std::int32_t Tbatch_control::number_of_fitparameters()
{
    const batch_layout l = layout();
    platform::sheet& res = sheet(results_sheet);
    std::int32_t n = 0;
    while (l.fit_parameter_row(n + 1) <= platform::spreadsheet_max_row && !res.text(l.fit_parameter_row(n + 1), 1).empty())
        ++n;
    return n;
}

std::string Tbatch_control::get_fitparameter_name(std::int32_t index)
{
    const batch_layout l = layout();
    // Index 1 is the first parameter. The row is checked against the sheet, not the index against
    // the number of parameters, so the cell is returned as it stands.
    if (index < 1 || l.fit_parameter_row(index) > platform::spreadsheet_max_row) return {};
    return sheet(results_sheet).text(l.fit_parameter_row(index), 1);
}

float Tbatch_control::get_fitparameter_value(const std::string& name, std::int32_t index)
{
    const batch_layout l = layout();
    const std::int32_t c = find_sample(name);
    if (!c || index < 1 || l.fit_parameter_row(index) > platform::spreadsheet_max_row) return 0.0f;
    return cell_float(sheet(results_sheet), l.fit_parameter_row(index), c);
}

std::string Tbatch_control::get_input_path(std::int32_t index)
{
    // Row 1 holds the headings, so index 1 is row 2. The last row's own number is refused as an
    // index because index + 1 would lie outside the sheet.
    if (index < 1 || index >= platform::spreadsheet_max_row) return {};
    return sheet(input_sheet).text(index + 1, 2);
}

void Tbatch_control::set_input_path(std::int32_t index, const std::string& path)
{
    if (index < 1 || index >= platform::spreadsheet_max_row) return;
    sheet(input_sheet).set_text(index + 1, 2, path);
}

void Tbatch_control::restore_fit_results(const std::string& name)
{
    if (const std::int32_t c = find_sample(name)) {
        // Spectra before parameters, as in restore_command, so that the closing update sees both.
        // An unknown name changes nothing.
        load_spectra_at(c);
        load_fit_parameters_from(c);
    }
}

std::string Tbatch_control::get_reason_to_stop(const std::string& name, std::int32_t index)
{
    const batch_layout l = layout();
    if (index < 1 || index > l.F) return {};
    platform::sheet& res = sheet(results_sheet);
    const std::int32_t c = find_sample(name);
    // The heading must still be the present name of that set. If sets were renamed or reordered
    // since the sheet was written, the cell would belong to another set, and the answer is empty.
    if (!c || res.text(l.set_row(index), 1) != main_.fp_sets->set_name(index)) return {};
    return res.text(l.set_row(index), c);
}

namespace {

// Joins two interfaces over one window: the main window holds it as a batch_control_part, and
// Tzentoole::batch finds the batch_operations side by a dynamic cast. Dropping the second base
// would still compile there but make batch() return nullptr.
class batch_control_window : public batch_control_part, public batch_operations
{
  public:
    explicit batch_control_window(TZENTO_98_main& main) : b_(main) {}
    framework::Treport_window& window() override { return b_; }
    void set_on_top(bool on_top) override { b_.set_stay_on_top(on_top); }

    // The automation's operations.
    void open_workbook(const std::string& file_name) override { b_.open_file(file_name); }
    std::int32_t number_of_spectra() override { return b_.number_of_spectra(); }
    std::string name_of_spectrum(std::int32_t index) override { return b_.name_of_spectrum(index); }
    void prepare_new_batch_fit() override { b_.prepare_new_batch_fit(); }
    std::int32_t add_sample(const std::string& name) override { return b_.add_sample(name); }
    float get_sample_parameter(const std::string& name) override { return b_.get_sample_parameter(name); }
    void set_sample_parameter(const std::string& name, float value) override { b_.set_sample_parameter(name, value); }
    std::string get_sample_spectrumfile(const std::string& name, std::int32_t index) override
    {
        return b_.get_sample_spectrumfile(name, index);
    }
    void set_sample_spectrumfile(const std::string& name, std::int32_t index, const std::string& file) override
    {
        b_.set_sample_spectrumfile(name, index, file);
    }
    std::string get_prefit_result(const std::string& name) override { return b_.get_prefit_result(name); }
    float get_sample_deviation(const std::string& name) override { return b_.get_sample_deviation(name); }
    std::int32_t number_of_fitparameters() override { return b_.number_of_fitparameters(); }
    std::string get_fitparameter_name(std::int32_t index) override { return b_.get_fitparameter_name(index); }
    float get_fitparameter_value(const std::string& name, std::int32_t index) override
    {
        return b_.get_fitparameter_value(name, index);
    }
    std::string get_input_path(std::int32_t index) override { return b_.get_input_path(index); }
    void set_input_path(std::int32_t index, const std::string& path) override { b_.set_input_path(index, path); }
    void batch_fit() override { b_.batch_go(); }
    bool running() const override { return b_.running != 0; }
    void restore_fit_results(const std::string& name) override { b_.restore_fit_results(name); }
    std::string get_reason_to_stop(const std::string& name, std::int32_t index) override
    {
        return b_.get_reason_to_stop(name, index);
    }

  private:
    // Held by value, so the batch window lives exactly as long as this adapter, and the reference
    // window() returns must not outlive it.
    Tbatch_control b_;
};

} // namespace

// The adapter class is local to this source, so callers get it through this function and own it by
// the interface pointer.
std::unique_ptr<batch_control_part> make_batch_control(TZENTO_98_main& main)
{
    return std::make_unique<batch_control_window>(main);
}

} // namespace application
