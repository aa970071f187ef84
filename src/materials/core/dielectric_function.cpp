/*
 * Derives n, k, the absorption coefficient and the energy loss from a complex dielectric function
 * held on a spectral grid, and plots, scales and stores them. The display mode steers this: a
 * change of mode marks its menu item, fills the arrays belonging to that mode and rescales the
 * plot, and drawing fills those arrays again first. The point formulas interpolate ε at a
 * wavenumber, and text requests for n, k and alpha go through the same formulas. Loading and
 * storing handle the base class level before the material level, whose fields depend on the stream
 * version.
 */
#include "materials/core/dielectric_function.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/complex/complex_parts.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/spectrum/spectrum_plot.h"
#include "framework/text/request_text.h"
#include "materials/core/ascii_case.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/float32.h"

namespace materials {

namespace {

// The name is set on the item that the parent's add returns, so caption and name stay independent.
// Without a handler the item gets an empty function, as the Property header does.
platform::menu_item& add_item(platform::menu_item& parent, std::string name, std::string caption,
                              std::function<void()> click = {})
{
    auto& item = parent.add(std::move(caption), std::move(click));
    item.name = std::move(name);
    return item;
}

// The first characters of the request in upper case, for the keyword test.
bool starts_with_keyword(std::string_view request, std::string_view upper_keyword)
{
    // Only the request is converted, so the keyword must be given in upper case. With "N AT", the
    // request "n at 500 nm" is cut to "n at", becomes "N AT" and matches.
    return request.size() >= upper_keyword.size() &&
           ascii_upper_case(request.substr(0, upper_keyword.size())) == upper_keyword;
}

} // namespace

// The inputs are copies, so a caller may pass the same variables as outputs, as convert_nk_to_eps
// does. For n = 2 and k = 1 the result is e1 = 4 - 1 = 3 and e2 = 2 * 2 * 1 = 4.
void nk_to_eps(float n, float k, float& e1, float& e2)
{
    const long double ln = n, lk = k;
    // Both parts are converted before either output is written, so an exception from a conversion
    // leaves e1 and e2 as they were.
    const float re = platform::to_float32(ln * ln - lk * lk);
    const float im = platform::to_float32(2 * ln * lk);
    e1 = re;
    e2 = im;
}

TDielectric_function::TDielectric_function(platform::form* owner) : framework::Tgeneric_complex_field(owner)
{
    name = "Dielectric_function";
    type_name = imported_df_type_name;
    spectral_unit = framework::spectral_units::electronvolt;
    set_caption("Dielectric function");

    // The real part's record is filled first because further records are copied from it below. Its
    // axis call needs spectral_unit, which is therefore set before.
    auto& re = plotpara_re;
    re.x.decimals = 1;
    re.x.maximum = 1;
    re.x.ticks = 0.2f;
    re.x.offset = 50;
    re.x.height = 7;
    framework::set_spectrum_axis(re, spectral_unit);
    re.y.offset = 30;
    re.y.height = 7;
    re.y.text.set("Dielectric function");
    re.title.set("");
    re.pen_data = 4;
    plotpara_im.pen_data = 2;
    plotpara_im.line_mode = 3;
    // These copies come after all the plot settings; a default set below them would be missing
    // from the backup and property records.
    plotpara_re_backup = plotpara_re;
    plotpara_im_backup = plotpara_im;
    plotpara_property = plotpara_re;
    display_mode = display_modes::dielectric_function;
    // The base constructor has already made the grid, so the derived arrays can take its length
    // here. update_extra_fields indexes them by grid point without a bounds check.
    const auto n = static_cast<std::size_t>(data.no_points());
    n_values.assign(n, 0.0f);
    k_values.assign(n, 0.0f);
    alpha_values.assign(n, 0.0f);
    loss_values.assign(n, 0.0f);
    build_material_window();
    // The window starts with no focused control, so that its keys reach the window.
    set_active_control(nullptr);
}

TDielectric_function::~TDielectric_function() = default;

// Must run before the first call of check_display_mode_item, which uses the four display item
// pointers set here without testing them for null.
void TDielectric_function::build_material_window()
{
    if (Range1) Range1->visible = false;
    // The complex field's Import item runs the material's import with its five filters.
    Import1->on_click = [this] { Import1Click(); };
    auto& bar = menu();
    // This menu stays hidden and its entries have no handlers; imports run through Import1.
    Importmenu1 = &add_item(bar, "Importmenu1", "Import");
    Importmenu1->visible = false;
    for (const char* caption : {"Standard format", "Data table", "SOPRA format", "n and k (standard)",
                                "n and k (table)"})
        Importmenu1->add(caption);

    Property1 = &add_item(bar, "Property1", "Property");
    Dielectricfunction1 = &add_item(*Property1, "Dielectricfunction1", "Dielectric function",
                                    [this] { set_display_mode(display_modes::dielectric_function); });
    Refractiveindex1 = &add_item(*Property1, "Refractiveindex1", "Refractive index",
                                 [this] { set_display_mode(display_modes::refractive_index); });
    Absorptioncoefficient1 = &add_item(*Property1, "Absorptioncoefficient1", "Absorption coefficient",
                                       [this] { set_display_mode(display_modes::absorption); });
    Energylossfunction1 = &add_item(*Property1, "Energylossfunction1", "Energy loss function",
                                    [this] { set_display_mode(display_modes::energy_loss); });
    // Matches the display mode that the constructor sets before it builds the window.
    Dielectricfunction1->checked = true;
    Property1->add_separator();
    add_item(*Property1, "Updateviews1", "Update views").visible = false;
    const char* property_items[] = {"Thermal conductivity", "Density", "Dynamic viscosity", "Specific heat"};
    // The index captured by value selects the row of property_table, so the captions must keep
    // that table's order: 0 to 3 here, 4 for etching and 5 for deposition.
    for (std::size_t i = 0; i < 4; ++i)
        Property1->add(property_items[i], [this, i] { property_dialog(i); });
    add_item(*Property1, "Electricalconductivity1", "Electrical conductivity").visible = false;
    Property1->add("Etching rate", [this] { property_dialog(4); });
    Property1->add("Deposition rate", [this] { property_dialog(5); });

    Workbook1->add("Export x, e1, e2, n, k, alpha, energy loss", [this] { export_all_to_workbook(); });
    Workbook1->add("Import x, n, k", [this] { import_nk_from_workbook(); });
    Workbook1->add("Export x, n, k", [this] { export_nk_to_workbook(); });
    Workbook1->add_separator();

    // load_configuration sets filter_index 1 for object files and 2 for files of the previous
    // generation, so the order of the first two entries matters.
    OpenDialog1.filter = "Imported dielectric function|*.df|Imp. diel. func. ZENTO_94|*.idf|All files|*.*";
    OpenDialog1.default_ext = "df";
    SaveDialog1.filter = "Imported dielectric function|*.df|All files|*.*";
    SaveDialog1.default_ext = "df";
    // Import1Click chooses the reader by the position of the entry, 1 to 5; a reordered filter
    // would send files to the wrong reader.
    importdialog.filter = "Standard format|*.std|Data table (x, real, imag)|*.txt|SOPRA format|*.nk|n and k "
                          "from standard file|*.std|n and k from data table (x, n, k)|*.txt";
}

// Derived quantities.

void TDielectric_function::get_n_kappa(float& n, float& k, float x)
{
    float e1 = 0, e2 = 0;
    interpol(e1, e2, x);
    framework::complex_sqrt(e1, e2, n, k);
}

// Takes k from the virtual get_n_kappa, so a derived class that overrides it changes the
// absorption too. For k = 0.1 at x = 10000 1/cm the result is about 12566 1/cm.
float TDielectric_function::intensity_absorption(float x)
{
    float n = 0, k = 0;
    get_n_kappa(n, k, x);
    return platform::to_float32(four_pi * k * x);
}

// Divides -1 by ε and keeps the imaginary part. For ε = 3 + 4i the quotient is (-3 + 4i) / 25, so
// the loss is 0.16.
float TDielectric_function::energy_loss(float x)
{
    float e1 = 0, e2 = 0;
    interpol(e1, e2, x);
    float re = 0, im = 0;
    framework::complex_div_checked(-1, 0, e1, e2, re, im);
    return im;
}

// Arrays of the other modes keep their old contents, so whoever reads an array must first run this
// in the matching mode.
void TDielectric_function::update_extra_fields()
{
    const std::int32_t n = data.no_points();
    for (std::int32_t i = 0; i < n; ++i) {
        const auto j = static_cast<std::size_t>(i);
        switch (display_mode) {
        case display_modes::refractive_index: {
            get_n_kappa(n_values[j], k_values[j], wavenumber_from_point(i));
            break;
        }
        case display_modes::absorption:
            alpha_values[j] = intensity_absorption(wavenumber_from_point(i));
            break;
        case display_modes::energy_loss:
            loss_values[j] = energy_loss(wavenumber_from_point(i));
            break;
        default:
            // The dielectric function itself is read straight from data and needs no derived
            // array, so the loop ends at its first point; an unknown mode ends the same way.
            return;
        }
    }
}

void TDielectric_function::change_no_points(std::int32_t n)
{
    framework::Tgeneric_complex_field::change_no_points(n);
    // A negative count becomes 0 here, since the cast to an unsigned size would otherwise ask for
    // a huge array. Added points hold 0 until update_extra_fields fills them.
    const auto count = static_cast<std::size_t>(std::max(n, 0));
    n_values.resize(count, 0.0f);
    k_values.resize(count, 0.0f);
    alpha_values.resize(count, 0.0f);
    loss_values.resize(count, 0.0f);
}

// Requests.

framework::evaluation_result TDielectric_function::evaluate_request(std::string_view request, float value)
{
    enum class quantity { n, k, alpha };
    quantity which;
    if (starts_with_keyword(request, "N AT"))
        which = quantity::n;
    else if (starts_with_keyword(request, "K AT"))
        which = quantity::k;
    else if (starts_with_keyword(request, "ALPHA AT"))
        which = quantity::alpha;
    else
        return {false, false, value};
    // Words count from 1: in "n at 500 nm" the third is the number and the fourth the unit, and x
    // becomes 20000 1/cm.
    float x = 0;
    if (!framework::wavenumber_from_text(framework::word_of(request, 3), framework::word_of(request, 4), x)) {
        platform::message_box("Error in function evaluation! Argument:" + std::string(request));
        return {true, true, value};
    }
    if (which == quantity::alpha) return {true, false, intensity_absorption(x)};
    float n = 0, k = 0;
    get_n_kappa(n, k, x);
    return {true, false, which == quantity::n ? n : k};
}

// Drawing.

void TDielectric_function::set_display_mode(std::int32_t mode)
{
    // The calls below all read the mode, so it is stored first. The arrays are filled before
    // scaling because auto_scale_graphics takes them as they stand.
    display_mode = mode;
    check_display_mode_item();
    update_extra_fields();
    auto_scale_graphics();
}

void TDielectric_function::check_display_mode_item()
{
    // The order follows the display_modes constants, so the array index equals the mode.
    platform::menu_item* items[] = {Dielectricfunction1, Refractiveindex1, Absorptioncoefficient1,
                                    Energylossfunction1};
    for (std::int32_t i = 0; i < 4; ++i)
        items[i]->checked = i == display_mode;
}

void TDielectric_function::do_plot()
{
    // The grid values may have changed since the mode was chosen, so the arrays are computed anew
    // for every drawing.
    update_extra_fields();
    const auto both = [this](const char* text, framework::field_view re, framework::field_view im) {
        plotpara_re.y.text.set(text);
        plotpara_im.y.text.set(text);
        const auto reports = framework::plot_complex_parts(plots, data, re, im);
        report_plot(reports.re, plotpara_re);
        report_plot(reports.im, plotpara_im);
    };
    // A single curve is drawn with the real part's plot parameters; the imaginary part's record is
    // left alone.
    const auto one = [this](const char* text, framework::field_view values) {
        plotpara_re.y.text.set(text);
        report_plot(framework::plot_2d(values, values, true, xmin, xmax, no_points, plotpara_re), plotpara_re);
    };
    switch (display_mode) {
    case display_modes::dielectric_function:
        both("Dielectric function", data.re_values(), data.im_values());
        break;
    case display_modes::refractive_index:
        both("Refractive index", n_values, k_values);
        break;
    case display_modes::absorption:
        one("Absorption coefficient [1/cm]", alpha_values);
        break;
    case display_modes::energy_loss:
        one("Energy loss function", loss_values);
        break;
    default:
        break;
    }
}

void TDielectric_function::auto_scale_graphics()
{
    std::array<framework::field_view, 2> sources{};
    std::size_t count = 0;
    switch (display_mode) {
    case display_modes::dielectric_function:
        sources = {data.re_values(), data.im_values()};
        count = 2;
        break;
    case display_modes::refractive_index:
        sources = {n_values, k_values};
        count = 2;
        break;
    case display_modes::absorption:
        sources[0] = alpha_values;
        count = 1;
        break;
    case display_modes::energy_loss:
        sources[0] = loss_values;
        count = 1;
        break;
    default:
        break;
    }
    // Only the filled views are passed on: two for ε or n and k, one for absorption or energy
    // loss, none for an unknown mode.
    framework::auto_scale_complex_parts(plots, data, std::span(sources).first(count));
    full_redraw();
}

// Records.

void TDielectric_function::store_config(platform::config_stream& stream)
{
    framework::Tgeneric_complex_field::store_config(stream);
    store_material_level(stream);
}

void TDielectric_function::load_config(platform::config_stream& stream)
{
    framework::Tgeneric_complex_field::load_config(stream);
    // The loaded grid may differ in length from the derived arrays, which must match it before
    // anything fills or plots them.
    if (data.no_points() != static_cast<std::int32_t>(n_values.size())) change_no_points(data.no_points());
    load_material_level(stream);
}

// Fields by version: display mode and property plot record from 2.1, four properties from 2.11,
// three more from 2.12. No section end.
void TDielectric_function::store_material_level(platform::config_stream& stream)
{
    using framework::version_at_least;
    using framework::write_version;
    // The order of the writes is the file format and must agree with load_material_level. A 2.11
    // stream, for example, gets the mode, the plot record and four properties, but not the last
    // three.
    if (version_at_least(write_version, 2.1L)) {
        stream.write_int32(display_mode);
        stream.write_bytes(plotpara_property.to_bytes());
    }
    if (version_at_least(write_version, 2.11L))
        for (float v : {thermal_conductivity, reserved_property, etch_rate, deposition_rate})
            stream.write_float32(v);
    if (version_at_least(write_version, 2.12L))
        for (float v : {specific_heat, density, dynamic_viscosity})
            stream.write_float32(v);
}

void TDielectric_function::load_material_level(platform::config_stream& stream)
{
    using framework::read_version;
    using framework::version_at_least;
    // Fields that an older stream lacks are not read, so they keep the values the object already
    // had.
    if (version_at_least(read_version, 2.1L)) {
        display_mode = stream.read_int32();
        const auto bytes = stream.read_bytes(framework::plot_parameters::size);
        plotpara_property =
            framework::plot_parameters::from_bytes(std::span<const std::uint8_t, framework::plot_parameters::size>(
                bytes.data(), framework::plot_parameters::size));
    }
    if (version_at_least(read_version, 2.11L))
        for (float* v : {&thermal_conductivity, &reserved_property, &etch_rate, &deposition_rate})
            *v = stream.read_float32();
    if (version_at_least(read_version, 2.12L))
        for (float* v : {&specific_heat, &density, &dynamic_viscosity})
            *v = stream.read_float32();
    // Runs for each version, so the menu mark follows the mode whether it was just read or kept.
    check_display_mode_item();
}

} // namespace materials
