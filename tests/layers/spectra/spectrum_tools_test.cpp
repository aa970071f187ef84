// The analysis tools: the three-point smoothing, the resolution smoothing and the FFT thickness estimate.
#include <gtest/gtest.h>

#include <cmath>

#include "layers/spectra/spectrum_fixture.h"
#include "layers/spectra/spectrum_tools.h"
#include "support/numeric_compare.h"

namespace {

TEST(spectrum_tools, a_spike_smoothed_twice_spreads_evenly)
{
    std::vector<float> y(11, 0.0f), scratch;
    y[5] = 9;
    layers::three_point_smoothing(y, 0, 10, 1, scratch);
    EXPECT_TRUE(zento_test::values_near(y, std::vector<float>{0, 0, 0, 0, 3, 3, 3, 0, 0, 0, 0}, 1e-6));
    layers::three_point_smoothing(y, 0, 10, 1, scratch);
    EXPECT_TRUE(zento_test::values_near(y, std::vector<float>{0, 0, 0, 1, 2, 3, 2, 1, 0, 0, 0}, 1e-6));
    // Outside the range nothing changes; a range inside one interval does nothing.
    std::vector<float> z{4, 0, 0, 4};
    layers::three_point_smoothing(z, 1, 2, 3, scratch);
    EXPECT_EQ(z, (std::vector<float>{4, 0, 0, 4}));
    layers::three_point_smoothing(z, 1, 3, 1, scratch);
    EXPECT_TRUE(zento_test::values_near(z, std::vector<float>{4, 0, 4.0f / 3, 2}, 1e-6));
    std::int32_t lo = -1, hi = -1;
    layers::smoothing_range(1000, 1000, 5, 500, 5000, lo, hi);
    EXPECT_FALSE(lo + 1 < hi);
    layers::smoothing_range(0, 10, 11, -5, 1e30f, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 10);
}

TEST(spectrum_tools, resolution_means_over_the_padded_grid)
{
    struct row
    {
        float resolution;
        std::int64_t k;
    };
    // k = 0.5 r n / (xmax - xmin) = r / 2 for n = 10 over 0 .. 10: halves go to the even neighbour.
    for (const row& r : {row{0, 0}, row{1, 0}, row{2, 1}, row{2.5f, 1}, row{3.0f, 2}, row{5.0f, 2}, row{4.5f, 2}, row{-3, 0}})
        EXPECT_EQ(layers::resolution_half_width(r.resolution, 10, 0, 10), r.k) << r.resolution;
    EXPECT_EQ(layers::resolution_half_width(3, 10, 5, 5), 0);
    std::vector<double> scratch;
    std::vector<float> y{1, 2, 3, 4, 5, 6};
    layers::resolution_smoothing(y, 1, scratch);
    EXPECT_EQ(y, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    layers::resolution_smoothing(y, 2, scratch);
    // Ends: (1 + 1 + 1 + 2 + 3) / 5 and (4 + 5 + 6 + 6 + 6) / 5.
    EXPECT_TRUE(zento_test::values_near(y, std::vector<float>{1.6f, 2.2f, 3, 4, 4.8f, 5.4f}, 1e-6));
}

class spectrum_fft : public zento_test::spectrum_test
{
};

TEST_F(spectrum_fft, fringes_of_a_thick_layer_give_its_thickness)
{
    auto& s = spectrum_on(air_on_glass(), layers::spectrum_types::none, 0, 0, 20);
    // A 10 micrometre layer of index 2: fringes with the period 1 / (2 n d) = 250 1/cm.
    std::vector<float> fringes(4501);
    for (std::size_t i = 0; i < fringes.size(); ++i)
        fringes[i] = float(0.5 + 0.5 * std::cos(2 * 3.14159265358979 * (500.0 + double(i)) / 250));
    measure(s, 500, 5000, fringes);
    s.fft_points = 2048;
    s.do_FFT_thickness_analysis();
    EXPECT_NEAR(s.fft_thickness, 10.0f, 0.005f);
    layers::fft_settings settings;
    const auto r = layers::fft_thickness(settings, [&](float x) { return s.measured_at(x); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bin, 72);
    // Settings that cannot be analysed change no result.
    const float before = s.fft_thickness;
    for (auto change : {+[](layers::TSpectrum_simulation& t) { t.fft_points = 1000; },
                        +[](layers::TSpectrum_simulation& t) { t.fft_max = t.fft_min; }}) {
        s.fft_points = 2048;
        s.fft_max = 5000;
        change(s);
        s.fft_thickness = before;
        s.do_FFT_thickness_analysis();
        EXPECT_EQ(s.fft_thickness, before);
    }
    // A search range beyond M/2 ends there: a constant spectrum has its power at 0 only.
    s.fft_points = 1024;
    s.fft_max = 5000;
    s.fft_d_min = 0.0001f;
    s.fft_d_max = 1e6f;
    measure(s, 500, 5000, {1, 1});
    s.do_FFT_thickness_analysis();
    EXPECT_LT(s.fft_thickness, 1.0f);
}

TEST_F(spectrum_fft, the_commands_smooth_the_measured_data_and_the_simulation)
{
    auto& s = spectrum_on(air_on_glass(), layers::spectrum_types::reflectance, 0, 45, 11);
    measure(s, 0, 10, {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0});
    s.smooth_min = 0;
    s.smooth_max = 10;
    s.smooth_repeat = 2;
    s.do_data_smoothing();
    EXPECT_TRUE(zento_test::values_near(s.experiment->y_values, std::vector<float>{0, 0, 0, 1, 2, 3, 2, 1, 0, 0, 0}, 1e-6));
    // The simulated values of a constant reflectance stay constant under any resolution.
    s.resolution = 2000;
    s.recalc();
    for (float v : s.y_values) EXPECT_NEAR(v, 0.092013, 2e-6);
}

} // namespace
