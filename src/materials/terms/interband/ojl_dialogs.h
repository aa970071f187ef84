// The dialogs of the OJL terms.
#pragma once
#include "materials/core/term_dialog.h"

namespace materials {

/// "OJL model": mass, gap energy, valence-band gamma, ratio, decay, name; help topic 2222.
class Tojl_dialog : public TOKBottomDlg
{
  public:
    explicit Tojl_dialog(platform::form* owner);
    platform::edit* m_editor;
    platform::edit* e0_editor;
    platform::edit* gamma_v_editor;
    platform::edit* Ratio_editor;
    platform::edit* Decay_editor;
    platform::edit* Name_editor;
};

/// "OJL2 parameters": strength, gap energy, gamma, decay, name; the ratio is hidden.
class Tojl2_dialog : public Tojl_dialog
{
  public:
    explicit Tojl2_dialog(platform::form* owner);
};

} // namespace materials
