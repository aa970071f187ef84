/*
 * Checks the weighted means of transmittance and reflectance over the light and solar tables, and
 * the spectrum product. Each case fills a spectrum from a function of the wavelength, binds a
 * quantity to it and compares the computed value. A step function shows how a table spreads its
 * weight, and a constant shows that the weights are normalised.
 */
#include "quantities/light/weighted_means.h"

#include <gtest/gtest.h>

#include "quantities/light/spectrum_product.h"
#include "quantity_fixture.h"

namespace {

using namespace quantities;

class LightSolar : public zento_test::quantity_test
{
};

TEST_F(LightSolar, AStepAt595nm)
{
    // 0 below 595 nm, 1 from 595 nm on, on a 1-nm grid.
    const auto step = [](float nm) { return nm < 594.5f ? 0.0f : 1.0f; };
    struct row {
        const char* name;
        // A pointer to a member function, so that one loop can run a different quantity class for
        // each row.
        float (LightSolar::*value)(const std::function<float(float)>&);
        double expected, tolerance;
    } rows[] = {
        {"D65", &LightSolar::value_of<light_t_d65>, 0.179659, 2e-6},
        {"A", &LightSolar::value_of<light_r_a>, 0.288802, 2e-6},
        {"C", &LightSolar::value_of<light_t_c>, 0.181137, 2e-6},
        {"EN 410", &LightSolar::value_of<solar_light_t_en410>, 0.6432, 5e-5},
        {"DIN 67507", &LightSolar::value_of<solar_light_r>, 0.649, 5e-4},
        {"Parry Moon", &LightSolar::value_of<solar_light_t_pm>, 0.691711, 2e-6},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts without the spectrum of the row before.
        list.spectra.clear();
        EXPECT_NEAR((this->*r.value)(step), r.expected, r.tolerance);
    }
}

TEST_F(LightSolar, ConstantSpectra)
{
    // A normalised mean of a constant is that constant, whatever the weights are.
    const auto c = [](float) { return 0.37f; };
    EXPECT_NEAR(value_of<light_t_a>(c), 0.37, 1e-6);
    list.spectra.clear();
    EXPECT_NEAR(value_of<solar_light_r_pm>(c), 0.37, 1e-6);
    list.spectra.clear();
    EXPECT_NEAR(value_of<solar_light_t>(c), 0.37, 1e-6);
    list.spectra.clear();
    EXPECT_NEAR(value_of<solar_light_r_en410>(c), 0.37, 1e-6);
}

TEST_F(LightSolar, MeasuredDataAndUnboundQuantities)
{
    auto& s = spectrum_of([](float) { return 0.5f; });
    // Measured and simulated data differ, so the result tells which of them was read.
    zento_test::fill_nm(s.measured, 41, 380, 780, [](float) { return 0.25f; });
    light_t_d65 q;
    q.value = 7;
    q.compute(); // no list: nothing
    EXPECT_EQ(q.value, 7.0f);
    bound(q);
    q.source = 1;
    q.compute();
    EXPECT_NEAR(q.value, 0.25, 1e-6);
    // There is no spectrum 3, so the quantity ends up unbound and compute() keeps the 7.
    q.bind_spectrum(3);
    q.value = 7;
    q.compute();
    EXPECT_EQ(q.value, 7.0f);
}

TEST_F(LightSolar, SpectrumProductIsATrapezoidalAreaInTheInputsUnit)
{
    auto& s = spectrum_of([](float nm) { return nm / 1000; });
    spectrum_product q;
    bound(q);
    EXPECT_EQ(q.input->caption(), "Input spectrum");
    EXPECT_EQ(q.input->plotpara.title.get(), "Input spectrum");
    EXPECT_EQ(q.input->plotpara.y.text.get(), "Value");
    zento_test::fill_nm(*q.input, 101, 400, 600, [](float) { return 1.0f; });
    q.compute();
    // The trapezoidal rule is exact for a straight line: 0.5 * (0.36 - 0.16) * 1000 = 100.
    EXPECT_NEAR(q.value, 0.5 * (0.6 * 0.6 - 0.4 * 0.4) * 1000, 1e-3); // integral of nm/1000 over 400..600 nm
    // A single point spans no interval, so the area is 0.
    q.input->change_no_points(1);
    q.compute();
    EXPECT_EQ(q.value, 0.0f);
    (void)s;
}

} // namespace
