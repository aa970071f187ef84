/*
 * Builds one form with five editors for two oscillator kinds and ties its editors to a term's
 * values. The Kim form is the Brendel form with other captions, so a single edit function serves
 * both.
 */
#include "materials/terms/oscillators/brendel_dialogs.h"

#include "materials/core/table_term.h"
#include "materials/terms/dialog_labels.h"

namespace materials {

Tbrendel_dialog::Tbrendel_dialog(platform::form* owner) : TOKBottomDlg(owner)
{
    name = "brendel_dialog";
    set_caption("Brendel oscillator");
    omega_to_editor = &add_labelled_editor("Resonance frequency", "omega_to_editor", 0);
    omega_p_editor = &add_labelled_editor("Oscillator strength", "omega_p_editor", 1);
    omega_tau_editor = &add_labelled_editor("Damping", "omega_tau_editor", 2);
    width_editor = &add_labelled_editor("Distribution width", "width_editor", 3);
    Name_editor = &add_labelled_editor("Name", "Name_editor", 4);
    add_help_button(2214);
}

// The base constructor has already created the editors and set the Brendel name and caption, which
// are replaced here.
Tkim_dialog::Tkim_dialog(platform::form* owner) : Tbrendel_dialog(owner)
{
    name = "kim_dialog";
    set_caption("Kim oscillator");
    // Without a label for this editor the caption change is skipped.
    if (auto* l = label_of(*this, *width_editor)) l->set_caption("Gauss-Lorentz-switch");
}

void edit_four_oscillator_parameters(Tbrendel_dialog& dialog, table_term& term)
{
    auto& v = term.values;
    // The addresses point into the term itself, so nothing is copied back afterwards; the order
    // must match the parameter table.
    const dialog_number numbers[] = {{dialog.omega_to_editor, &v[0], 1},
                                     {dialog.omega_p_editor, &v[1], 1},
                                     {dialog.omega_tau_editor, &v[2], 3},
                                     {dialog.width_editor, &v[3], 3}};
    run_term_dialog(dialog, numbers, {}, dialog.Name_editor, term.name);
}

} // namespace materials
