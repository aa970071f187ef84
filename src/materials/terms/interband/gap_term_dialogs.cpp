/*
 * Builds the five-row dialog shared by the gap terms and ties its editors to a term's numbers. The
 * constructor creates the editors; edit_gap_term later pairs four of them with values by position
 * and runs the dialog.
 */
#include "materials/terms/interband/gap_term_dialogs.h"

#include "materials/core/table_term.h"

namespace materials {

gap_term_dialog::gap_term_dialog(platform::form* owner, std::string caption, std::string strength_label,
                                 std::string strength_editor, std::int32_t help_topic)
    : TOKBottomDlg(owner)
{
    set_caption(std::move(caption));
    omega_0_editor = &add_labelled_editor("Resonance frequency", "omega_0_editor", 0);
    strength = &add_labelled_editor(std::move(strength_label), std::move(strength_editor), 1);
    omega_tau_editor = &add_labelled_editor("Damping", "omega_tau_editor", 2);
    gap_editor = &add_labelled_editor("Gap", "gap_editor", 3);
    Name_editor = &add_labelled_editor("Name", "Name_editor", 4);
    add_help_button(help_topic);
}

void edit_gap_term(gap_term_dialog& dialog, table_term& term, std::int32_t strength_decimals)
{
    // A reference, so the addresses below point into the term itself and not into a copy. The
    // order must match the term's parameter table: frequency, strength, damping, gap.
    auto& v = term.values;
    const dialog_number numbers[] = {{dialog.omega_0_editor, &v[0], 1},
                                     {dialog.strength, &v[1], strength_decimals},
                                     {dialog.omega_tau_editor, &v[2], 3},
                                     {dialog.gap_editor, &v[3], 3}};
    run_term_dialog(dialog, numbers, {}, dialog.Name_editor, term.name);
}

} // namespace materials
