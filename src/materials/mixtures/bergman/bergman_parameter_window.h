// The parameter window of the Bergman material: volume fraction, percolation strength, the two
// component labels and the button that shows the spectral density.
#pragma once
#include "materials/mixtures/mix_parameter_window.h"

namespace materials {

class Tspec_dens;

class TPara_bergman_df : public TGeneric_Para_mix_df
{
  public:
    explicit TPara_bergman_df(platform::form* owner = nullptr);

    float percolation_strength = 0; ///< g0, 0 to 1
    Tspec_dens* spec_dens = nullptr; ///< not owned

    platform::label* Label4 = nullptr;
    platform::edit* perc_edit = nullptr;
    platform::button* button_spec_dens = nullptr;

    /// As the fraction editor; a new value marks the density for renormalisation.
    void perc_editChange();
    /// The base handler; a new value marks the density for renormalisation.
    void bergman_vf_editChange();
    void button_spec_densClick();
};

} // namespace materials
