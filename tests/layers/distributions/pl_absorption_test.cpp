// The photoluminescence absorption distribution: the outcoupled fraction of a point source against the
// Fresnel flux transmittances, the source-position dependence without inner reflection, the critical
// angle, and the excitation curve it answers from.
#include <gtest/gtest.h>

#include <cmath>

#include "distribution_fixture.h"
#include "layers/distributions/pl_absorption_distribution.h"

namespace zento_test {
namespace {

using layers::TPL_Absorption_distribution;

constexpr double x633 = 1e7 / 633;

class pl_absorption : public distribution_test
{
  protected:
    std::unique_ptr<TPL_Absorption_distribution> prepared(layers::Tlayer_controller& s, std::int32_t active)
    {
        auto d = bound<TPL_Absorption_distribution>(&s, {0, 0, 0.01, 0.09, 5, 633, 634, 1});
        d->controls_to_parameters();
        d->active_layer = active;
        d->recalc();
        return d;
    }
};

TEST_F(pl_absorption, emission_into_glass_is_the_fresnel_flux_transmittance)
{
    // [ε 4 | active ε 4 | glass]: nothing reflects above the active layer, so every source sends the
    // flux transmittance of the active/glass interface at 30 degrees in the glass.
    auto& s = stack_of({{4.0}, {4.0, 1e-5}, {2.25}});
    auto d = prepared(s, 1);
    const double kappa = 1.5 * std::sin(pi / 6);
    const double qc = std::sqrt(4 - kappa * kappa), qo = std::sqrt(2.25 - kappa * kappa);
    const double ts = 2 * qc / (qc + qo);
    const double tp = 2 * (qc / 4) / (qc / 4 + qo / 2.25);
    const double flux_s = ts * ts * qo / qc;
    const double flux_p = 4 * tp * tp * (qo / 2.25) / qc;
    EXPECT_NEAR(flux_s, 0.969016, 1e-6);
    EXPECT_NEAR(flux_p, 0.988038, 1e-6);
    for (const std::int32_t pol : {0, 1}) {
        ASSERT_TRUE(d->calc_lists(pol, float(x633), 30, 0));
        for (const double a : {0.0, 0.3e-5, 1e-5})
            EXPECT_NEAR(d->calc_T(pol, 0, a, float(x633)), pol == 0 ? flux_s : flux_p, 2e-6) << "a = " << a;
        d->cleanup();
    }
}

TEST_F(pl_absorption, without_inner_reflection_the_source_only_decays)
{
    // ρ_in = 0: A = τ_out e^{i k a q_c}, whatever the reflection below.
    const cplx eps(4, 0.2);
    auto& s = stack_of({{eps}, {eps, 1e-5}, {2.25}});
    auto d = prepared(s, 1);
    ASSERT_TRUE(d->calc_lists(0, float(x633), 0, 0));
    EXPECT_NEAR(std::abs(d->rho_top.re) + std::abs(d->rho_top.im), 0, 1e-12);
    const double k = 2 * pi * x633;
    const double im_q = std::sqrt(eps).imag();
    const double near = d->calc_T(0, 0, 0.2e-5, float(x633));
    const double far = d->calc_T(0, 0, 0.8e-5, float(x633));
    EXPECT_NEAR(far / near, std::exp(-2 * k * 0.6e-5 * im_q), 1e-5);
}

TEST_F(pl_absorption, uniform_lossless_stack_lets_everything_out_at_normal_incidence)
{
    auto& s = stack_of({{2.25}, {2.25, 1e-5}, {2.25, 2e-5}, {2.25}});
    auto d = prepared(s, 2);
    for (const std::int32_t direction : {0, 1}) {
        ASSERT_TRUE(d->calc_lists(0, float(x633), 0, direction));
        for (const double a : {0.0, 1e-5, 2e-5})
            EXPECT_NEAR(d->calc_T(0, direction, a, float(x633)), 1.0, 1e-6);
    }
}

TEST_F(pl_absorption, beyond_the_critical_angle_nothing_leaves)
{
    auto& s = stack_of({{9.0}, {4.0, 1e-5}, {2.25}});
    auto d = prepared(s, 1);
    ASSERT_TRUE(d->calc_lists(0, float(x633), 60, 1)); // w = sin 60° · 3 / 2 > 1
    EXPECT_EQ(d->calc_T(0, 1, 0.5e-5, float(x633)), 0.0f);
}

TEST_F(pl_absorption, halfspaces_are_no_active_layer_and_the_curve_answers_the_absorbance)
{
    auto& s = stack_of({{1.0}, {{4, 1}, 1e-5}, {2.25}});
    auto d = prepared(s, 0);
    EXPECT_FALSE(d->calc_lists(0, float(x633), 0));
    EXPECT_EQ(d->calc_T(0, 0, 0, float(x633)), 0.0f);
    d->active_layer = 2;
    EXPECT_FALSE(d->calc_lists(0, float(x633), 0));
    const auto v = curve(*d);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_NEAR(d->calc_absorbance(0.04f), (v[1] + v[2]) / 2, 1e-5);
    EXPECT_NEAR(d->calc_absorbance(0.03f), v[1], 1e-5);
    EXPECT_EQ(d->calc_absorbance(-1.0f), v[0]);
    EXPECT_EQ(d->calc_absorbance(1.0f), v[4]);
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
} // namespace zento_test
