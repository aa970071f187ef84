/*
 * Computes t for display on the window's own grid, interpolating both components at each
 * wavenumber. The material's eps does not use these values.
 */
#include "materials/mixtures/bergman/bergman_t_function.h"

#include "framework/complex/complex_parts.h"
#include "materials/core/dielectric_function.h"
#include "materials/mixtures/mix_parameter_window.h"

namespace materials {

TBergman_t_function::TBergman_t_function(platform::form* owner) : framework::Tgeneric_complex_field(owner)
{
    name = "Bergman_t_function";
    set_caption("t function");
    plotpara_re.title.set("t function");
    // The handler is replaced so that the update button recomputes t before the redraw.
    if (Update1) Update1->on_click = [this] { Update1Click_t(); };
}

void TBergman_t_function::recalc()
{
    // Without both components the earlier values stay in place.
    if (!para || !para->matrix_set || !para->particle_set || !para->matrix_df || !para->particle_df) return;
    auto re = data.re_values();
    auto im = data.im_values();
    for (std::int32_t i = 0; i < data.no_points(); ++i) {
        const float x = wavenumber_from_point(i);
        float em_re = 0, em_im = 0, ep_re = 0, ep_im = 0, d_re = 0, d_im = 0;
        para->matrix_df->interpol(em_re, em_im, x);
        para->particle_df->interpol(ep_re, ep_im, x);
        framework::complex_sub(em_re, em_im, ep_re, ep_im, d_re, d_im);
        const auto k = static_cast<std::size_t>(i);
        // A difference below 1e-5 in modulus counts as equal, the same limit as in the material.
        // Otherwise eps_m = 1 and eps_p = 3, for example, give t = -0.5.
        if (static_cast<double>(d_re) * d_re + static_cast<double>(d_im) * d_im < 1e-10) {
            re[k] = 0;
            im[k] = 0;
        } else {
            framework::complex_div_checked(em_re, em_im, d_re, d_im, re[k], im[k]);
        }
    }
}

void TBergman_t_function::Update1Click_t()
{
    recalc();
    Update1Click();
}

} // namespace materials
