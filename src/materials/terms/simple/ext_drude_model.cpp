/*
 * Evaluates a Drude term whose damping depends on the wavenumber. For each x, calculate first
 * derives the damping from values[1] to values[4], keeps it in current_damping and then passes it
 * with values[0] to the plain Drude formula. The dialog and the summary use the same index order.
 */
#include "materials/terms/simple/ext_drude_model.h"

#include <array>
#include <cmath>
#include <numbers>

#include "materials/terms/real_checked.h"
#include "materials/terms/simple/drude_dialogs.h"
#include "materials/terms/simple/drude_model.h"
#include "materials/terms/table_term_text.h"
#include "platform/float32.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 5> parameters{{
    {"Str.", 1, "Plasma frequency", 1000.0f, "1/cm"},
    {"Damp. low", 3, "Damping (low)", 2000.0f, "1/cm"},
    {"Damp. high", 3, "Damping (high)", 100.0f, "1/cm"},
    {"Crossover", 3, "Crossover", 3000.0f, "1/cm"},
    {"Width", 3, "Width", 1000.0f, "1/cm"},
}};
constexpr long double pi = std::numbers::pi_v<long double>;
} // namespace

ext_drude_model::ext_drude_model() : table_term(parameters)
{
    name.clear();
    info_text = name;
    type_name = ext_drude_model_type_name;
}

float ext_drude_model::damping_at(float x) const
{
    const long double g_low = values[1], g_high = values[2], x_c = values[3], w = values[4];
    // The arctangent plus pi/2 runs from 0 far below the crossover to pi far above it, so step /
    // pi is the share of the way from g_low to g_high. With the defaults, x = 3000 gives one half
    // and a damping of 1050; x = 4000 gives three quarters and 575. A negative width reverses the
    // direction.
    const long double step = std::atan(checked_quotient(static_cast<long double>(x) - x_c, w)) + pi / 2;
    return platform::to_float32(g_low - step * (g_low - g_high) / pi);
}

void ext_drude_model::calculate(float& re, float& im, float x)
{
    // Stored before the division, so the member holds the damping for this x even when drude_value
    // throws at x = 0.
    current_damping = damping_at(x);
    drude_value(values[0], current_damping, x, re, im);
}

void ext_drude_model::update_info_text()
{
    info_text = summary_line("Drude model [1/cm]:", {values[0], values[1], values[2], values[3], values[4]}, 10, 2,
                             name);
}

void ext_drude_model::edit(platform::form* owner)
{
    // The plasma frequency, damping and name editors are inherited from the plain Drude form; here
    // the damping editor edits values[1], the low-frequency damping.
    Text_drude_dialog dialog(owner);
    const dialog_number numbers[] = {{dialog.plasma_freq_editor, &values[0], 2},
                                     {dialog.damping_editor, &values[1], 2},
                                     {dialog.damping_high_editor, &values[2], 2},
                                     {dialog.damping_crossover_editor, &values[3], 2},
                                     {dialog.width_editor, &values[4], 2}};
    run_term_dialog(dialog, numbers, {}, dialog.name_editor, name);
}

} // namespace materials
