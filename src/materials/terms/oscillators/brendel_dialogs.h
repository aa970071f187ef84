// The dialogs of the Brendel and Kim oscillators.
#pragma once
#include "materials/core/term_dialog.h"

namespace materials {

class table_term;

/// "Brendel oscillator": resonance frequency, oscillator strength, damping, distribution width, name;
/// help topic 2214.
class Tbrendel_dialog : public TOKBottomDlg
{
  public:
    explicit Tbrendel_dialog(platform::form* owner);
    platform::edit* omega_to_editor;
    platform::edit* omega_p_editor;
    platform::edit* omega_tau_editor;
    platform::edit* width_editor;
    platform::edit* Name_editor;
};

/// "Kim oscillator": the same editors; the fourth is the Gauss-Lorentz switch.
class Tkim_dialog : public Tbrendel_dialog
{
  public:
    explicit Tkim_dialog(platform::form* owner);
};

/// The edit pattern over the four parameters of a Brendel or Kim oscillator.
void edit_four_oscillator_parameters(Tbrendel_dialog& dialog, table_term& term);

} // namespace materials
