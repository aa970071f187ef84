/*
 * Turns the list of simulated spectra into workbook sheets for the studies. One function describes
 * the sheets without touching the workbook, the other prepares a single described sheet and
 * returns it for the caller to fill from column 2 on. The descriptions point into the spectra, so
 * they hold only while those spectra exist and their list entries are not replaced.
 */
#include "application/studies/study_sheets.h"

#include "application/main_window/zento_98_main.h"
#include "framework/text/spectral_units.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/spectra/spectra_list.h"

namespace application {

std::vector<study_sheet> study_sheets(TZENTO_98_main& main, std::string_view suffix)
{
    std::vector<study_sheet> sheets;
    const std::string end(suffix);
    for (const auto& item : main.spectra->items) {
        // Items of the list that are not y fields get no sheet.
        const auto* field = dynamic_cast<const framework::Tgeneric_y_field*>(item.get());
        if (!field) continue;
        if (const auto* e = dynamic_cast<const layers::TEllipsometry*>(field)) {
            sheets.push_back({field->caption() + " Psi" + end, field, &field->y_values, &field->plotpara});
            sheets.push_back({field->caption() + " Delta" + end, field, &e->value2_array, &e->delta_plotpara});
        } else {
            sheets.push_back({field->caption() + end, field, &field->y_values, &field->plotpara});
        }
    }
    return sheets;
}

platform::sheet& begin_study_sheet(TZENTO_98_main& main, const study_sheet& s, bool unit_in_heading)
{
    framework::Treport_window& book = *main.workbook;
    book.select_or_create_sheet(s.name);
    book.clear_sheet();
    platform::sheet& sheet = book.book().current();
    const framework::Tgeneric_y_field& f = *s.spectrum;
    const std::string unit(framework::spectral_unit_name(f.spectral_unit));
    sheet.set_text(1, 1, unit_in_heading ? f.plotpara.x.text.get() + " [" + unit + "]" : s.plot->x.text.get());
    const std::int32_t n = f.no_points;
    for (std::int32_t i = 0; i < n; ++i) {
        // Both end points belong to the grid: with xmin 400, xmax 800 and 5 points the step is
        // 100, and rows 2 to 6 hold 400 to 800. A single point takes xmin, which avoids dividing
        // by zero.
        const double x = n > 1 ? f.xmin + static_cast<double>(i) * (f.xmax - f.xmin) / (n - 1) : f.xmin;
        sheet.set_number(i + 2, 1, x);
    }
    // One row stays empty below the grid: 5 points end in row 6 and the unit stands in row 8.
    sheet.set_text(n + 3, 1, unit);
    return sheet;
}

} // namespace application
