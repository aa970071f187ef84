/*
 * Builds the OJL dialog row by row, and the OJL2 dialog by constructing the same one and then
 * changing labels and hiding the ratio.
 */
#include "materials/terms/interband/ojl_dialogs.h"

#include "materials/terms/dialog_labels.h"

namespace materials {

Tojl_dialog::Tojl_dialog(platform::form* owner) : TOKBottomDlg(owner)
{
    name = "ojl_dialog";
    set_caption("OJL model");
    m_editor = &add_labelled_editor("Mass", "m_editor", 0);
    e0_editor = &add_labelled_editor("Gap energy", "e0_editor", 1);
    gamma_v_editor = &add_labelled_editor("Gamma valence band", "gamma_v_editor", 2);
    Ratio_editor = &add_labelled_editor("Ratio", "Ratio_editor", 3);
    Decay_editor = &add_labelled_editor("Decay", "Decay_editor", 4);
    Name_editor = &add_labelled_editor("Name", "Name_editor", 5);
    add_help_button(2222);
}

Tojl2_dialog::Tojl2_dialog(platform::form* owner) : Tojl_dialog(owner)
{
    name = "ojl2_dialog";
    set_caption("OJL2 parameters");
    // The label lookup can yield null, so each result is tested before use.
    if (auto* l = label_of(*this, *m_editor)) l->set_caption("Strength");
    if (auto* l = label_of(*this, *gamma_v_editor)) l->set_caption("Gamma");
    if (auto* l = label_of(*this, *Ratio_editor)) l->hide();
    // Hidden and not removed, because edit_in still reads the Ratio_editor pointer when it builds
    // its list of numbers.
    Ratio_editor->hide();
}

} // namespace materials
