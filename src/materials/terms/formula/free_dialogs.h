// The dialogs of the formula terms.
#pragma once
#include <array>

#include "materials/core/term_dialog.h"
#include "platform/basic_controls.h"

namespace materials {

/// "Free formula": the formula memo, the hint on X, the constants C1 to C6, the name; help topic 2221.
class Tfree_dialog : public TOKBottomDlg
{
  public:
    explicit Tfree_dialog(platform::form* owner);
    platform::label* formula_label;
    platform::memo* formula_editor;
    std::array<platform::edit*, 6> c_editors{}; ///< c1_editor to c6_editor
    platform::edit* Name_editor;

  protected:
    /// With `memo_count` formula memos above the constants.
    Tfree_dialog(platform::form* owner, int memo_count);
};

/// The formula terms' dialog: "Real part" and "Imag. part" memos; the caption is set by the term.
class Tliberty_dialog : public Tfree_dialog
{
  public:
    explicit Tliberty_dialog(platform::form* owner);
    platform::memo* imag_editor;
};

} // namespace materials
