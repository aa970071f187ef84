/*
 * Supplies an absorption term whose real part stays 0. The order of the parameter table is the
 * contract here: calculate, the summary line and the dialog reach the four numbers by position in
 * values.
 */
#include "materials/terms/interband/tauc_lorentz.h"

#include <array>

#include "materials/terms/interband/gap_term_dialogs.h"
#include "materials/terms/real_checked.h"
#include "materials/terms/table_term_text.h"
#include "platform/float32.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 4> parameters{{
    {"Pos.", 1, "resonance frequency", 15000.0f, "1/cm"},
    {"Str.", 2, "strength", 10.0f},
    {"Damp.", 3, "damping", 500.0f, "1/cm"},
    {"Gap", 1, "gap", 10000.0f, "1/cm"},
}};
} // namespace

tauc_lorentz::tauc_lorentz() : table_term(parameters)
{
    name.clear();
    info_text = name;
    type_name = tauc_lorentz_type_name;
    imag_only = 1;
}

void tauc_lorentz::calculate(float& re, float& im, float x)
{
    const long double e_0 = values[0], a = values[1], c = values[2], e_g = values[3];
    const long double xl = x;
    // With the defaults at x = 15000 the first square vanishes, d is (15000 · 500)² = 5.625e13 and
    // im becomes about 0.022.
    const long double d = platform::to_float32((xl * xl - e_0 * e_0) * (xl * xl - e_0 * e_0) + (xl * c) * (xl * c));
    re = 0.0f;
    // The gap test guards both quotients: at or below the gap they are not evaluated, so a zero xl
    // or d cannot throw there.
    im = xl > e_g ? platform::to_float32(
                        checked_quotient(checked_quotient(a * a * e_0 * c * (xl - e_g) * (xl - e_g), xl), d))
                  : 0.0f;
}

void tauc_lorentz::update_info_text()
{
    info_text = summary_line("Tauc-Lorentz [1/cm]:", {values[0], values[1], values[2], values[3]}, 10, 2, name);
}

void tauc_lorentz::edit(platform::form* owner)
{
    Ttauc_lorentz_dialog dialog(owner);
    edit_gap_term(dialog, *this, 2);
}

} // namespace materials
