/*
 * Writes the outcome of a fit as one new column of a worksheet whose first column holds the
 * titles. The spectra and fit parameters of the source first yield a row layout, which is compared
 * with the titles already on the sheet. If they differ, the user is asked before the sheet is
 * erased and titled anew; a refusal ends the export. Otherwise the column goes to the right of the
 * earlier ones. Titles and values find their rows through the same layout, so they have to be
 * changed together.
 */
#include "application/fitting/export/fit_results_export.h"

#include <vector>

#include "application/fitting/parameters/fit_parameter_list.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"
#include "platform/dialogs.h"

namespace application {

namespace {

constexpr const char* fixed_titles[5] = {"Fit results", "Sample", "Parameter", "Deviation", "Info"};
// The row of the "Deviation" title, fixed_titles[3]; its cells also mark which columns are taken.
constexpr int deviation_row = 4;

// One empty row separates the blocks. With two spectra and three parameters the spectra take rows
// 7 and 8, the parameters rows 10 to 12, and the functions start at row 14.
struct results_layout
{
    std::vector<std::string> spectra;    ///< captions
    std::vector<std::string> parameters; ///< names as the list shows them
    int s() const { return static_cast<int>(spectra.size()); }
    int f() const { return static_cast<int>(parameters.size()); }
    int first_spectrum_row() const { return 7; }
    int first_parameter_row() const { return 8 + s(); }
    int first_function_row() const { return 9 + s() + f(); }
};

// A missing list simply leaves its block empty, so write_column never reaches for it.
results_layout layout_of(const fit_results_source& source)
{
    results_layout l;
    if (source.spectra)
        for (int i = 0; i < source.spectra->item_count(); ++i)
            l.spectra.push_back(source.spectra->spectrum(i)->caption());
    // cell_name counts rows from 1, whereas parameter(i) in write_column counts from 0.
    if (source.parameters)
        for (int i = 1; i <= source.parameters->item_count(); ++i)
            l.parameters.push_back(source.parameters->cell_name(i, 2));
    return l;
}

// Names and order both count: exchanging two spectra is a mismatch, and so is an empty title cell.
// Function titles take no part in the comparison.
bool sheet_matches(framework::report_workbook& book, const results_layout& l)
{
    const auto title = [&](int row) { return book.read_cell_text(fit_results_sheet, row, 1); };
    for (int r = 1; r <= 5; ++r)
        if (title(r) != fixed_titles[r - 1]) return false;
    for (int i = 0; i < l.s(); ++i)
        if (title(l.first_spectrum_row() + i) != l.spectra[static_cast<std::size_t>(i)]) return false;
    for (int i = 0; i < l.f(); ++i)
        if (title(l.first_parameter_row() + i) != l.parameters[static_cast<std::size_t>(i)]) return false;
    return true;
}

void write_header(framework::report_workbook& book, const results_layout& l, fit_results_functions* functions)
{
    // Clearing comes first, which removes the result columns of the former layout along with its
    // titles.
    book.clear_sheet();
    const auto write = [&](int row, const std::string& text) { book.write_cell_text(fit_results_sheet, row, 1, text); };
    for (int r = 1; r <= 5; ++r)
        write(r, fixed_titles[r - 1]);
    for (int i = 0; i < l.s(); ++i)
        write(l.first_spectrum_row() + i, l.spectra[static_cast<std::size_t>(i)]);
    for (int i = 0; i < l.f(); ++i)
        write(l.first_parameter_row() + i, l.parameters[static_cast<std::size_t>(i)]);
    if (functions)
        for (int i = 0; i < functions->function_count(); ++i)
            write(l.first_function_row() + i, functions->function_text(i));
}

/// The first column from 2 on whose Deviation cell is empty: every export writes it, whatever the
/// sample ID.
int free_column(framework::report_workbook& book)
{
    // Column 1 belongs to the titles. With deviations in columns 2 and 3 the search ends at 4.
    int c = 2;
    while (!book.read_cell_text(fit_results_sheet, deviation_row, c).empty())
        ++c;
    return c;
}

void write_column(framework::report_workbook& book, const results_layout& l, const fit_results_source& source, int c)
{
    book.write_cell_text(fit_results_sheet, 2, c, source.sample_id);
    book.write_cell_text(fit_results_sheet, 3, c, "---");
    // This number makes the column count as taken for the next export.
    book.write_cell_number(fit_results_sheet, deviation_row, c, source.deviation);
    for (int i = 0; i < l.s(); ++i) {
        const auto* s = source.spectra->spectrum(i);
        // A spectrum without an experiment gets an empty file name, and its row is kept.
        const std::string file = s->experiment ? s->experiment->Importdialog.file_name : std::string();
        book.write_cell_text(fit_results_sheet, l.first_spectrum_row() + i, c, file);
    }
    for (int i = 0; i < l.f(); ++i)
        book.write_cell_number(fit_results_sheet, l.first_parameter_row() + i, c,
                               source.parameters->parameter(i)->value);
    if (source.functions)
        for (int i = 0; i < source.functions->function_count(); ++i)
            book.write_cell_number(fit_results_sheet, l.first_function_row() + i, c,
                                   source.functions->function_value(i));
}

} // namespace

// Returns false only when the user declines to erase; by then the sheet has been selected or
// created, but no cell has been written.
bool export_fit_results(framework::report_workbook& book, const fit_results_source& source)
{
    book.select_or_create_sheet(fit_results_sheet);
    const results_layout l = layout_of(source);
    if (!sheet_matches(book, l)) {
        const auto answer = platform::message_box(erase_worksheet_question, "", platform::message_buttons::yes_no,
                                                  platform::message_kind::confirmation);
        if (answer != platform::message_answer::yes) {
            platform::message_box(no_data_written_text);
            return false;
        }
        write_header(book, l, source.functions);
    }
    write_column(book, l, source, free_column(book));
    auto& sheet = book.book().current();
    // Adjusts to the titles just written; the maximum keeps the range at one row or more.
    sheet.autosize({1, 1, std::max(1, sheet.last_row()), 1});
    return true;
}

} // namespace application
