// The studies of the alternative main window: beside the spectra's sheets, the quantities with a simple
// value go into the sheets "Colors" (variation) and "Colors fluctuation", one row per quantity.
#include <algorithm>
#include <optional>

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

/// The quantity's value into a cell; "---" in place of a value it could not compute.
void write_value(platform::sheet& sheet, int row, int column, std::optional<float> value)
{
    if (value) sheet.set_number(row, column, *value);
    else sheet.set_text(row, column, views::no_quantity_value);
}

std::optional<float> value_of(const integral_quantity& q)
{
    return q.has_value() ? std::optional<float>(q.value) : std::nullopt;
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
        write_value(sheet, static_cast<int>(i) + 2, step + 2, value_of(*quantities[i]));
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
        colour_minimum_.resize(quantities.size());
        colour_maximum_.resize(quantities.size());
    }
    workbook->select_or_create_sheet(colors_fluctuation_sheet);
    platform::sheet& sheet = workbook->book().current();
    sheet.set_number(1, repetition + 5, repetition);
    for (std::size_t i = 0; i < quantities.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        // The range covers the repetitions that gave a value.
        const std::optional<float> v = value_of(*quantities[i]);
        if (v) {
            colour_minimum_[i] = std::min(colour_minimum_[i].value_or(*v), *v);
            colour_maximum_[i] = std::max(colour_maximum_[i].value_or(*v), *v);
        }
        write_value(sheet, row, repetition + 5, v);
        write_value(sheet, row, 2, colour_minimum_[i]);
        write_value(sheet, row, 3, colour_maximum_[i]);
    }
    workbook->refresh_grid();
}

} // namespace quantities
