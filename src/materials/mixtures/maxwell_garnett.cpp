/*
 * Applies the Maxwell Garnett formula as a single pole in the Bergman variable t, with a mixture
 * class that passes it to the base's grid loop.
 */
#include "materials/mixtures/maxwell_garnett.h"

#include "framework/complex/complex_parts.h"
#include "platform/float32.h"

namespace materials {

void maxwell_garnett_eps(float em_re, float em_im, float t_re, float t_im, float f, float& re, float& im)
{
    // The pole position. For t = -1 (eps_p = 2 eps_m) and f = 0.25 it is 0.25, w becomes 1 / -1.25
    // = -0.8 and eps = 1.2 eps_m.
    const float shift = platform::to_float32((1.0L - f) / 3);
    float w_re = 0, w_im = 0;
    framework::complex_div_checked(1, 0, t_re - shift, t_im, w_re, w_im);
    const float s_re = platform::to_float32(1.0L - static_cast<long double>(f) * w_re);
    const float s_im = platform::to_float32(-static_cast<long double>(f) * w_im);
    framework::complex_mul(em_re, em_im, s_re, s_im, re, im);
}

Tmwg_df::Tmwg_df(platform::form* owner) : Tgeneric_mix_df(owner)
{
    name = "mwg_df";
    type_name = mwg_type_name;
    set_para_window(std::make_unique<TPara_mwg_df>(this));
    plotpara_re.title.set("Maxwell-Garnett model");
}

void Tmwg_df::mixture_formula(float em_re, float em_im, float, float, float t_re, float t_im, float f, float& re,
                              float& im)
{
    maxwell_garnett_eps(em_re, em_im, t_re, t_im, f, re, im);
}

} // namespace materials
