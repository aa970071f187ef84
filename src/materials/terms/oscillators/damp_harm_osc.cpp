/*
 * Forms the plain oscillator quotient and supplies the dialog for its three numbers. The formula
 * sits in the free function harmonic_value so that kim_osc can call it with a damping of its own,
 * while damp_harm_osc passes its stored values.
 */
#include "materials/terms/oscillators/damp_harm_osc.h"

#include <array>

#include "framework/complex/complex_parts.h"
#include "materials/core/term_dialog.h"
#include "materials/terms/table_term_text.h"
#include "platform/float32.h"

namespace materials {

namespace {
// These positions are the indexes 0 to 2 that calculate, the summary line and the dialog use;
// reordering the rows means changing all three.
constexpr std::array<term_parameter, 3> parameters{{
    {"Pos.", 1, "resonance frequency", 1000.0f, "1/cm"},
    {"Str.", 1, "oscillator strength", 500.0f, "1/cm"},
    {"Damp.", 3, "damping", 50.0f, "1/cm"},
}};

/// "Harmonic oscillator": resonance frequency, oscillator strength, damping constant, name; topic 2212.
class Tharm_osc_dialog : public TOKBottomDlg
{
  public:
    explicit Tharm_osc_dialog(platform::form* owner) : TOKBottomDlg(owner)
    {
        name = "harm_osc_dialog";
        set_caption("Harmonic oscillator");
        omega_TO_editor = &add_labelled_editor("Resonance frequency", "omega_TO_editor", 0);
        omega_p_editor = &add_labelled_editor("Oscillator strength", "omega_p_editor", 1);
        omega_tau_editor = &add_labelled_editor("Damping constant", "omega_tau_editor", 2);
        name_editor = &add_labelled_editor("Name", "name_editor", 3);
        add_help_button(2212);
    }
    platform::edit* omega_TO_editor;
    platform::edit* omega_p_editor;
    platform::edit* omega_tau_editor;
    platform::edit* name_editor;
};
} // namespace

// With the defaults at x = 1000 the numerator is 250000 and the denominator 0 − 50000 i, which
// gives re = 0 and im = 5.
void harmonic_value(float w_0, float w_s, float g, float x, float& re, float& im)
{
    const long double xl = x;
    const float numerator = platform::to_float32(static_cast<long double>(w_s) * w_s);
    // The squares are subtracted before the rounding to 32 bits; rounding each square first would
    // lose digits near the resonance, where they almost cancel.
    const float d_re = platform::to_float32(static_cast<long double>(w_0) * w_0 - xl * xl);
    // The minus sign makes im positive for positive x and g.
    const float d_im = platform::to_float32(-xl * g);
    framework::complex_div_checked(numerator, 0.0f, d_re, d_im, re, im);
}

damp_harm_osc::damp_harm_osc() : table_term(parameters)
{
    // Clearing comes first because info_text is copied from the name.
    name.clear();
    info_text = name;
    type_name = damp_harm_osc_type_name;
}

void damp_harm_osc::update_info_text()
{
    info_text = summary_line("DHO [1/cm]:", {values[0], values[1], values[2]}, 10, 2, name);
}

void damp_harm_osc::edit(platform::form* owner)
{
    Tharm_osc_dialog dialog(owner);
    // The editors are paired with the addresses of the term's own values, and the name is handed
    // over directly too, so nothing has to be copied back after the call.
    const dialog_number numbers[] = {{dialog.omega_TO_editor, &values[0], 2},
                                     {dialog.omega_p_editor, &values[1], 2},
                                     {dialog.omega_tau_editor, &values[2], 2}};
    run_term_dialog(dialog, numbers, {}, dialog.name_editor, name);
}

} // namespace materials
