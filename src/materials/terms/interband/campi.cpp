/*
 * Computes the absorption of one resonance above a gap from four values held by the table_term
 * base. The order of the parameter table fixes the meaning of values[0] to values[3] in calculate
 * and in edit_gap_term, so its rows cannot be reordered alone.
 */
#include "materials/terms/interband/campi.h"

#include <array>

#include "materials/terms/interband/gap_term_dialogs.h"
#include "materials/terms/real_checked.h"
#include "materials/terms/table_term_text.h"
#include "platform/float32.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 4> parameters{{
    {"Pos.", 1, "resonance frequency", 15000.0f, "1/cm"},
    {"Str.", 1, "oscillator strength", 10000.0f, "1/cm"},
    {"Damp.", 3, "damping", 500.0f, "1/cm"},
    {"Gap", 1, "gap", 10000.0f, "1/cm"},
}};
} // namespace

campi::campi() : table_term(parameters)
{
    name.clear();
    info_text = name;
    type_name = campi_type_name;
    imag_only = 1;
}

void campi::calculate(float& re, float& im, float x)
{
    const long double w_0 = values[0], w_s = values[1], g = values[2], e_g = values[3];
    const long double xl = x;
    const long double q = (xl - e_g) * (xl - e_g);
    const long double d = platform::to_float32((q - w_0 * w_0) * (q - w_0 * w_0) + g * g * q);
    re = 0.0f;
    // With the defaults and x = 25000, q equals w_0² = 2.25e8, so d = g² q = 5.625e13 and im = 1e8
    // * 500 * 2.25e8 / 25000 / 5.625e13 = 8. At or below the gap neither quotient is evaluated.
    im = xl > e_g ? platform::to_float32(checked_quotient(checked_quotient(w_s * w_s * g * q, xl), d)) : 0.0f;
}

void campi::update_info_text()
{
    info_text = summary_line("Campi [1/cm]:", {values[0], values[1], values[2], values[3]}, 10, 2, name);
}

void campi::edit(platform::form* owner)
{
    Tcampi_dialog dialog(owner);
    edit_gap_term(dialog, *this, 1);
}

} // namespace materials
