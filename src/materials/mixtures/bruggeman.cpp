/*
 * Computes the Bruggeman mixture in closed form from the Bergman variable t. The band edges are
 * derived from the fraction first, then two complex square roots about them are combined into the
 * factor on eps_m. The class only sets up names and its window and feeds this formula to the grid
 * loop of the base.
 */
#include "materials/mixtures/bruggeman.h"

#include <cmath>

#include "framework/complex/complex_parts.h"
#include "materials/mixtures/generic_mix_df.h"
#include "platform/float32.h"

namespace materials {

bruggeman_edges bruggeman_band_edges(float f)
{
    const long double lf = f;
    // The radicand is non-negative only for f in [0, 1]. For f = 0.5, d = 1.4142 and the edges are
    // 0.0286 and 0.9714; at f = 0 both fall on 1/3, at f = 1 both on 2/3.
    const long double d = std::sqrt(8 * lf * (1 - lf));
    return {platform::to_float32((1 + lf - d) / 3), platform::to_float32((1 + lf + d) / 3)};
}

void bruggeman_eps(float em_re, float em_im, float t_re, float t_im, float f, bruggeman_edges edges, float& re,
                   float& im)
{
    float s1_re = 0, s1_im = 0, s2_re = 0, s2_im = 0, p_re = 0, p_im = 0;
    // Two separate roots, because one root of the product can have the wrong sign. With f = 0.5
    // and t = -2 the roots are 1.424i and 1.724i, their product is -2.455 and eps = 1.233 eps_m;
    // +2.455 would give -0.608 eps_m.
    framework::complex_sqrt(platform::to_float32(static_cast<long double>(t_re) - edges.low), t_im, s1_re, s1_im);
    framework::complex_sqrt(platform::to_float32(static_cast<long double>(t_re) - edges.high), t_im, s2_re, s2_im);
    framework::complex_mul(s1_re, s1_im, s2_re, s2_im, p_re, p_im);
    const float n_re = platform::to_float32(static_cast<long double>(t_re) - 3.0L * f + 1 + 3.0L * p_re);
    const float n_im = platform::to_float32(static_cast<long double>(t_im) + 3.0L * p_im);
    float q_re = 0, q_im = 0;
    framework::complex_div_checked(n_re, n_im, platform::to_float32(4.0L * t_re), platform::to_float32(4.0L * t_im),
                                   q_re, q_im);
    framework::complex_mul(em_re, em_im, q_re, q_im, re, im);
    lossless_limit(em_im, t_im, im);
}

Tbrugge_df::Tbrugge_df(platform::form* owner) : Tgeneric_mix_df(owner)
{
    name = "brugge_df";
    type_name = brugge_type_name;
    set_para_window(std::make_unique<TPara_brugge_df>(this));
    plotpara_re.title.set("Bruggeman DF");
}

void Tbrugge_df::mixture_formula(float em_re, float em_im, float, float, float t_re, float t_im, float f,
                                 float& re, float& im)
{
    // The edges depend on f alone; a square root per point keeps the formula free of shared state.
    bruggeman_eps(em_re, em_im, t_re, t_im, f, bruggeman_band_edges(f), re, im);
}

} // namespace materials
