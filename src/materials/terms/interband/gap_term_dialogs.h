// The dialogs of the two gap terms (Campi-Coriasso and Tauc-Lorentz): resonance frequency, strength,
// damping, gap and name.
#pragma once
#include <string>

#include "materials/core/term_dialog.h"

namespace materials {

class table_term;

class gap_term_dialog : public TOKBottomDlg
{
  public:
    platform::edit* omega_0_editor;
    platform::edit* strength; ///< omega_p_editor or strength_editor
    platform::edit* omega_tau_editor;
    platform::edit* gap_editor;
    platform::edit* Name_editor;

  protected:
    gap_term_dialog(platform::form* owner, std::string caption, std::string strength_label,
                    std::string strength_editor, std::int32_t help_topic);
};

/// "Campi-Coriasso model", help topic 2223.
class Tcampi_dialog : public gap_term_dialog
{
  public:
    explicit Tcampi_dialog(platform::form* owner)
        : gap_term_dialog(owner, "Campi-Coriasso model", "Oscillator strength", "omega_p_editor", 2223)
    {
        name = "campi_dialog";
    }
};

/// "Tauc-Lorentz model", help topic 2224.
class Ttauc_lorentz_dialog : public gap_term_dialog
{
  public:
    explicit Ttauc_lorentz_dialog(platform::form* owner)
        : gap_term_dialog(owner, "Tauc-Lorentz model", "Strength", "strength_editor", 2224)
    {
        name = "tauc_lorentz_dialog";
    }
};

/// The edit pattern over the four parameters: 1 decimal, the strength's decimals, 3 and 3.
void edit_gap_term(gap_term_dialog& dialog, table_term& term, std::int32_t strength_decimals);

} // namespace materials
