// The window that shows the Bergman variable t = eps_m / (eps_m - eps_p) of the material's two
// components over its own grid (0 where the components are equal).
#pragma once
#include "framework/complex_field/generic_complex_field.h"

namespace materials {

class TGeneric_Para_mix_df;

class TBergman_t_function : public framework::Tgeneric_complex_field
{
  public:
    explicit TBergman_t_function(platform::form* owner = nullptr);

    TGeneric_Para_mix_df* para = nullptr; ///< the components; not owned

    /// t at every grid point when both components are set.
    void recalc() override;
    /// recalc, then the window's update and redraw.
    void Update1Click_t();
};

} // namespace materials
