/*
 * Adds the percolation field and the density button to the general mixture window, and redirects
 * the fraction editor. Edits change the stored number and mark the density, but start no
 * calculation.
 */
#include "materials/mixtures/bergman/bergman_parameter_window.h"

#include "materials/mixtures/bergman/spec_dens.h"

namespace materials {

TPara_bergman_df::TPara_bergman_df(platform::form* owner) : TGeneric_Para_mix_df(owner)
{
    name = "Para_bergman_df";
    set_caption("Parameters for Bergman DF");
    set_client_size(420, 230);
    Label4 = &add<platform::label>("Label4");
    Label4->set_caption("Percolation :");
    Label4->set_bounds(16, 136, 150, 17);
    perc_edit = &add<platform::edit>("perc_edit");
    perc_edit->set_bounds(180, 132, 100, 21);
    // The text is set before the handler is attached, so construction does not run
    // perc_editChange.
    perc_edit->set_text("0.0");
    perc_edit->on_change = [this] { perc_editChange(); };
    vf_edit->on_change = [this] { bergman_vf_editChange(); };
    button_spec_dens = &add<platform::button>("button_spec_dens");
    button_spec_dens->set_caption("Show spectral density");
    button_spec_dens->set_bounds(16, 180, 180, 25);
    button_spec_dens->on_click = [this] { button_spec_densClick(); };
}

void TPara_bergman_df::perc_editChange()
{
    // The field is read first, so the number is taken over even while no density is attached.
    if (read_fraction(*perc_edit, percolation_strength) && spec_dens) spec_dens->needs_recalc = true;
}

void TPara_bergman_df::bergman_vf_editChange()
{
    // The density depends on f through both sum rules' solution, so a new fraction makes its scale
    // and bump outdated.
    if (read_fraction(*vf_edit, volume_fraction) && spec_dens) spec_dens->needs_recalc = true;
}

void TPara_bergman_df::button_spec_densClick()
{
    if (spec_dens) spec_dens->show();
}

} // namespace materials
