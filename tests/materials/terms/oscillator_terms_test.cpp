// The oscillator terms against the values they are known to give and against their formulas evaluated
// here; the Brendel oscillator against the Gaussian average it approximates; the Gervais numbering.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/objects/stream_version.h"
#include "materials/terms/oscillators/brendel_osc.h"
#include "materials/terms/oscillators/damp_harm_osc.h"
#include "materials/terms/oscillators/gervais_osc.h"
#include "materials/terms/oscillators/kim_osc.h"
#include "materials/terms/term_values.h"
#include "platform/headless_host.h"

namespace {

using zento_test::complex_value;
using zento_test::float_steps;
using zento_test::near_value;
using zento_test::value_of;

// Closed form w_s² / (w_0² − x² − i x g). The minus sign in the divisor makes the imaginary part
// positive for positive x and g: 1000, 500, 50 at x = 1000 gives 250000 / (−50000 i) = 5 i.
complex_value harmonic_formula(long double w_0, long double w_s, long double g, long double x)
{
    return w_s * w_s / complex_value(w_0 * w_0 - x * x, -x * g);
}

/// The harmonic oscillator averaged over a Gaussian of resonance positions (mean w_0, deviation s), by
/// Simpson's rule over ±8 s.
complex_value gaussian_average(long double w_0, long double w_s, long double g, long double s, long double x)
{
    // Simpson's rule needs an even number of intervals, so keep n even when changing it.
    const int n = 4000;
    // The 16 s range is cut into n steps; a deviation of 30 gives h = 0.12, far below the damping
    // of 50 used here, so the resonance is well resolved.
    const long double a = w_0 - 8 * s, h = 16 * s / n;
    complex_value sum = 0;
    for (int i = 0; i <= n; ++i) {
        const long double t = a + i * h;
        // Simpson weights 1, 4, 2, 4, ..., 4, 1: the two end points count once, odd points four
        // times, inner even points twice.
        const long double weight = (i == 0 || i == n) ? 1 : (i % 2 ? 4 : 2);
        // The Gaussian is normalised to unit area, so the result is a true average and tends to
        // the plain oscillator as s shrinks.
        const long double gauss = std::exp(-(t - w_0) * (t - w_0) / (2 * s * s)) /
                                  (s * std::sqrt(2 * std::numbers::pi_v<long double>));
        sum += weight * gauss * harmonic_formula(t, w_s, g, x);
    }
    return sum * h / 3.0L;
}

TEST(oscillator_terms, harmonic_and_kim_follow_their_formulas)
{
    materials::damp_harm_osc osc;
    // The real part is zero at the resonance, but near_value compares the complex error with the
    // modulus 5, so the relative tolerance still means something.
    EXPECT_TRUE(near_value(value_of(osc, 1000), {0, 5}, 1e-6L, 1e-6L));
    osc.values = {1200, 800, 35};
    materials::kim_osc kim;
    kim.values = {1200, 800, 35, 0.7f};
    for (const float x : {100.0f, 1150.0f, 1200.0f, 1260.0f, 5000.0f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near_value(value_of(osc, x), harmonic_formula(1200, 800, 35, x), float_steps));
        // The Kim damping falls off as exp(−q² / (1 + σ²)) with q the distance from resonance in
        // units of the damping. At x = 1260, q = 60/35 = 1.714 and the damping drops from 35 to
        // about 4.87.
        const long double q = (x - 1200.0L) / 35;
        const long double g = 35 * std::exp(-q * q / (1 + 0.7L * 0.7L));
        EXPECT_TRUE(near_value(value_of(kim, x), harmonic_formula(1200, 800, g, x), float_steps));
    }
    // With σ = 1e6 the exponent is divided by about 1e12, so the damping stays at 35 to float
    // precision at these points.
    kim.values[3] = 1e6f;
    for (const float x : {900.0f, 1200.0f, 1500.0f})
        EXPECT_TRUE(near_value(value_of(kim, x), harmonic_formula(1200, 800, 35, x), float_steps))
            << "a large switch gives the harmonic oscillator at " << x;
    // With σ = 0 the fall-off is a pure exp(−q²). The points 1235 and 1165 lie one damping above
    // and below the resonance, so q = ±1 and both give 35/e, about 12.88.
    kim.values[3] = 0;
    EXPECT_NEAR(kim.damping_at(1235), 35 / std::exp(1.0), 1e-4);
    EXPECT_NEAR(kim.damping_at(1165), 35 / std::exp(1.0), 1e-4);
}

TEST(oscillator_terms, brendel_gives_its_known_values_and_approximates_the_gaussian_average)
{
    materials::brendel_osc b;
    const struct
    {
        float s, x;
        long double re, im, tolerance;
    } known[] = {
        {10, 1000, 0.00324L, 4.441L, 0.001L},
        {10, 2000, -0.0842L, 0.00282L, 0.0001L},
        {100, 1000, -0.0338L, 1.2984L, 0.0002L},
    };
    // Only the Gaussian width changes between rows; the other three values stay at the term's
    // defaults.
    for (const auto& k : known) {
        b.values[3] = k.s;
        const auto v = value_of(b, k.x);
        EXPECT_NEAR(static_cast<double>(v.real()), static_cast<double>(k.re), static_cast<double>(k.tolerance))
            << k.s << " " << k.x;
        EXPECT_NEAR(static_cast<double>(v.imag()), static_cast<double>(k.im), static_cast<double>(k.tolerance))
            << k.s << " " << k.x;
    }
    b.values = {1000, 500, 50, 30};
    for (const float x : {400.0f, 950.0f, 1000.0f, 1040.0f, 3000.0f}) {
        const auto exact = gaussian_average(1000, 500, 50, 30, x);
        // The tolerance is tied to the modulus at the centre, not to the local value, because the
        // approximation error is judged against the height of the peak.
        const auto peak = std::abs(gaussian_average(1000, 500, 50, 30, 1000));
        EXPECT_LT(std::abs(value_of(b, x) - exact), 0.015L * peak) << "within about one per cent at " << x;
    }
}

TEST(oscillator_terms, gervais_multiplies_the_named_pairs_and_numbers_their_parameters)
{
    materials::gervais_osc g;
    // Without a named pair the product is empty and just the background, 1 by default, remains; it
    // is then the sole fit parameter.
    EXPECT_EQ(value_of(g, 800), complex_value(1, 0));
    EXPECT_EQ(g.no_of_fit_parameters(), 1);
    std::string text;
    g.name_of_fit_parameter(1, text);
    EXPECT_EQ(text, "Dielectric background");

    g.eps_inf = 2.5f;
    // Naming a slot puts its pair in use. Slots 1 and 4 are taken with a gap between them, to show
    // that the parameter numbers skip unused slots: 1 background + 2 · 4 = 9.
    g.set_pair_name(1, "A");
    g.set_pair_name(4, "B");
    g.to_position[1] = 400;
    g.lo_position[1] = 480;
    g.to_damping[4] = 7;
    g.lo_damping[4] = 12;
    EXPECT_EQ(g.no_of_fit_parameters(), 9);
    const char* names[] = {"A: TO", "A: TO damping", "A: LO", "A: LO damping",
                           "B: TO", "B: TO damping", "B: LO", "B: LO damping"};
    const std::int32_t digits[] = {1, 4, 1, 4, 1, 4, 1, 4};
    // Numbers 2 to 5 belong to slot 1 and 6 to 9 to slot 4, in the order TO, TO damping, LO, LO
    // damping; positions report 1 digit and dampings 4.
    for (std::int32_t k = 2; k <= 9; ++k) {
        g.name_of_fit_parameter(k, text);
        EXPECT_EQ(text, names[k - 2]);
        std::int32_t d = 0;
        float v = 0;
        g.get_fit_parameter(k, d, v);
        EXPECT_EQ(d, digits[k - 2]) << k;
    }
    auto factor = [](long double w, long double damping, long double x) {
        return complex_value(w * w - x * x, -x * damping);
    };
    for (const float x : {100.0f, 420.0f, 1000.0f, 1190.0f, 3000.0f}) {
        // Background times the LO factors over the TO factors. Values not set above are the
        // defaults 1000, 1200 and 10. Towards x = 0 the product tends to 2.5 · 1.44 · 1.44 =
        // 5.184.
        const complex_value expected =
            2.5L * factor(480, 10, x) * factor(1200, 12, x) / (factor(400, 10, x) * factor(1000, 7, x));
        EXPECT_TRUE(near_value(value_of(g, x), expected, 1e-5L)) << x;
    }

    // Number 10 is one past the last parameter; the odd start values show that neither output is
    // written.
    float untouched = -3;
    std::int32_t d = 9;
    g.get_fit_parameter(10, d, untouched);
    EXPECT_EQ(untouched, -3.0f);
    EXPECT_EQ(d, 9);
    g.set_fit_parameter(10, 77);
    g.set_fit_parameter(6, 1111);
    EXPECT_EQ(g.to_position[4], 1111.0f) << "parameter 6 is the TO position of the second pair in use";

    // read_version is global, so it is set before loading instead of relying on what an earlier
    // test left there.
    framework::read_version = framework::program_version;
    platform::config_stream s;
    g.store_config(s);
    materials::gervais_osc back;
    platform::config_stream in(s.bytes());
    back.load_config(in);
    // Being at the end proves that loading consumed exactly the bytes that storing wrote.
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.pair_name[4], "B");
    EXPECT_EQ(back.in_use[4], 1);
    EXPECT_EQ(back.in_use[0], 0);
    EXPECT_EQ(back.to_position[1], 400.0f) << "unnamed pairs keep their place";
    EXPECT_EQ(value_of(back, 700), value_of(g, 700));
}

TEST(oscillator_terms, clearing_a_gervais_pair_in_the_dialog_renumbers_the_pairs_after_it)
{
    auto& host = platform::headless_host::instance();
    // The host is one shared instance; messages left by earlier tests would break the final check
    // for an empty list.
    host.clear_messages();
    materials::gervais_osc g;
    g.name = "Quartz";
    g.set_pair_name(1, "A");
    g.set_pair_name(4, "B");
    // The answer is queued before edit() opens the dialog. Control numbers count from one, so
    // "to2" is slot 1 and "lo5" is slot 4.
    host.script_modal([](platform::form& f) {
        EXPECT_EQ(f.caption(), "Quartz");
        EXPECT_EQ(static_cast<platform::edit*>(f.find_control("to2"))->text(), "  1000.0");
        EXPECT_EQ(static_cast<platform::edit*>(f.find_control("tod2"))->text(), " 10.0000");
        static_cast<platform::edit*>(f.find_control("n2"))->set_text("");
        static_cast<platform::edit*>(f.find_control("lo5"))->set_text("1300");
        return platform::mr::ok;
    });
    g.edit(nullptr);
    // An emptied name takes the pair out of use, leaving 1 + 4 parameters. Slot 4 now starts at
    // number 2, so its LO position, typed as 1300, is number 4.
    EXPECT_EQ(g.no_of_fit_parameters(), 5);
    std::string text;
    g.name_of_fit_parameter(2, text);
    EXPECT_EQ(text, "B: TO");
    std::int32_t d = 0;
    float v = 0;
    g.get_fit_parameter(4, d, v);
    EXPECT_EQ(v, 1300.0f);
    EXPECT_TRUE(host.message_texts().empty());
}

} // namespace
