// The simple and Drude terms against the values they are known to give and against their formulas
// evaluated here, their names, cells and records.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/objects/stream_version.h"
#include "materials/material_fixture.h"
#include "materials/terms/simple/const_refr_index.h"
#include "materials/terms/simple/dielectric_background.h"
#include "materials/terms/simple/drude_model.h"
#include "materials/terms/simple/ext_drude_model.h"
#include "materials/terms/simple/imported.h"
#include "materials/terms/term_values.h"

namespace {

using zento_test::complex_value;
using zento_test::float_steps;
using zento_test::near_value;
using zento_test::value_of;

// Real and imaginary part written out separately; x must not be zero. For 1000 and 100 at x = 1000
// they are −1e6/1.01e6 = −0.990099 and 0.0990099.
complex_value drude_formula(long double w_p, long double g, long double x)
{
    return {-w_p * w_p / (x * x + g * g), w_p * w_p * g / (x * (x * x + g * g))};
}

// An arctangent step from g_low far below x_c to g_high far above it, with w setting how gradual
// it is. At x = x_c it gives the mean: 900 and 150 yield 525.
long double ext_damping_formula(long double g_low, long double g_high, long double x_c, long double w, long double x)
{
    return g_low - (std::atan((x - x_c) / w) + std::numbers::pi_v<long double> / 2) * (g_low - g_high) /
                       std::numbers::pi_v<long double>;
}

TEST(simple_terms, give_their_known_values)
{
    materials::dielectric_background background;
    EXPECT_EQ(value_of(background, 1234), complex_value(1, 0));
    background.real_part() = 2.5f;
    background.imaginary_part() = -0.5f;
    EXPECT_EQ(value_of(background, 77), complex_value(2.5, -0.5));

    materials::const_refr_index index;
    EXPECT_EQ(value_of(index, 500), complex_value(1, 0));
    index.n() = 1.5f;
    // The term returns the square of the index: 1.5² = 2.25, with no imaginary part.
    EXPECT_EQ(value_of(index, 500), complex_value(2.25, 0));
    EXPECT_EQ(index.cell_text(1), "  1.5000");

    materials::drude_model drude;
    EXPECT_TRUE(near_value(value_of(drude, 1000), {-0.990099L, 0.0990099L}, 1e-6L));

    materials::ext_drude_model ext;
    // The step is centred at 3000, where the damping is the mean 1050. The points 1000 and 5000
    // lie symmetrically around it, so their dampings add up to 2 · 1050.
    const struct
    {
        float x, g;
    } dampings[] = {{0, 1805.41f}, {1000, 1719.59f}, {3000, 1050.0f}, {5000, 380.41f}};
    for (const auto& d : dampings)
        EXPECT_NEAR(ext.damping_at(d.x), d.g, 0.01f) << d.x;
}

TEST(simple_terms, follow_their_formulas_below_at_and_above_the_damping)
{
    materials::drude_model drude;
    drude.plasma_frequency() = 25000;
    drude.damping() = 350;
    materials::ext_drude_model ext;
    // Order of the values: plasma frequency, low and high damping, crossover position, width of
    // the crossover.
    ext.values = {18000, 900, 150, 2500, 700};
    for (const float x : {12.5f, 350.0f, 2500.0f, 9000.0f, 40000.0f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near_value(value_of(drude, x), drude_formula(25000, 350, x), float_steps));
        const long double g = ext_damping_formula(900, 150, 2500, 700, x);
        EXPECT_TRUE(near_value(value_of(ext, x), drude_formula(18000, g, x), float_steps));
        // calculate() leaves the damping it used in current_damping, so this must be read right
        // after the call for the same x.
        EXPECT_NEAR(ext.current_damping, static_cast<double>(g), 1e-6 * static_cast<double>(g))
            << "the damping of the last point is kept";
    }
}

TEST(simple_terms, name_their_fit_parameters_after_the_term)
{
    materials::drude_model drude;
    drude.name = "Al";
    std::string a, b;
    drude.name_of_fit_parameter(1, a);
    drude.name_of_fit_parameter(2, b);
    EXPECT_EQ(a, "Al: plasma frequency");
    EXPECT_EQ(b, "Al: damping");
    std::int32_t digits = 0;
    float value = 42;
    // A Drude model has two parameters. Asking for a third still sets the digits to 4 but leaves
    // the value alone, unlike the Gervais term, which leaves both.
    drude.get_fit_parameter(3, digits, value);
    EXPECT_EQ(digits, 4);
    EXPECT_EQ(value, 42.0f);

    materials::const_refr_index index;
    index.name = "Substrate";
    std::string n;
    index.name_of_fit_parameter(1, n);
    // With a single parameter the term's name alone serves as the parameter name, without a
    // suffix.
    EXPECT_EQ(n, "Substrate");
    EXPECT_EQ(materials::drude_model().name, "") << "the Drude terms start without a name";
    EXPECT_EQ(index.imag_only, 0);
}

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F to share one
// suite.
class imported_term : public zento_test::material_test
{
};

TEST_F(imported_term, stores_its_material_inside_its_record)
{
    materials::imported term;
    auto& m = *term.material;
    m.spectral_unit = framework::spectral_units::wavenumber;
    m.xmin = 1000;
    m.xmax = 2000;
    // Three points over 1000 to 2000 put the grid at 1000, 1500 and 2000. The point 1750 is
    // halfway between (2, 0) and (4, 1), hence (3, 0.5).
    m.change_no_points(3);
    m.data.re_values()[0] = 1;
    m.data.re_values()[1] = 2;
    m.data.re_values()[2] = 4;
    m.data.im_values()[2] = 1;
    EXPECT_TRUE(near_value(value_of(term, 1750), {3, 0.5}, 1e-6L)) << "linear between the grid points";

    platform::config_stream s;
    term.store_config(s);
    materials::imported back;
    framework::read_version = framework::program_version;
    platform::config_stream in(s.bytes());
    back.load_config(in);
    EXPECT_TRUE(in.at_end());
    EXPECT_EQ(back.material->data.no_points(), 3);
    // Both ends of the grid and points between them are compared exactly, so the stored range and
    // data have to survive without rounding.
    for (const float x : {1000.0f, 1250.0f, 1750.0f, 2000.0f})
        EXPECT_EQ(value_of(back, x), value_of(term, x)) << x;
    // The imported data offer nothing to fit, and the empty label shows that there is no editable
    // cell 1.
    EXPECT_EQ(back.no_of_fit_parameters(), 0);
    EXPECT_EQ(back.cell_label(1), "");
}

} // namespace
