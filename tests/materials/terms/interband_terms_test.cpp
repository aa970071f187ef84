// The interband terms against the values they are known to give and against their formulas evaluated
// here (the OJL terms with the library's erfc and the closed integral of √(y(1 − y))).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/objects/stream_version.h"
#include "materials/terms/interband/campi.h"
#include "materials/terms/interband/ojl.h"
#include "materials/terms/interband/ojl2.h"
#include "materials/terms/interband/tauc_lorentz.h"
#include "materials/terms/term_values.h"

namespace {

using zento_test::value_of;

// Returns the imaginary part and, on the way, records a failure if the real part is not exactly 0,
// so each value checked through it also tests that.
double im_of(materials::susceptibility& t, float x)
{
    const auto v = value_of(t, x);
    EXPECT_EQ(v.real(), 0.0L) << "imaginary part only";
    return static_cast<double>(v.imag());
}

TEST(interband_terms, campi_and_tauc_lorentz_give_their_known_values_and_formulas)
{
    materials::tauc_lorentz tl;
    materials::campi campi;
    EXPECT_EQ(tl.imag_only, 1);
    EXPECT_EQ(campi.imag_only, 1);
    // A value of -1 marks a term that is not checked at that x.
    const struct
    {
        float x;
        double tl, campi;
    } known[] = {{15000, 0.0222222, -1}, {20000, 1.2205e-4, 0.015974}, {25000, -1, 8.0}, {10000, 0, 0}, {0, 0, 0}};
    for (const auto& k : known) {
        if (k.tl >= 0) {
            // The absolute 1e-12 is there for the expected zeros, where the relative tolerance
            // shrinks to nothing. The zero at x = 0 also shows that the division by x in the
            // formula does no harm.
            EXPECT_NEAR(im_of(tl, k.x), k.tl, 1e-4 * k.tl + 1e-12) << k.x;
        }
        if (k.campi >= 0) {
            EXPECT_NEAR(im_of(campi, k.x), k.campi, 1e-4 * k.campi + 1e-12) << k.x;
        }
    }
    tl.values = {18000, 7, 2500, 9000};
    campi.values = {12000, 8000, 900, 9000};
    // 8999 and 9001 lie on either side of the gap at 9000. For campi the resonance is counted from
    // the gap, so its peak is at 9000 + 12000 = 21000, where the first part of the denominator
    // vanishes and the value is 8000² / (900 · 21000), about 3.386.
    for (const float x : {8999.0f, 9001.0f, 15000.0f, 21000.0f, 60000.0f}) {
        const long double xl = x;
        const long double tl_d = (xl * xl - 18000.0L * 18000) * (xl * xl - 18000.0L * 18000) + (xl * 2500) * (xl * 2500);
        const long double tl_expected = xl > 9000 ? 49 * 18000.0L * 2500 * (xl - 9000) * (xl - 9000) / xl / tl_d : 0;
        const long double q = (xl - 9000) * (xl - 9000);
        const long double c_d = (q - 12000.0L * 12000) * (q - 12000.0L * 12000) + 900.0L * 900 * q;
        const long double c_expected = xl > 9000 ? 8000.0L * 8000 * 900 * q / xl / c_d : 0;
        // Below the gap the expected value is 0 and so is the tolerance: the terms must return
        // exactly 0 there.
        EXPECT_NEAR(im_of(tl, x), static_cast<double>(tl_expected), 1e-6 * static_cast<double>(tl_expected)) << x;
        EXPECT_NEAR(im_of(campi, x), static_cast<double>(c_expected), 1e-6 * static_cast<double>(c_expected)) << x;
    }
}

/// The OJL formula with std::erfc and the closed antiderivative of √(y(1 − y)).
long double ojl_formula(long double m, long double e_0, long double g_v, long double r, long double d, long double x,
                        bool tail_times_g_v)
{
    const long double g_c = g_v * r, e = std::exp(1.0L), u = x - e_0;
    // Equals the upper incomplete gamma function of order 3/2. f(0.25) = 0.81435, f(0.5) = 0.71009
    // and f(1) = 0.50728 are the constants checked in the next test.
    auto f = [](long double y) {
        return std::sqrt(std::numbers::pi_v<long double>) / 2 * std::erfc(std::sqrt(y)) + std::sqrt(y) * std::exp(-y);
    };
    auto integral = [](long double a, long double b) { // ∫ √(y(1 − y)) dy from a to b
        // Valid for y from 0 to 1 only, since the root and the arcsine have no real value beyond.
        auto anti = [](long double y) { return ((2 * y - 1) / 4) * std::sqrt(y - y * y) + std::asin(2 * y - 1) / 8; };
        return anti(b) - anti(a);
    };
    const long double k_1 = f(g_v / (2 * g_c)), k_2 = f(g_c / (2 * g_v));
    // The threshold itself belongs to the upper branch. There both limits of the integral equal
    // g_c / (g_c + g_v), so it starts from 0, and f(u/g_c - 0.5) equals k_1, which joins the tail
    // terms.
    const bool below = x < e_0 + g_c / 2 + g_v / 2;
    long double s = 0;
    // Equal tails need their own form because the general one divides by g_v - g_c.
    if (std::fabs(r - 1) < 0.0001L) {
        // The two tail terms coincide here and are merged, so this factor is twice the cc of the
        // general case.
        const long double c = g_c * g_c / std::sqrt(e / 2);
        // The flag changes the tail below the threshold only; from the threshold on, OJL and OJL2
        // follow the same expression.
        if (below)
            s = k_1 * c * std::exp(u / g_c) + (tail_times_g_v ? 0.5L * g_v / e : 0.5L / e) * std::exp(u / g_v) * (g_v - u);
        else
            s = (f(u / g_c - 0.5L) * c * std::exp(u / g_c) + integral(g_c / (2 * u), 1 - g_v / (2 * u)) * u * u) *
                std::exp(-std::pow((u - g_c / 2 - g_v / 2) / d, 2));
    } else {
        // In this case the damping above the threshold uses u itself, not the distance from the
        // threshold, so it is already below 1 there and the curve drops slightly at that point.
        const long double cc = g_c * g_c / std::sqrt(2 * e), cv = g_v * g_v / std::sqrt(2 * e);
        if (below)
            s = k_1 * cc * std::exp(u / g_c) +
                0.5L * g_c * g_v / (std::sqrt(e) * (g_v - g_c)) * std::sqrt(g_v * g_c) *
                    (std::exp((u - g_c / 2) / g_v) - std::exp((u - g_v / 2) / g_c)) +
                k_2 * cv * std::exp(u / g_v);
        else
            s = (f(u / g_c - 0.5L) * cc * std::exp(u / g_c) + integral(g_c / (2 * u), 1 - g_v / (2 * u)) * u * u +
                 f(u / g_v - 0.5L) * cv * std::exp(u / g_v)) *
                std::exp(-std::pow(u / d, 2));
    }
    return m / 1e6L * s / ((x / 10000) * (x / 10000) + 10);
}

TEST(interband_terms, ojl_gives_its_known_values)
{
    materials::ojl o;
    materials::ojl2 o2;
    EXPECT_NEAR(o.K_1, 0.710091, 2e-6);
    EXPECT_NEAR(o.K_2, 0.710091, 2e-6);
    const struct
    {
        float x;
        double ojl, ojl2;
    } known[] = {{20000, 0.043520, 0.056645}, {21000, 0.11490, 0.11490}, {25000, 0.71543, 0.71543}};
    for (const auto& k : known) {
        EXPECT_NEAR(im_of(o, k.x), k.ojl, 1e-4 * k.ojl) << k.x;
        EXPECT_NEAR(im_of(o2, k.x), k.ojl2, 1e-4 * k.ojl2) << k.x;
    }
    // Parameter 4 is the ratio: g_c becomes 2 · 1000 = 2000, so K_1 = F(1000/4000) = F(0.25) and
    // K_2 = F(2000/2000) = F(1).
    o.set_fit_parameter(4, 2);
    EXPECT_EQ(o.g_c, 2000.0f);
    EXPECT_NEAR(o.K_1, 0.81435, 1e-5);
    EXPECT_NEAR(o.K_2, 0.50728, 1e-5);
    const struct
    {
        float x;
        // The threshold is now 20000 + (2000 + 1000)/2 = 21500. The last two points show the small
        // drop on crossing it.
        double im;
    } ratio_two[] = {{20000, 0.14051}, {21499, 0.26883}, {21500, 0.26743}};
    for (const auto& k : ratio_two)
        EXPECT_NEAR(im_of(o, k.x), k.im, 1e-4 * k.im) << k.x;

    // Changing g_v keeps the ratio and moves g_c along, to 2 · 2000 = 4000.
    o.set_fit_parameter(3, 2000);
    EXPECT_EQ(o.r, 2.0f) << "the ratio stays";
    EXPECT_EQ(o.g_c, 4000.0f);
    o.set_fit_parameter(4, 0.5f);
    // Inverting the ratio from 2 to 0.5 swaps the roles of the tails, and K_1 and K_2 exchange
    // their values.
    EXPECT_EQ(o.g_c, 1000.0f);
    EXPECT_NEAR(o.K_1, 0.50728, 1e-5) << "F(1), g_v/(2 g_c) being 1";
    EXPECT_NEAR(o.K_2, 0.81435, 1e-5);
}

TEST(interband_terms, ojl_follows_its_formula_on_both_sides_of_the_threshold)
{
    struct
    {
        float m, e_0, g_v, r, d;
    } const cases[] = {{2.5f, 18000, 800, 1, 15000}, {0.7f, 22000, 1500, 1.8f, 30000}, {1, 20000, 1200, 0.4f, 9000}};
    for (const auto& c : cases) {
        for (const bool two : {false, true}) {
            // OJL2 keeps both tails equal, so the cases with another ratio do not apply to it.
            if (two && c.r != 1) continue;
            materials::ojl a;
            materials::ojl2 b;
            materials::ojl& t = two ? static_cast<materials::ojl&>(b) : a;
            t.M = c.m;
            t.E_0 = c.e_0;
            t.g_v = c.g_v;
            t.r = c.r;
            t.d = c.d;
            t.set_fit_parameter(0, 0); // derives g_c and the constants
            // Gives 18800, 24100 and 20840 for the three cases; the points one unit to either side
            // make sure that both branches are compared close to the change.
            const float threshold = c.e_0 + c.g_v * (1 + c.r) / 2;
            for (const float x : {0.0f, c.e_0 - 3000, c.e_0, threshold - 1, threshold + 1, c.e_0 + 8000, 80000.0f}) {
                const long double expected = ojl_formula(c.m, c.e_0, c.g_v, t.r, c.d, x, two);
                EXPECT_NEAR(im_of(t, x), static_cast<double>(expected), 2e-6 * static_cast<double>(expected) + 1e-30)
                    << c.e_0 << " " << c.r << " " << x << (two ? " OJL2" : " OJL");
            }
        }
    }
}

TEST(interband_terms, an_ojl_record_holds_g_c_and_derives_the_ratio)
{
    materials::ojl o;
    o.name = "a-Si";
    o.set_fit_parameter(4, 1.7f);
    o.set_fit_parameter(2, 14000);
    framework::read_version = framework::program_version;
    platform::config_stream s;
    o.store_config(s);
    // Five 4-byte values follow the header. The ratio is not among them and has to be recovered as
    // g_c / g_v, here 1700 / 1000.
    EXPECT_EQ(s.size(), 43u + 20u) << "M, E_0, g_v, g_c, d";
    materials::ojl back;
    platform::config_stream in(s.bytes());
    back.load_config(in);
    EXPECT_EQ(back.r, o.r);
    // The constants are not stored either; equal values show that loading derives them again from
    // the recovered ratio.
    EXPECT_EQ(back.K_1, o.K_1);
    EXPECT_EQ(back.K_2, o.K_2);
    for (const float x : {12000.0f, 15000.0f, 30000.0f})
        EXPECT_EQ(value_of(back, x), value_of(o, x)) << x;

    materials::ojl2 two;
    std::string name;
    two.name_of_fit_parameter(3, name);
    EXPECT_EQ(name, ": Gamma");
    // One parameter fewer than the plain term has, since the ratio is fixed at 1.
    EXPECT_EQ(two.no_of_fit_parameters(), 4);
    EXPECT_EQ(two.cell_label(2), "Gap energy");
    EXPECT_EQ(two.cell_text(4), " 20000.0");
    // Editing the one tail width must also update g_c, or the two tails would drift apart.
    EXPECT_TRUE(two.set_cell_text(3, "1500"));
    EXPECT_EQ(two.g_c, 1500.0f) << "the tails stay equal";
}

} // namespace
