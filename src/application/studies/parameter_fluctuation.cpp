/*
 * Measures how far the spectra spread when the fit parameters vary at random within their limits.
 * A run saves the values, prepares the sheets, then for each repetition draws new values,
 * recalculates once and writes the results. The statistics object belongs to the run and is passed
 * to each write, which widens its extremes. Afterwards the saved values are sent back, the view
 * pages are built from the sheets, and a last recalculation returns the model to its former state.
 * The dialog only stores a checked count and starts the same run.
 */
#include "application/studies/parameter_fluctuation.h"

#include <algorithm>

#include "application/main_window/zento_98_main.h"
#include "application/studies/study_sheets.h"
#include "framework/fitting/fit_parameter.h"
#include "framework/objects/main_window_services.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/input_dialogs.h"
#include "platform/random.h"
#include "platform/strict_number.h"

namespace application {

namespace {

// Collects the list's items that are fit parameters, in list order, and skips others. The pointers
// do not own the items, so the list must keep them while the result is in use.
std::vector<framework::fit_parameter*> fit_parameters_of(TZENTO_98_main& main)
{
    std::vector<framework::fit_parameter*> out;
    for (const auto& item : main.fit_parameters->window().items)
        if (auto* p = dynamic_cast<framework::fit_parameter*>(item.get())) out.push_back(p);
    return out;
}

std::string repetitions_error(const std::string& answer)
{
    return "Error in the number of repetitions: " + answer + "   Please try again.\n\r\n\r" +
           "The number must be in the range 1 ... " + std::to_string(max_fluctuation_repetitions) + ".";
}

} // namespace

// Must run before the first repetition is written. The headings stand in columns 2 to 4, and the
// repetitions start at column 6.
void prepare_writing_fluctuation_results(TZENTO_98_main& main)
{
    for (const study_sheet& s : study_sheets(main, " fluctuation")) {
        platform::sheet& sheet = begin_study_sheet(main, s, false);
        sheet.set_text(1, 2, "Minimum");
        sheet.set_text(1, 3, "Maximum");
        sheet.set_text(1, 4, "Difference");
    }
    main.workbook->refresh_grid();
}

// Call it after the recalculation, with repetitions counted from 1: it copies the values the
// spectra hold at that moment. The same statistics object must be passed throughout a run, as the
// extremes of earlier repetitions live only there.
void write_fluctuation_results(TZENTO_98_main& main, std::int32_t repetition, fluctuation_statistics& statistics)
{
    const std::vector<study_sheet> sheets = study_sheets(main, " fluctuation");
    // Resizing to an unchanged number of sheets keeps the extremes gathered so far.
    statistics.minimum.resize(sheets.size());
    statistics.maximum.resize(sheets.size());
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        const std::vector<float>& values = *sheets[k].values;
        std::vector<float>& low = statistics.minimum[k];
        std::vector<float>& high = statistics.maximum[k];
        // The first repetition starts both extremes at its own values, so its difference is 0. A
        // changed number of points also starts them afresh, which keeps the indexing below within
        // the vectors.
        if (repetition == 1 || low.size() != values.size()) {
            low = values;
            high = values;
        }
        main.workbook->select_or_create_sheet(sheets[k].name);
        platform::sheet& sheet = main.workbook->book().current();
        // Row 1 holds the repetition number and point i goes to row i + 2. Repetition 1 fills
        // column 6 and repetition 250 column 255.
        sheet.set_number(1, repetition + 5, repetition);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int row = static_cast<int>(i) + 2;
            low[i] = std::min(low[i], values[i]);
            high[i] = std::max(high[i], values[i]);
            sheet.set_number(row, repetition + 5, values[i]);
            // The summary columns are rewritten at each repetition, so they are up to date
            // whenever a repetition is complete. If a point gives 4, 7 and 5 in turn, they end at
            // 4, 7 and 3.
            sheet.set_number(row, 2, low[i]);
            sheet.set_number(row, 3, high[i]);
            sheet.set_number(row, 4, static_cast<double>(high[i]) - low[i]);
        }
    }
    main.workbook->refresh_grid();
}

void TZENTO_98_main::prepare_writing_fluctuation_results()
{
    application::prepare_writing_fluctuation_results(*this);
}

void TZENTO_98_main::write_fluctuation_results(std::int32_t repetition, fluctuation_statistics& statistics)
{
    application::write_fluctuation_results(*this, repetition, statistics);
}

void display_fluctuation_results(TZENTO_98_main& main)
{
    // The loop selects other views, so the name of the present one is kept and selected again at
    // the end.
    const std::string remembered = main.views->current_view();
    for (const study_sheet& s : study_sheets(main, " fluctuation")) {
        main.workbook->select_or_create_sheet(s.name);
        view_page_part* page = main.views->find_page(s.name);
        if (page) main.views->select_view(s.name);
        else page = main.views->append_page(s.name);
        if (!page) continue;
        // One heading row and one row for each point: 100 points select rows 1 to 101. Four
        // columns take in the x grid and the statistics but leave out the single repetitions.
        main.workbook->book().current().select_range({1, 1, s.spectrum->no_points + 1, 4});
        // A reused page would otherwise keep the graph of an earlier run beside the new one.
        page->clear_elements();
        page->add_workbook_columns_graph(*s.plot, page->caption());
    }
    if (!remembered.empty()) main.views->select_view(remembered);
}

void repeat_parameter_fluctuation(TZENTO_98_main& main)
{
    if (main.sequence_running || main.fitting()) {
        framework::message_box(framework::fit_running_refusal);
        return;
    }
    // A count from a configuration file is held to the range the dialog allows, before anything is sent:
    // every repetition is a column of the sheets.
    const std::int32_t repetitions = main.fluctuation_repetitions;
    if (repetitions < 1 || repetitions > max_fluctuation_repetitions) {
        platform::message_box(repetitions_error(std::to_string(repetitions)));
        return;
    }
    platform::randomize();
    const platform::hourglass busy;
    const std::vector<framework::fit_parameter*> parameters = fit_parameters_of(main);
    // Saved values and parameters share their index, which the restoring loop relies on.
    std::vector<float> saved;
    for (const auto* p : parameters) saved.push_back(p->value);
    main.prepare_writing_fluctuation_results();
    fluctuation_statistics statistics;
    for (std::int32_t r = 1; r <= repetitions; ++r) {
        for (auto* p : parameters) {
            const double u = platform::random_uniform();
            // The uniform number u picks a place between the limits: limits 2 and 6 with u = 0.25
            // give 3. Each parameter gets a draw of its own.
            p->value = static_cast<float>(p->low_limit + u * (static_cast<double>(p->high_limit) - p->low_limit));
            p->send_value();
        }
        // Recalculated after the inner loop, so that a repetition shows all the new values
        // together.
        main.update_data();
        main.update_plot();
        main.write_fluctuation_results(r, statistics);
    }
    // Sending alone does not redraw; the recalculation at the end of the function does that for
    // all parameters at once.
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        parameters[i]->value = saved[i];
        parameters[i]->send_value();
    }
    display_fluctuation_results(main);
    main.update_data();
    main.update_plot();
}

void parameter_fluctuation(TZENTO_98_main& main)
{
    const std::string answer = platform::input_box("Parameter fluctuation", "Repetitions: ",
                                                   framework::int_to_string(main.fluctuation_repetitions, 4));
    const auto n = platform::parse_int(platform::trim_blanks(answer));
    if (!n || *n < 1 || *n > max_fluctuation_repetitions) {
        platform::message_box(repetitions_error(answer));
        return;
    }
    // Stored only after the check, so a refused answer leaves the earlier count in place.
    main.fluctuation_repetitions = static_cast<std::int32_t>(*n);
    repeat_parameter_fluctuation(main);
}

} // namespace application
