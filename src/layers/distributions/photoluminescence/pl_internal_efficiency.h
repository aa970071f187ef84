// The internal efficiency of a photoluminescence spectrum: the imaginary part of the sum of its emission
// transitions, a term list of the material models, on the spectrum's grid.
#pragma once
#include <memory>

#include "framework/spectrum/generic_y_field.h"
#include "materials/model/susceptibility_controller.h"

namespace layers {

class TPL_transition_controller : public materials::Tsusceptibility_controller
{
  public:
    explicit TPL_transition_controller(platform::form* owner = nullptr);
};

class TPL_internal_efficiency : public framework::Tgeneric_y_field
{
  public:
    explicit TPL_internal_efficiency(platform::form* owner = nullptr);
    ~TPL_internal_efficiency() override;

    std::unique_ptr<TPL_transition_controller> transitions;
    platform::menu_item* Transitions1 = nullptr;

    /// y_i := Im of the transitions' sum at the wavenumber of point i. Touches no control.
    void recalc() override;
    void load_config(platform::config_stream& stream) override;
    void store_config(platform::config_stream& stream) override;
};

} // namespace layers
