/*
 * Evaluates the Gaussian-averaged oscillator in the numbered steps of calculate, carrying each
 * complex number as a pair of floats. Two constant tables drive the two loops: the nodes build S,
 * the scales build T, and both results meet in the last step. The four values are read by
 * position, the order that the summary line and the dialog also use.
 */
#include "materials/terms/oscillators/brendel_osc.h"

#include <array>
#include <cmath>
#include <numbers>

#include "framework/complex/complex_parts.h"
#include "materials/terms/oscillators/brendel_dialogs.h"
#include "materials/terms/real_checked.h"
#include "materials/terms/table_term_text.h"
#include "platform/float32.h"

namespace materials {

namespace {
constexpr std::array<term_parameter, 4> parameters{{
    {"Pos.", 1, "resonance frequency", 1000.0f, "1/cm"},
    {"Str.", 1, "oscillator strength", 500.0f, "1/cm"},
    {"Damp.", 3, "damping", 50.0f, "1/cm"},
    {"Width", 3, "distribution width", 10.0f, "1/cm"},
}};

// The six complex nodes d_k (extended constants) and weights c_k (32-bit floats) of the sum S.
struct node
{
    // Offsets from w_0 in units of s, so the nodes spread and shrink with the distribution width.
    long double d_re, d_im;
    float c_re, c_im;
};
// Nodes off the imaginary axis come in mirrored pairs (0 with 1, 3 with 4) whose weights are
// conjugates; the two nodes on the axis have real weights. Changing one member of a pair alone
// breaks this symmetry.
constexpr std::array<node, 6> nodes{{
    {1.460839L, 0.843416L, 0.076655f, -0.132771f},
    {-1.460839L, 0.843416L, 0.076655f, 0.132771f},
    {0.0L, 1.68683L, 0.153246f, 0.0f},
    {-0.66317L, 0.66317L, 0.116131f, 0.116131f},
    {0.66317L, 0.66317L, 0.116131f, -0.116131f},
    {0.0L, 0.361855L, 0.031805f, 0.0f},
}};

// The three scales e_j, powers p_j and weights h_j of the sum T.
struct scale
{
    long double e;
    int power;
    float h;
};
constexpr std::array<scale, 3> scales{{{0.361855L, 2, 0.1243f}, {0.937864L, 4, 0.4953f}, {2.06507L, 6, 0.3856f}}};

using framework::complex_add;
using framework::complex_div_checked;
using framework::complex_mul;
using platform::to_float32;
} // namespace

brendel_osc::brendel_osc() : table_term(parameters)
{
    name.clear();
    info_text = name;
    type_name = brendel_osc_type_name;
}

void brendel_osc::calculate(float& re, float& im, float x)
{
    const float w_0 = values[0], w_s = values[1], g = values[2], s = values[3];
    const long double xl = x;
    // 1, 2: b = x² − i g x and its root a.
    const float b_re = to_float32(xl * xl);
    // With the defaults at x = 1000 this gives b = 1000000 − 50000 i.
    const float b_im = to_float32(-static_cast<long double>(g) * xl);
    float a_re = 0, a_im = 0;
    framework::complex_sqrt(b_re, b_im, a_re, a_im);
    // 3: S = Σ c_k / (z_k² − b).
    float s_re = 0, s_im = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const auto& n = nodes[k];
        // For the default w_0 = 1000 and s = 10 the first node becomes z = 1014.61 + 8.43 i,
        // rounded here to two decimals.
        const float z_re = to_float32(w_0 + s * n.d_re);
        const float z_im = to_float32(s * n.d_im);
        float z2_re = 0, z2_im = 0, den_re = 0, den_im = 0, t_re = 0, t_im = 0;
        complex_mul(z_re, z_im, z_re, z_im, z2_re, z2_im);
        // b is subtracted by adding its negated parts.
        complex_add(z2_re, z2_im, -b_re, -b_im, den_re, den_im);
        complex_div_checked(n.c_re, n.c_im, den_re, den_im, t_re, t_im);
        if (k == 0) {
            s_re = t_re;
            s_im = t_im;
        } else {
            complex_add(s_re, s_im, t_re, t_im, s_re, s_im);
        }
    }
    // 4: T = Σ h_j / (1 + u_j^p_j), u_j = (a − w_0) / (e_j s).
    float sum_re = 0, sum_im = 0;
    // w_0 is real, so the shift touches the real part alone and a_im goes into u_j unchanged.
    const float a_shift = to_float32(static_cast<long double>(a_re) - w_0);
    for (std::size_t j = 0; j < scales.size(); ++j) {
        const auto& sc = scales[j];
        float u_re = 0, u_im = 0, u2_re = 0, u2_im = 0, up_re = 0, up_im = 0;
        // A width s = 0 fails here at the latest, because the divisor is then 0 for the first
        // scale already.
        complex_div_checked(a_shift, a_im, to_float32(sc.e * s), 0.0f, u_re, u_im);
        complex_mul(u_re, u_im, u_re, u_im, u2_re, u2_im);
        // Powers come from squaring: u⁴ = (u²)² and u⁶ = (u · u²)². The last branch treats every
        // power other than 2 and 4 as 6, so a scale with a new power needs a branch of its own.
        if (sc.power == 2) {
            up_re = u2_re;
            up_im = u2_im;
        } else if (sc.power == 4) {
            complex_mul(u2_re, u2_im, u2_re, u2_im, up_re, up_im);
        } else {
            float u3_re = 0, u3_im = 0;
            complex_mul(u_re, u_im, u2_re, u2_im, u3_re, u3_im);
            complex_mul(u3_re, u3_im, u3_re, u3_im, up_re, up_im);
        }
        float t_re = 0, t_im = 0;
        // For u_j = 0 each term equals its weight, and T is 0.1243 + 0.4953 + 0.3856 = 1.0052.
        complex_div_checked(sc.h, 0.0f, to_float32(1.0L + up_re), up_im, t_re, t_im);
        if (j == 0) {
            sum_re = t_re;
            sum_im = t_im;
        } else {
            complex_add(sum_re, sum_im, t_re, t_im, sum_re, sum_im);
        }
    }
    // 5: R = (i / (s √2)) · T / a.
    const float factor = to_float32(checked_quotient(1.0L, s * std::numbers::sqrt2_v<long double>));
    float rt_re = 0, rt_im = 0, r_re = 0, r_im = 0;
    // Multiplying by (0, factor) applies the i of the formula: (p, q) turns into (−factor · q,
    // factor · p).
    complex_mul(0.0f, factor, sum_re, sum_im, rt_re, rt_im);
    // x must not be 0: b and its root a are then 0, which leaves this quotient without a valid
    // divisor.
    complex_div_checked(rt_re, rt_im, a_re, a_im, r_re, r_im);
    // 6: eps = √pi w_s² (conj(S) + conj(R)).
    float c_re = 0, c_im = 0;
    // z_k² − b contains + i g x, the conjugate of the wanted denominator t² − x² − i x g. Negating
    // both imaginary parts restores the sign, so it has to change together with the sign of b_im.
    complex_add(s_re, -s_im, r_re, -r_im, c_re, c_im);
    // The defaults give √pi · 500² ≈ 443113.
    const float strength =
        to_float32(std::sqrt(std::numbers::pi_v<long double>) * static_cast<long double>(w_s) * w_s);
    complex_mul(strength, 0.0f, c_re, c_im, re, im);
}

// kim_osc inherits this summary, so a change of wording or digits shows in both kinds of term.
void brendel_osc::update_info_text()
{
    info_text = summary_line("DHO [1/cm]:", {values[0], values[1], values[2], values[3]}, 10, 2, name);
}

void brendel_osc::edit(platform::form* owner)
{
    Tbrendel_dialog dialog(owner);
    edit_four_oscillator_parameters(dialog, *this);
}

} // namespace materials
