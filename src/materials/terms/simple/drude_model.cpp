/*
 * Computes the free-carrier term and connects its two parameters to the summary text and the
 * dialog. The formula stands in a free function without state, so the extended model can call it
 * with a damping of its own.
 */
#include "materials/terms/simple/drude_model.h"

#include <array>

#include "framework/complex/complex_parts.h"
#include "materials/terms/simple/drude_dialogs.h"
#include "materials/terms/table_term_text.h"
#include "platform/float32.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 2> parameters{{
    {"Str.", 1, "plasma frequency", 1000.0f, "1/cm"},
    {"Damp.", 3, "damping", 100.0f, "1/cm"},
}};
} // namespace

// With w_p = 1000, g = 100 and x = 100 the numerator is 1000000 and both denominator parts are
// -10000, which gives re = -50 and im = 50.
void drude_value(float w_p, float g, float x, float& re, float& im)
{
    const long double xl = x;
    // The products are formed in extended precision and rounded to 32 bits once, before the
    // division.
    const float numerator = platform::to_float32(static_cast<long double>(w_p) * w_p);
    const float d_re = platform::to_float32(-xl * xl);
    const float d_im = platform::to_float32(-xl * g);
    framework::complex_div_checked(numerator, 0.0f, d_re, d_im, re, im);
}

drude_model::drude_model() : table_term(parameters)
{
    name.clear();
    info_text = name;
    type_name = drude_model_type_name;
}

void drude_model::update_info_text()
{
    info_text = summary_line("Drude model [1/cm]:", {values[0], values[1]}, 10, 2, name);
}

void drude_model::edit(platform::form* owner)
{
    Tdrude_dialog dialog(owner);
    const dialog_number numbers[] = {{dialog.plasma_freq_editor, &values[0], 2},
                                     {dialog.damping_editor, &values[1], 2}};
    run_term_dialog(dialog, numbers, {}, dialog.name_editor, name);
}

} // namespace materials
