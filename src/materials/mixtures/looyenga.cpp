/*
 * Evaluates the Looyenga cube-root rule from the Bergman variable t. The cube root is taken in
 * polar form with a dedicated argument convention, mixed with the fraction and cubed by two
 * multiplications. Points where t vanishes set a flag, which is turned into a single notice when
 * the grid is finished.
 */
#include "materials/mixtures/looyenga.h"

#include <cmath>
#include <numbers>

#include "framework/complex/complex_parts.h"
#include "platform/float32.h"

namespace materials {

double looyenga_arg(double x, double y)
{
    constexpr double pi = std::numbers::pi;
    // Fourth-quadrant angles are shifted by a full turn: (1, -1) gives 7 pi/4, not -pi/4.
    if (x > 0) return y > 0 ? std::atan(y / x) : std::atan(y / x) + 2 * pi;
    if (x == 0) return y > 0 ? pi / 2 : 3 * pi / 2;
    return y > 0 ? pi - std::atan(y / -x) : std::atan(y / x) + pi;
}

bool looyenga_eps(float em_re, float em_im, float t_re, float t_im, float f, float& re, float& im)
{
    const double t_abs = std::sqrt(static_cast<double>(t_re) * t_re + static_cast<double>(t_im) * t_im);
    if (t_abs == 0) {
        re = 1;
        im = 0;
        return false;
    }
    const double u_re = static_cast<double>(t_re) - 1, u_im = t_im;
    const double u_abs = std::sqrt(u_re * u_re + u_im * u_im);
    float w_re = 0, w_im = 0;
    // At t = 1 the logarithm of zero is avoided and w stays 0, leaving eps = eps_m (1 - f)^3.
    if (u_abs > 0) {
        const double rho = std::exp(std::log(u_abs / t_abs) / 3);
        // For t = -1, thus eps_p = 2 eps_m, both arguments are pi, phi is 0 and w = 1.26; f = 0.5
        // then gives 1.13 cubed, about 1.443 eps_m.
        const double phi = (looyenga_arg(u_re, u_im) - looyenga_arg(t_re, t_im)) / 3;
        w_re = platform::to_float32(rho * std::cos(phi));
        w_im = platform::to_float32(rho * std::sin(phi));
    }
    const float s_re = platform::to_float32(1.0L - f + static_cast<long double>(f) * w_re);
    const float s_im = platform::to_float32(static_cast<long double>(f) * w_im);
    float s2_re = 0, s2_im = 0, s3_re = 0, s3_im = 0;
    framework::complex_mul(s_re, s_im, s_re, s_im, s2_re, s2_im);
    framework::complex_mul(s2_re, s2_im, s_re, s_im, s3_re, s3_im);
    framework::complex_mul(em_re, em_im, s3_re, s3_im, re, im);
    lossless_limit(em_im, t_im, im);
    return true;
}

Tlooy_df::Tlooy_df(platform::form* owner) : Tgeneric_mix_df(owner)
{
    name = "looy_df";
    type_name = looy_type_name;
    set_para_window(std::make_unique<TPara_looy_df>(this));
    plotpara_re.title.set("Looyenga DF");
}

void Tlooy_df::mixture_formula(float em_re, float em_im, float, float, float t_re, float t_im, float f,
                               float& re, float& im)
{
    if (!looyenga_eps(em_re, em_im, t_re, t_im, f, re, im)) diverged_.store(true);
}

void Tlooy_df::formula_done()
{
    // Reading and resetting in one step readies the flag for the next recalculation.
    if (diverged_.exchange(false))
        divergence_notice_.raise();
    else
        divergence_notice_.clear();
}

} // namespace materials
