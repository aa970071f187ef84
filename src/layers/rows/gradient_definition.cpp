/*
 * Computes a profile over a fixed range from the formula text and six constants, and keeps these
 * constants and their names with the field's own record. The dialog and a fit both change the
 * constants, but the points follow only when recalc runs. Each recalculation starts from the
 * present points, since the formula may refer to them.
 */
#include "layers/rows/gradient_definition.h"

#include <vector>

#include "framework/fitting/gradient_parameter_dialog.h"
#include "framework/formula/formula_evaluate.h"
#include "framework/objects/stream_strings.h"
#include "framework/text/number_text.h"
#include "framework/text/user_messages.h"
#include "layers/rows/generic_layer.h"
#include "materials/core/susceptibility.h"
#include "platform/float32.h"

namespace layers {

namespace {
// One more than the longest name the dialog lets through. Storing and loading must use the same
// size, or every later read would be shifted.
constexpr std::size_t constant_name_field = 31;
constexpr std::size_t constant_name_length = 30;
} // namespace

Tgradient_definition::Tgradient_definition(platform::form* owner) : framework::Ty_field(owner)
{
    names.fill("Noname");
    set_caption(gradient_definition_caption);
    set_range(no_points, framework::spectral_units::none, 0.0f, 1.0f);
    plotpara.title.set("Concentration profile");
    plotpara.x.text.set("Total layer");
    plotpara.y.text.set("Volume fraction");
    for (auto* axis : {&plotpara.x, &plotpara.y}) {
        axis->minimum = 0;
        axis->maximum = 1;
        axis->ticks = 0.2f;
    }
    // Copied last, so that the backup holds the titles and axis ranges set above.
    plotpara_backup = plotpara;
    Parameters1 = &menu().add("Parameters", [this] { edit_parameters(); });
    Parameters1->name = "Parameters1";
}

void Tgradient_definition::recalc()
{
    formula = framework::parse_formula(formula_editor->text());
    // Returns before y_values is touched, so the old profile survives, though the stored formula
    // is by then the empty one.
    if (formula.empty()) {
        framework::message_box(framework::formula_error_message);
        return;
    }
    const std::size_t n = y_values.size();
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Spreads the points evenly with both ends included: 5 points from 0 to 1 lie at 0, 0.25,
        // 0.5, 0.75 and 1. A single point takes xmin, which avoids a division by zero.
        const long double x =
            n > 1 ? xmin + static_cast<long double>(i) * (static_cast<long double>(xmax) - xmin) / (n - 1)
                  : xmin;
        // The old y_values[i] goes in as Y, so a formula that uses Y builds on the previous
        // result, and repeated calls do not give the same profile.
        values[i] = platform::to_float32(framework::evaluate_formula_with_reference(
            formula, x, y_values[i], 0, 0, 0, 0, constants[0], constants[1], constants[2], constants[3],
            constants[4], constants[5]));
    }
    y_values = std::move(values);
    changed = 1;
}

void Tgradient_definition::store_config(platform::config_stream& stream)
{
    framework::Ty_field::store_config(stream);
    for (float c : constants)
        stream.write_float32(c);
    for (const auto& n : names)
        framework::write_short_string(stream, n, constant_name_field);
}

void Tgradient_definition::load_config(platform::config_stream& stream)
{
    framework::Ty_field::load_config(stream);
    for (float& c : constants)
        c = stream.read_float32();
    for (auto& n : names)
        n = framework::read_short_string(stream, constant_name_field);
}

bool Tgradient_definition::edit_parameters()
{
    framework::Tgradient_parameter_dialog dialog(this);
    for (std::size_t i = 0; i < 6; ++i) {
        dialog.value_editors[i]->set_text(framework::real_to_string(constants[i], 12, 6));
        dialog.name_editors[i]->set_text(names[i]);
    }
    for (;;) {
        if (dialog.show_modal() != platform::mr::ok) return false;
        // Values are collected apart from the constants, so a bad fourth text cannot leave the
        // first three already changed.
        std::array<float, 6> values{};
        bool all = true;
        for (std::size_t i = 0; i < 6 && all; ++i) {
            const auto v = layer_number_text(dialog.value_editors[i]->text());
            if (v) values[i] = static_cast<float>(*v);
            all = v.has_value();
        }
        if (!all) continue; // shown again with the texts as typed
        // Reached only when all six texts are numbers. No recalculation follows here; the new
        // constants count from the next recalc.
        constants = values;
        for (std::size_t i = 0; i < 6; ++i)
            names[i] = materials::cut_to_characters(dialog.name_editors[i]->text(), constant_name_length);
        return true;
    }
}

} // namespace layers
