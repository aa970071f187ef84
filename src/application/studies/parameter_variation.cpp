#include "application/studies/parameter_variation.h"

#include <vector>

#include "application/main_window/zento_98_main.h"
#include "framework/objects/main_window_services.h"
#include "framework/spectrum/generic_y_field.h"
#include "framework/text/spectral_units.h"
#include "framework/text/user_messages.h"
#include "layers/ellipsometry/ellipsometry_spectrum.h"
#include "layers/spectra/spectra_list.h"

namespace application {

namespace {

// One sheet of a spectrum: its name, the curve it shows and the plot record of its x axis.
struct study_sheet
{
    std::string name;
    const framework::Tgeneric_y_field* spectrum = nullptr;
    const std::vector<float>* values = nullptr;
};

std::vector<study_sheet> variation_sheets(TZENTO_98_main& main)
{
    std::vector<study_sheet> sheets;
    for (const auto& item : main.spectra->items) {
        const auto* field = dynamic_cast<const framework::Tgeneric_y_field*>(item.get());
        if (!field) continue;
        if (const auto* e = dynamic_cast<const layers::TEllipsometry*>(field)) {
            sheets.push_back({field->caption() + " Psi", field, &field->y_values});
            sheets.push_back({field->caption() + " Delta", field, &e->value2_array});
        } else {
            sheets.push_back({field->caption(), field, &field->y_values});
        }
    }
    return sheets;
}

} // namespace

void prepare_writing_variation_results(TZENTO_98_main& main, const std::string&)
{
    framework::Treport_window& book = *main.workbook;
    for (const study_sheet& s : variation_sheets(main)) {
        book.select_or_create_sheet(s.name);
        book.clear_sheet();
        platform::sheet& sheet = book.book().current();
        const framework::Tgeneric_y_field& f = *s.spectrum;
        const std::string unit(framework::spectral_unit_name(f.spectral_unit));
        sheet.set_text(1, 1, f.plotpara.x.text.get() + " [" + unit + "]");
        const std::int32_t n = f.no_points;
        for (std::int32_t i = 0; i < n; ++i) {
            const double x = n > 1 ? f.xmin + static_cast<double>(i) * (f.xmax - f.xmin) / (n - 1) : f.xmin;
            sheet.set_number(i + 2, 1, x);
        }
        sheet.set_text(n + 3, 1, unit);
    }
    book.refresh_grid();
}

void write_variation_results(TZENTO_98_main& main, std::int32_t step, float value)
{
    framework::Treport_window& book = *main.workbook;
    for (const study_sheet& s : variation_sheets(main)) {
        book.select_or_create_sheet(s.name);
        platform::sheet& sheet = book.book().current();
        sheet.set_number(1, step + 2, value);
        for (std::size_t i = 0; i < s.values->size(); ++i)
            sheet.set_number(static_cast<int>(i) + 2, step + 2, (*s.values)[i]);
    }
    book.refresh_grid();
}

void repeat_parameter_variation(TZENTO_98_main& main)
{
    if (main.sequence_running || main.fitting()) {
        framework::message_box(framework::fit_running_refusal);
        return;
    }
    const std::int32_t n = main.variation_no_points;
    if (n < 2) return;
    free_fit_parameter& p = *main.variation_parameter;
    const float saved = p.value();
    prepare_writing_variation_results(main, p.get_name());
    for (std::int32_t k = 0; k < n; ++k) {
        const double value =
            (static_cast<double>(main.variation_max) - main.variation_min) * k / (n - 1) + main.variation_min;
        p.set_value(static_cast<float>(value));
        p.send_value();
        main.update_data();
        main.update_plot();
        write_variation_results(main, k, p.value());
    }
    p.set_value(saved);
    p.send_value();
    main.update_data();
    main.update_plot();
}

} // namespace application
