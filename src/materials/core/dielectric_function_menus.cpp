// The material's menus: the import dialog, the workbook columns and the property dialogs.
#include <array>

#include "framework/text/number_text.h"
#include "framework/text/spectral_units.h"
#include "materials/core/dielectric_function.h"
#include "platform/dialogs.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"

namespace materials {

namespace {

// The member pointer lets one dialog edit any of the scalar properties.
struct property_entry
{
    const char* prompt;
    float TDielectric_function::*field;
    long double shown_scale; ///< shown = stored × scale; stored = entered / scale
    std::int32_t decimals;
    const char* word;
};

// The row order is fixed by the indices that build_material_window passes to property_dialog. The
// scales turn stored units into the prompt's units: a viscosity of 1.8e-5 shows as 1.8, a specific
// heat of 700 as 0.7.
const std::array<property_entry, 6> property_table{{
    {"Thermal conductivity [W/(m*K)]", &TDielectric_function::thermal_conductivity, 1, 6, "thermal conductivity"},
    {"Density [kg/m^3]", &TDielectric_function::density, 1, 3, "density"},
    {"Dynamic viscosity [10^-5 kg/(m*s)]", &TDielectric_function::dynamic_viscosity, 1e5L, 3, "dynamic viscosity"},
    {"Specific heat [10^3 J/(kg*K)]", &TDielectric_function::specific_heat, 1e-3L, 3, "specific heat"},
    {"Etch rate [nm/s]", &TDielectric_function::etch_rate, 1, 5, "etch rate"},
    {"Deposition rate [nm/s]", &TDielectric_function::deposition_rate, 1, 5, "deposition rate"},
}};

// x of point i in the material's own unit; the one point of a one-point grid is at xmin.
float point_x(const framework::complex_field_data& data, std::int32_t i)
{
    return data.no_points() == 1 ? data.xmin : data.xval(i);
}

} // namespace

void TDielectric_function::Import1Click()
{
    // A cancelled dialog leaves the material and the plot untouched.
    if (!importdialog.execute()) return;
    const std::string file = importdialog.file_name;
    switch (importdialog.filter_index) {
    case 1:
        import_standard(file);
        do_range_dialog(1);
        break;
    case 2:
        import_table(file, 0);
        do_range_dialog(1);
        break;
    case 3:
        import_sopra();
        do_range_dialog(1);
        break;
    case 4:
        import_nk_standard(file);
        do_range_dialog(1);
        break;
    case 5: {
        // The first pass takes one grid point per line, which gives the range dialog a point count
        // to offer.
        import_nk_table(file, 0);
        // The dialog edits a copy of the count, so the old count remains for the comparison below.
        std::int32_t n = no_points;
        plain_range_dialog(2, xmin, xmax, n, spectral_unit);
        set_spectrum_axis();
        // A new count needs a second reading of the file, because the grid values have already
        // been converted from n and k to ε.
        if (n != no_points) import_nk_table(file, n);
        break;
    }
    default:
        break;
    }
    full_redraw();
}

void TDielectric_function::property_dialog(std::size_t which)
{
    // An index outside the table throws std::out_of_range.
    const property_entry& p = property_table.at(which);
    float& stored = this->*p.field;
    const float shown = static_cast<float>(stored * p.shown_scale);
    const std::string answer =
        platform::input_box(caption(), p.prompt, framework::real_to_string(shown, 12, p.decimals));
    const auto value = platform::parse_double(platform::trim_blanks(answer));
    const long double new_value = value ? *value / p.shown_scale : 0;
    // The negated comparison rejects NaN as well as zero and negative input. The range test
    // applies to the value in stored units, not to the number typed: 1.8 for viscosity is tested
    // and stored as 1.8e-5.
    if (!value || !(*value > 0) || !platform::fits_float32(new_value)) {
        platform::message_box("Illegal " + std::string(p.word) + " value: " + answer +
                              "   Current setting is not changed. Try again!");
        return;
    }
    stored = static_cast<float>(new_value);
}

void TDielectric_function::export_all_to_workbook()
{
    // Without a report window there is no sheet to write to, so the export does nothing.
    if (!framework::report_window) return;
    platform::sheet& sheet = framework::report_window->book().current();
    const int col = sheet.col();
    int row = sheet.row();
    // The empty headings are spacer columns; the positions must match the column offsets used for
    // the numbers below.
    const std::array<std::string, 10> header{std::string(framework::spectral_unit_name(spectral_unit)),
                                             "e1", "e2", "", "n", "k", "", "alpha [1/cm]", "", "energy loss"};
    for (int c = 0; c < 10; ++c)
        sheet.set_text(row, col + c, header[static_cast<std::size_t>(c)]);
    sheet.set_current(++row, col);
    for (std::int32_t i = 0; i < data.no_points(); ++i, ++row) {
        // The formulas need the wavenumber in 1/cm, while the first column shows x in the
        // material's own unit.
        const float x = wavenumber_from_point(i);
        float n = 0, k = 0;
        get_n_kappa(n, k, x);
        sheet.set_number(row, col, point_x(data, i));
        sheet.set_number(row, col + 1, data.real_val(i));
        sheet.set_number(row, col + 2, data.imag_val(i));
        sheet.set_text(row, col + 3, "");
        sheet.set_number(row, col + 4, n);
        sheet.set_number(row, col + 5, k);
        sheet.set_text(row, col + 6, "");
        sheet.set_number(row, col + 7, intensity_absorption(x));
        sheet.set_text(row, col + 8, "");
        sheet.set_number(row, col + 9, energy_loss(x));
        // The current cell moves below each finished row, so the next export from there starts
        // under this table.
        sheet.set_current(row + 1, col);
    }
}

void TDielectric_function::export_nk_to_workbook()
{
    if (!framework::report_window) return;
    platform::sheet& sheet = framework::report_window->book().current();
    const int col = sheet.col();
    int row = sheet.row();
    sheet.set_text(row, col, framework::spectral_unit_name(spectral_unit));
    sheet.set_text(row, col + 1, "n");
    sheet.set_text(row, col + 2, "k");
    // Steps past the heading, so that the cell is below it even when the grid has no points.
    sheet.set_current(++row, col);
    for (std::int32_t i = 0; i < data.no_points(); ++i, ++row) {
        float n = 0, k = 0;
        get_n_kappa(n, k, wavenumber_from_point(i));
        sheet.set_number(row, col, point_x(data, i));
        sheet.set_number(row, col + 1, n);
        sheet.set_number(row, col + 2, k);
        sheet.set_current(row + 1, col);
    }
}

void TDielectric_function::import_nk_from_workbook()
{
    if (!framework::report_window) return;
    import_workbook(*framework::report_window);
    // The imported columns are n and k, held in the real and imaginary arrays. They must be
    // converted exactly once and before the plot is updated; a second conversion would treat ε as
    // n and k.
    convert_nk_to_eps();
    update_plot();
}

} // namespace materials
