// The Maxwell Garnett mixture: spherical particles in a matrix,
// eps = eps_m (1 + 3 f (eps_p - eps_m) / (eps_p + 2 eps_m - f (eps_p - eps_m))), written in the Bergman
// variable t as eps = eps_m (1 - f / (t - (1 - f)/3)) (Maxwell Garnett 1904).
#pragma once
#include "materials/mixtures/generic_mix_df.h"

namespace materials {

inline constexpr const char* mwg_type_name = "Maxwell-Garnett model";

/// eps at one point from eps_m, t and the volume fraction f.
void maxwell_garnett_eps(float em_re, float em_im, float t_re, float t_im, float f, float& re, float& im);

class Tmwg_df : public Tgeneric_mix_df
{
  public:
    explicit Tmwg_df(platform::form* owner = nullptr);

  protected:
    void mixture_formula(float em_re, float em_im, float ep_re, float ep_im, float t_re, float t_im, float f,
                         float& re, float& im) override;
};

} // namespace materials
