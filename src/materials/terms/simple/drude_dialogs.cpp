/*
 * Builds the input forms of the two Drude terms. The extended form runs the plain form's
 * constructor first, then relabels the damping editor and adds three more. The forms only create
 * editors; the edit methods of the terms tie them to values.
 */
#include "materials/terms/simple/drude_dialogs.h"

#include "materials/terms/dialog_labels.h"

namespace materials {

Tdrude_dialog::Tdrude_dialog(platform::form* owner) : TOKBottomDlg(owner)
{
    name = "drude_dialog";
    set_caption("Drude model");
    plasma_freq_editor = &add_labelled_editor("Plasma frequency", "plasma_freq_editor", 0);
    damping_editor = &add_labelled_editor("Damping constant", "damping_editor", 1);
    // Index 5 leaves 2 to 4 free for the editors that the extended form inserts before the name.
    name_editor = &add_labelled_editor("Name", "name_editor", 5);
    add_help_button(2213);
}

Text_drude_dialog::Text_drude_dialog(platform::form* owner) : Tdrude_dialog(owner)
{
    name = "ext_drude_dialog";
    set_caption("Extended Drude model");
    // The inherited damping editor holds the low-frequency damping.
    if (auto* l = label_of(*this, *damping_editor)) l->set_caption("Damping (low freq.)");
    damping_high_editor = &add_labelled_editor("Damping (high freq.)", "damping_high_editor", 2);
    damping_crossover_editor = &add_labelled_editor("Crossover freq.", "damping_crossover_editor", 3);
    width_editor = &add_labelled_editor("Crossover width", "width_editor", 4);
}

} // namespace materials
