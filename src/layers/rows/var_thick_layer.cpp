/*
 * Adds a distribution width and kind to the simple layer, as a second fit parameter and two
 * further cells. The width is kept in cm like the thickness and passes through the same unit(), so
 * a derived row that changes the unit changes both.
 */
#include "layers/rows/var_thick_layer.h"

#include <cmath>
#include <limits>

#include "framework/text/number_text.h"

namespace layers {

void var_thick_layer::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    if (index == 1)
        value = shown_thickness();
    else if (index == 2)
        value = static_cast<float>(static_cast<double>(variation) * unit().per_cm);
    else
        return;
    // Reached only for index 1 or 2; other indices return with both outputs untouched.
    digits = 4;
}

void var_thick_layer::name_of_fit_parameter(std::int32_t index, std::string& text)
{
    if (index == 1) text = parameter_prefix() + material_part() + ": Thickness";
    if (index == 2) text = parameter_prefix() + material_part() + ": Thickness variation";
}

void var_thick_layer::set_fit_parameter(std::int32_t index, float value)
{
    if (index == 1) set_shown_thickness(value);
    // A width of 50 in an nm row becomes 50 / 1e7 = 5e-6 cm; one that does not fit leaves the old
    // width.
    if (index == 2)
        if (const auto cm = layer_float(value / unit().per_cm)) variation = *cm;
}

void var_thick_layer::store_config(platform::config_stream& stream)
{
    // The base fields come first, including their version-dependent tail, and load_config reads in
    // the same order.
    simple_layer::store_config(stream);
    stream.write_float32(variation);
    stream.write_int32(distribution_kind);
}

void var_thick_layer::load_config(platform::config_stream& stream)
{
    simple_layer::load_config(stream);
    variation = stream.read_float32();
    distribution_kind = stream.read_int32();
}

std::string var_thick_layer::cell_text(std::int32_t column)
{
    if (column == layer_column::variation) {
        const float shown = static_cast<float>(static_cast<double>(variation) * unit().per_cm);
        return framework::real_to_string(shown, 12, 4) + unit().text;
    }
    return column == 6 ? framework::int_to_string(distribution_kind, 2) : basic_cell_text(column);
}

bool var_thick_layer::set_cell_text(std::int32_t column, const std::string& text)
{
    if (column == layer_column::material) {
        coherent = coherent ? 0 : 1;
        return true;
    }
    const auto v = layer_number_text(text);
    // Text that is no number counts as handled and changes nothing.
    if (!v) return true;
    if (column == layer_column::thickness) set_shown_thickness(*v);
    if (column == layer_column::variation)
        if (const auto cm = layer_float(*v / unit().per_cm)) variation = *cm;
    if (column == 6) {
        // Rounded to a whole number, so 1.6 selects 2. The range test must precede the cast, since
        // converting a double outside the integer range is undefined; a NaN fails both
        // comparisons.
        const double k = std::nearbyint(*v);
        if (k >= std::numeric_limits<std::int32_t>::min() && k <= std::numeric_limits<std::int32_t>::max())
            distribution_kind = static_cast<std::int32_t>(k);
    }
    return true;
}

} // namespace layers
