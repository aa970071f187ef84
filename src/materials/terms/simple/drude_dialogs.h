// The dialogs of the two Drude terms.
#pragma once
#include "materials/core/term_dialog.h"

namespace materials {

/// "Drude model": plasma frequency, damping constant, name; help topic 2213.
class Tdrude_dialog : public TOKBottomDlg
{
  public:
    explicit Tdrude_dialog(platform::form* owner);
    platform::edit* plasma_freq_editor;
    platform::edit* damping_editor;
    platform::edit* name_editor;
};

/// "Extended Drude model": adds the high-frequency damping, the crossover and its width.
class Text_drude_dialog : public Tdrude_dialog
{
  public:
    explicit Text_drude_dialog(platform::form* owner);
    platform::edit* damping_high_editor;
    platform::edit* damping_crossover_editor;
    platform::edit* width_editor;
};

} // namespace materials
