// The Bruggeman mixture: the symmetric effective-medium equation for spheres,
// f (eps_p - eps)/(eps_p + 2 eps) + (1 - f)(eps_m - eps)/(eps_m + 2 eps) = 0, solved in closed form in
// the Bergman variable t: eps = eps_m (t + 1 - 3f + 3 sqrt(t - n_L) sqrt(t - n_R)) / (4t) with the band
// edges n_L,R = (1 + f -+ sqrt(8 f (1 - f)))/3 (Bruggeman 1935).
#pragma once
#include "materials/mixtures/generic_mix_df.h"

namespace materials {

inline constexpr const char* brugge_type_name = "Bruggeman model";

struct bruggeman_edges
{
    float low = 0;
    float high = 0;
};
/// n_L and n_R of the fraction f.
bruggeman_edges bruggeman_band_edges(float f);

/// eps at one point; each root is the one with non-negative imaginary part.
void bruggeman_eps(float em_re, float em_im, float t_re, float t_im, float f, bruggeman_edges edges, float& re,
                   float& im);

class Tbrugge_df : public Tgeneric_mix_df
{
  public:
    explicit Tbrugge_df(platform::form* owner = nullptr);

  protected:
    void mixture_formula(float em_re, float em_im, float ep_re, float ep_im, float t_re, float t_im, float f,
                         float& re, float& im) override;
};

} // namespace materials
