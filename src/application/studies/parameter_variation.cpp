/*
 * Steps one parameter evenly through a range and records the spectra at each step. The run
 * prepares the sheets once, then for each step sets and sends the value, recalculates and only
 * then writes, because writing copies whatever values the spectra hold. The former value is sent
 * back at the end with one more recalculation, which is not recorded.
 */
#include "application/studies/parameter_variation.h"

#include <vector>

#include "application/main_window/zento_98_main.h"
#include "application/studies/study_selection.h"
#include "application/studies/study_sheets.h"
#include "framework/objects/main_window_services.h"
#include "framework/text/user_messages.h"

namespace application {

void prepare_writing_variation_results(TZENTO_98_main& main, const std::string&)
{
    for (const study_sheet& s : study_sheets(main, "")) begin_study_sheet(main, s, true);
    main.workbook->refresh_grid();
}

void write_variation_results(TZENTO_98_main& main, std::int32_t step, float value)
{
    framework::Treport_window& book = *main.workbook;
    // Step 0 fills column 2, next to the x grid. The parameter value heads the column and point i
    // stands in row i + 2.
    for (const study_sheet& s : study_sheets(main, "")) {
        book.select_or_create_sheet(s.name);
        platform::sheet& sheet = book.book().current();
        sheet.set_number(1, step + 2, value);
        for (std::size_t i = 0; i < s.values->size(); ++i)
            sheet.set_number(static_cast<int>(i) + 2, step + 2, (*s.values)[i]);
    }
    book.refresh_grid();
}

void TZENTO_98_main::prepare_writing_variation_results(const std::string& parameter_name)
{
    application::prepare_writing_variation_results(*this, parameter_name);
}

void TZENTO_98_main::write_variation_results(std::int32_t step, float value)
{
    application::write_variation_results(*this, step, value);
}

void repeat_parameter_variation(TZENTO_98_main& main)
{
    if (main.sequence_running || main.fitting()) {
        framework::message_box(framework::fit_running_refusal);
        return;
    }
    const std::int32_t n = main.variation_no_points;
    // At least two points are needed, since the step formula divides by n - 1.
    if (n < 2) return;
    // Step k is column k + 2 of the sheets: a count past the sheet's last column (a dialog entry or a
    // configuration's) is refused before a value is sent.
    if (n > max_variation_points) {
        framework::message_box(study_parameters_error_text);
        return;
    }
    free_fit_parameter& p = *main.variation_parameter;
    const float saved = p.value();
    main.prepare_writing_variation_results(p.get_name());
    for (std::int32_t k = 0; k < n; ++k) {
        // From 10 to 20 with 5 points, k = 1 gives 12.5 and k = 4 gives 20, so both ends of the
        // range are included.
        const double value =
            (static_cast<double>(main.variation_max) - main.variation_min) * k / (n - 1) + main.variation_min;
        p.set_value(static_cast<float>(value));
        p.send_value();
        main.update_data();
        main.update_plot();
        // The value is read back from the parameter, so the column heading shows what it holds
        // after the step.
        main.write_variation_results(k, p.value());
    }
    p.set_value(saved);
    p.send_value();
    main.update_data();
    main.update_plot();
}

} // namespace application
