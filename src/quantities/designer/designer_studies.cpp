// The studies of the alternative main window: beside the spectra's sheets, the quantities with a simple
// value go into the sheets "Colors" (variation) and "Colors fluctuation", one row per quantity.
#include <algorithm>

#include "application/studies/parameter_fluctuation.h"
#include "quantities/base/integral_quantity.h"
#include "quantities/designer/vitrel_designer.h"
#include "quantities/list/int_quant_list.h"

namespace quantities {

namespace {

/// The quantities with a simple value, in list order.
std::vector<const integral_quantity*> simple_quantities(const Tint_quant_list& list)
{
    std::vector<const integral_quantity*> out;
    for (std::int32_t i = 0; i < list.quantity_count(); ++i)
        if (const integral_quantity* q = list.quantity(i); q && q->has_simple_value()) out.push_back(q);
    return out;
}

/// The sheet made current (inserted in front when missing) and emptied; column 1 gets `heading` and
/// below it the long names of the quantities.
platform::sheet& begin_colour_sheet(framework::Treport_window& book, const char* name,
                                    const std::string& heading,
                                    const std::vector<const integral_quantity*>& quantities)
{
    book.select_or_create_sheet(name);
    book.clear_sheet();
    platform::sheet& sheet = book.book().current();
    sheet.set_text(1, 1, heading);
    for (std::size_t i = 0; i < quantities.size(); ++i)
        sheet.set_text(static_cast<int>(i) + 2, 1, quantities[i]->long_name());
    return sheet;
}

} // namespace

void TVitrel_designer::prepare_writing_variation_results(const std::string& parameter_name)
{
    TZENTO_98_main::prepare_writing_variation_results(parameter_name);
    begin_colour_sheet(*workbook, colors_sheet, parameter_name, simple_quantities(*int_quant_list));
    workbook->refresh_grid();
}

void TVitrel_designer::write_variation_results(std::int32_t step, float value)
{
    TZENTO_98_main::write_variation_results(step, value);
    workbook->select_or_create_sheet(colors_sheet);
    platform::sheet& sheet = workbook->book().current();
    sheet.set_number(1, step + 2, value);
    const std::vector<const integral_quantity*> quantities = simple_quantities(*int_quant_list);
    for (std::size_t i = 0; i < quantities.size(); ++i)
        sheet.set_number(static_cast<int>(i) + 2, step + 2, quantities[i]->value);
    workbook->refresh_grid();
}

void TVitrel_designer::prepare_writing_fluctuation_results()
{
    TZENTO_98_main::prepare_writing_fluctuation_results();
    platform::sheet& sheet = begin_colour_sheet(*workbook, colors_fluctuation_sheet, "Parameter fluctuation",
                                                simple_quantities(*int_quant_list));
    sheet.set_text(1, 2, "Minimum");
    sheet.set_text(1, 3, "Maximum");
    colour_minimum_.clear();
    colour_maximum_.clear();
    workbook->refresh_grid();
}

void TVitrel_designer::write_fluctuation_results(std::int32_t repetition,
                                                 application::fluctuation_statistics& statistics)
{
    TZENTO_98_main::write_fluctuation_results(repetition, statistics);
    const std::vector<const integral_quantity*> quantities = simple_quantities(*int_quant_list);
    if (repetition == 1 || colour_minimum_.size() != quantities.size()) {
        colour_minimum_.clear();
        colour_maximum_.clear();
        for (const integral_quantity* q : quantities) {
            colour_minimum_.push_back(q->value);
            colour_maximum_.push_back(q->value);
        }
    }
    workbook->select_or_create_sheet(colors_fluctuation_sheet);
    platform::sheet& sheet = workbook->book().current();
    sheet.set_number(1, repetition + 5, repetition);
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        const float v = quantities[i]->value;
        colour_minimum_[i] = std::min(colour_minimum_[i], v);
        colour_maximum_[i] = std::max(colour_maximum_[i], v);
        sheet.set_number(row, repetition + 5, v);
        sheet.set_number(row, 2, colour_minimum_[i]);
        sheet.set_number(row, 3, colour_maximum_[i]);
    }
    workbook->refresh_grid();
}

} // namespace quantities
