/*
 * Keeps a typed formula beside its parsed tree and turns the pair into one amplitude factor per
 * wavenumber. The constructor, set_formula and load_config each parse again after the text is set,
 * so text and tree stay matched. The constants c1 and c2 are not part of the tree:
 * prepare_wavenumber hands them over just before evaluating, so a fit or a cell edit can change
 * them without a new parse.
 */
#include "layers/rows/roughness_layer.h"

#include "framework/formula/formula_evaluate.h"
#include "framework/formula/formula_state.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "framework/text/stream_strings.h"
#include "materials/core/ascii_case.h"
#include "platform/float32.h"

namespace layers {

namespace {
constexpr std::size_t old_formula_field = 256; // a short string before version 1.62
constexpr long double long_formula_version = 1.62L;
} // namespace

roughness_layer::roughness_layer() : generic_layer(layer_type::roughness, "Rough interface")
{
    tree = framework::parse_formula(formula);
}

void roughness_layer::get_fit_parameter(std::int32_t index, std::int32_t& digits, float& value)
{
    // For an index other than 1 or 2, digits and value keep what the caller put there.
    if (index != 1 && index != 2) return;
    digits = 4;
    value = index == 1 ? c1 : c2;
}

void roughness_layer::name_of_fit_parameter(std::int32_t index, std::string& text)
{
    if (index == 1) text = parameter_prefix() + ":  Roughness parameter C1";
    if (index == 2) text = parameter_prefix() + ":  Roughness parameter C2";
}

void roughness_layer::set_fit_parameter(std::int32_t index, float value)
{
    if (index == 1) c1 = value;
    if (index == 2) c2 = value;
}

void roughness_layer::store_config(platform::config_stream& stream)
{
    generic_layer::store_config(stream);
    if (framework::version_below(framework::write_version, long_formula_version))
        framework::write_short_string(stream, formula, old_formula_field);
    else
        framework::write_long_string(formula, stream);
    stream.write_float32(c1);
    stream.write_float32(c2);
}

void roughness_layer::load_config(platform::config_stream& stream)
{
    generic_layer::load_config(stream);
    if (framework::version_below(framework::read_version, long_formula_version))
        formula = framework::read_short_string(stream, old_formula_field);
    else
        formula = framework::read_long_string(stream);
    // The record holds only the text, so the tree has to be rebuilt before the next evaluation.
    tree = framework::parse_formula(formula);
    c1 = stream.read_float32();
    c2 = stream.read_float32();
}

void roughness_layer::prepare_wavenumber(float x)
{
    auto& constants = framework::formula_constants();
    // The evaluation call takes no constants of its own, so this row's pair must be in place
    // first; another row may have left different numbers there.
    constants.c[0] = c1;
    constants.c[1] = c2;
    const float value = platform::to_float32(framework::evaluate_formula(tree, x, 0, 0, 0, 0));
    // Assigned only after evaluation and narrowing have succeeded, so a throw leaves both factors
    // as they were.
    factor_r = value;
    factor_t = value;
}

std::string roughness_layer::cell_text(std::int32_t column)
{
    switch (column) {
    case layer_column::type:
        return type_name;
    case 6:
        return framework::real_to_string(c1, 10, 4);
    case 7:
        return framework::real_to_string(c2, 10, 4);
    case 8:
        return formula;
    default:
        return {};
    }
}

bool roughness_layer::set_formula(const std::string& text)
{
    // The text is kept even when it does not parse; the tree is then empty and the result false.
    formula = materials::ascii_upper_case(text);
    tree = framework::parse_formula(formula);
    return !tree.empty();
}

bool roughness_layer::set_cell_text(std::int32_t column, const std::string& text)
{
    if (column == 6 || column == 7) {
        const auto v = layer_number_text(text);
        if (!v) return false;
        (column == 6 ? c1 : c2) = static_cast<float>(*v);
        return true;
    }
    if (column == 8) return set_formula(text);
    return false;
}

} // namespace layers
