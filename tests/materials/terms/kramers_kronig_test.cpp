// Causality of the complete terms: the real part that a numeric Kramers-Kronig transform derives from
// a term's imaginary part agrees with the term's own real part.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "materials/terms/oscillators/brendel_osc.h"
#include "materials/terms/oscillators/damp_harm_osc.h"
#include "materials/terms/simple/drude_model.h"

namespace {

float imag_at(materials::susceptibility& t, double x)
{
    float re = 0, im = 0;
    t.calculate(re, im, static_cast<float>(x));
    return im;
}

float real_at(materials::susceptibility& t, double x)
{
    float re = 0, im = 0;
    t.calculate(re, im, static_cast<float>(x));
    return re;
}

/// (2/π) P∫₀^∞ x' ε''(x') / (x'² − x²) dx', written as ∫ (x' ε''(x') − x ε''(x)) / (x'² − x²) dx' (the
/// subtracted part has no principal value over (0, ∞)); midpoint rule with step h up to `upper`, and
/// the subtracted part's tail beyond it in closed form.
double kramers_kronig_real(materials::susceptibility& t, double x, double h, double upper)
{
    const double at_x = x * imag_at(t, x);
    double sum = 0;
    const long n = static_cast<long>(upper / h);
    for (long i = 0; i < n; ++i) {
        const double xp = (static_cast<double>(i) + 0.5) * h;
        sum += (xp * imag_at(t, xp) - at_x) / (xp * xp - x * x);
    }
    sum *= h;
    sum -= at_x * std::log((upper + x) / (upper - x)) / (2 * x); // −at_x ∫_upper^∞ dx'/(x'² − x²)
    return 2 / std::numbers::pi * sum;
}

TEST(kramers_kronig, the_harmonic_oscillator_and_drude_are_causal)
{
    materials::damp_harm_osc osc; // 1000, 500, 50
    materials::drude_model drude; // 1000, 100
    drude.plasma_frequency() = 2000;
    for (const double x : {300.0, 950.0, 1000.0, 1040.0, 4000.0}) {
        const double peak = 5.0; // |ε| at the resonance
        EXPECT_NEAR(kramers_kronig_real(osc, x, 0.5, 200000), real_at(osc, x), 2e-3 * peak) << x;
    }
    for (const double x : {20.0, 100.0, 700.0, 5000.0}) {
        const double scale = std::fabs(real_at(drude, x));
        EXPECT_NEAR(kramers_kronig_real(drude, x, 0.5, 200000), real_at(drude, x), 2e-3 * scale + 1e-4) << x;
    }
}

TEST(kramers_kronig, brendel_is_causal_within_its_approximation)
{
    materials::brendel_osc b;
    b.values = {1000, 500, 50, 40};
    const double peak = std::fabs(imag_at(b, 1000));
    for (const double x : {400.0, 960.0, 1000.0, 1050.0, 3000.0})
        EXPECT_NEAR(kramers_kronig_real(b, x, 2, 50000), real_at(b, x), 0.02 * peak) << x;
}

} // namespace
