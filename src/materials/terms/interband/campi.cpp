#include "materials/terms/interband/campi.h"

#include <array>

#include "materials/core/term_dialog.h"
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

/// "Campi-Coriasso model": resonance frequency, oscillator strength, damping, gap, name; topic 2223.
class Tcampi_dialog : public TOKBottomDlg
{
  public:
    explicit Tcampi_dialog(platform::form* owner) : TOKBottomDlg(owner)
    {
        name = "campi_dialog";
        set_caption("Campi-Coriasso model");
        omega_0_editor = &add_labelled_editor("Resonance frequency", "omega_0_editor", 0);
        omega_p_editor = &add_labelled_editor("Oscillator strength", "omega_p_editor", 1);
        omega_tau_editor = &add_labelled_editor("Damping", "omega_tau_editor", 2);
        gap_editor = &add_labelled_editor("Gap", "gap_editor", 3);
        Name_editor = &add_labelled_editor("Name", "Name_editor", 4);
        add_help_button(2223);
    }
    platform::edit* omega_0_editor;
    platform::edit* omega_p_editor;
    platform::edit* omega_tau_editor;
    platform::edit* gap_editor;
    platform::edit* Name_editor;
};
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
    im = xl > e_g ? platform::to_float32(checked_quotient(checked_quotient(w_s * w_s * g * q, xl), d)) : 0.0f;
}

void campi::update_info_text()
{
    info_text = summary_line("Campi [1/cm]:", {values[0], values[1], values[2], values[3]}, 10, 2, name);
}

void campi::edit(platform::form* owner)
{
    Tcampi_dialog dialog(owner);
    const dialog_number numbers[] = {{dialog.omega_0_editor, &values[0], 1},
                                     {dialog.omega_p_editor, &values[1], 1},
                                     {dialog.omega_tau_editor, &values[2], 3},
                                     {dialog.gap_editor, &values[3], 3}};
    run_term_dialog(dialog, numbers, {}, dialog.Name_editor, name);
}

} // namespace materials
