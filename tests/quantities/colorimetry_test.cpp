/*
 * Checks the way from a spectrum to a colour: tristimulus values and the coordinates made from
 * them, dominant wavelength and purity, and the RGB colours of the tower and the colour view. Each
 * test puts spectra into the fixture's list, binds a quantity to one of them, sets its choices and
 * calls compute(), which leaves the result in the quantity's fields. The choices must be set
 * before compute(), since a later change does not alter a value already computed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quantities/color/color_coordinate.h"
#include "quantities/color/color_view.h"
#include "quantities/color/dominant_wavelength.h"
#include "quantities/color/tristimulus.h"
#include "quantities/color/virtual_tower_object.h"
#include "quantity_fixture.h"

namespace {

using namespace quantities;

class Colorimetry : public zento_test::quantity_test
{
  protected:
    float coordinate(std::int32_t type, std::int32_t illuminant, std::int32_t observer)
    {
        // A fresh quantity for each call keeps the choices and value of an earlier call out of the
        // result.
        color_coordinate q;
        bound(q);
        q.coordinate_type = type;
        q.illuminant = illuminant;
        q.observer = observer;
        q.compute();
        return q.value;
    }
    /// 81 points from 380 to 780 nm with f(wavelength).
    zento_test::spectrum_double& spectrum81(const std::function<float(float)>& f)
    {
        auto& s = list.add("81");
        zento_test::fill_nm(s.simulated, 81, 380, 780, f);
        return s;
    }
};

TEST_F(Colorimetry, PerfectWhiteChromaticityOfEveryIlluminantAndObserver)
{
    spectrum_of([](float) { return 1.0f; });
    const struct {
        int illuminant, observer;
        double x, y;
    } rows[] = {{0, 0, 0.44757, 0.40745}, {0, 1, 0.45117, 0.40594}, {1, 0, 0.31272, 0.32903},
                {1, 1, 0.31382, 0.33100}, {2, 0, 0.31006, 0.31616}, {2, 1, 0.31039, 0.31905}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.illuminant * 2 + r.observer);
        EXPECT_NEAR(coordinate(6, r.illuminant, r.observer), r.x, 5e-5);
        EXPECT_NEAR(coordinate(7, r.illuminant, r.observer), r.y, 5e-5);
    }
    EXPECT_NEAR(coordinate(4, 1, 0), 100, 1e-4);
    EXPECT_NEAR(coordinate(0, 1, 0), 100, 1e-4);
    EXPECT_NEAR(coordinate(9, 1, 0), 100, 1e-4);
    // a* is 500 times a difference of cube roots, so it is zero only if X relative to the
    // reference white equals Y relative to it. A value of -0.0085 means that X falls short by
    // about 5 parts in 100000, which the rounded reference white explains.
    EXPECT_NEAR(coordinate(1, 1, 0), -0.0085, 1e-4);
    EXPECT_NEAR(coordinate(2, 1, 0), 0.0050, 1e-4);
}

TEST_F(Colorimetry, ChromaticityIgnoresAFactorAndFixedClassesMatchTheSelectable)
{
    spectrum_of([](float nm) { return 0.2f + nm / 2000; });
    // The values reach 3 * (0.2 + 0.39) = 1.77 at 780 nm. Clipping them to 1 would change the
    // shape of the spectrum and with it x, while a pure factor cancels in X / (X + Y + Z).
    spectrum_of([](float nm) { return 3 * (0.2f + nm / 2000); }, "three times");
    color_coordinate a, b;
    bound(a, 0);
    bound(b, 1);
    a.coordinate_type = b.coordinate_type = 6;
    a.compute();
    b.compute();
    EXPECT_NEAR(a.value, b.value, 1e-6);

    struct fixed {
        std::unique_ptr<integral_quantity> q;
        int type, observer;
    };
    fixed rows[] = {{std::make_unique<color_L>(), 0, 0}, {std::make_unique<color_a>(), 1, 0},
                    {std::make_unique<color_b>(), 2, 0}, {std::make_unique<color_z>(), 5, 0},
                    {std::make_unique<color_y10>(), 4, 1}};
    for (auto& r : rows) {
        SCOPED_TRACE(r.q->type_name);
        bound(*r.q).compute();
        // Equality is exact, so a fixed class must do the same float arithmetic as the selectable
        // one with D65 (illuminant 1).
        EXPECT_EQ(r.q->value, coordinate(r.type, 1, r.observer));
    }
}

TEST_F(Colorimetry, ZeroSpectrumAndUnknownChoicesAreFaultsThatKeepTheValue)
{
    spectrum_of([](float) { return 0.0f; });
    color_coordinate q;
    bound(q);
    q.value = 5;
    // With X, Y and Z all zero, x = X / (X + Y + Z) has no value.
    q.coordinate_type = 6;
    EXPECT_THROW(q.compute(), platform::computation_error);
    q.coordinate_type = 10;
    EXPECT_THROW(q.compute(), platform::computation_error);
    // Type 12 lies past the last named one. Unlike the other cases it returns without throwing,
    // and an exception here would fail the test.
    q.coordinate_type = 12;
    q.compute();
    q.coordinate_type = 0;
    q.illuminant = 3;
    EXPECT_THROW(q.compute(), platform::computation_error);
    // The same object went through all four calls, so one look at the end shows that none of them
    // overwrote the 5.
    EXPECT_EQ(q.value, 5.0f);
}

TEST_F(Colorimetry, TypeNames)
{
    color_coordinate q;
    // An untouched quantity starts with type 0, illuminant 1 and observer 0.
    EXPECT_EQ(q.get_type_name(), "L* / D65 / 2°");
    q.coordinate_type = 1;
    q.observer = 1;
    EXPECT_EQ(q.get_type_name(), "a* / D65 / 10°");
    q.coordinate_type = 11;
    q.illuminant = 0;
    EXPECT_EQ(q.get_type_name(), "b / A / 10°");
    EXPECT_EQ(q.type_name, "Color coordinate");
}

TEST_F(Colorimetry, CieLabBranchesAndRgb)
{
    // At the limit itself the cube root applies. Both branches give 0.206893 there and differ by
    // only about 3e-7, yet that exceeds the four float steps (about 6e-8) that EXPECT_FLOAT_EQ
    // allows.
    EXPECT_FLOAT_EQ(cielab_f(0.008856f), std::exp(std::log(0.008856f) / 3));
    EXPECT_FLOAT_EQ(cielab_f(0.001f), 7.787f * 0.001f + 16.0f / 116.0f);
    EXPECT_EQ(xyz_to_rgb({95.05f, 100, 108.9f}), (rgb_color{255, 255, 253}));
    EXPECT_EQ(xyz_to_rgb({0, 0, 0}), (rgb_color{0, 0, 0}));
    EXPECT_EQ(xyz_to_rgb({0, 0, 50}), (rgb_color{0, 5, 136}));
}

TEST_F(Colorimetry, SpikesLieOnTheLocus)
{
    // Near the red end the locus points lie close together, so that the four-decimal tables allow
    // about 0.08 nm at 640 and 645 nm.
    for (int nm = 450; nm <= 650; nm += 25) {
        SCOPED_TRACE(nm);
        // Without the clearing, the spike of the previous round would remain first in the list.
        list.spectra.clear();
        // The tested wavelengths lie on the 5 nm grid, so exactly one of the 81 points is 1. Such
        // a colour lies on the locus itself, hence the purity of 1.
        spectrum81([nm](float x) { return std::abs(x - float(nm)) < 0.5f ? 1.0f : 0.0f; });
        dominant_wavelength d;
        purity p;
        bound(d).compute();
        bound(p).compute();
        EXPECT_NEAR(d.value, nm, 0.05);
        EXPECT_NEAR(p.value, 1, 1e-3);
    }
}

TEST_F(Colorimetry, PurplesGiveTheComplementaryWavelengthAndThePurityToThePurpleLine)
{
    const struct {
        // A negative wavelength marks a complementary one: the line from white through the colour
        // meets the purple line, and the opposite direction gives the wavelength. The limits 420.5
        // and 639.5 fall between grid points, so 420 and 640 nm still belong to the high parts.
        std::function<float(float)> f;
        double wavelength, purity;
    } rows[] = {
        {[](float x) { return std::abs(x - 400) < 0.5f || std::abs(x - 700) < 0.5f ? 1.0f : 0.0f; }, -560.25, 0.9996},
        {[](float x) { return x <= 420.5f || x >= 639.5f ? 0.8f : 0.2f; }, -504.21, 0.1443},
    };
    for (const auto& r : rows) {
        list.spectra.clear();
        spectrum81(r.f);
        dominant_wavelength d;
        purity p;
        bound(d).compute();
        bound(p).compute();
        EXPECT_NEAR(d.value, r.wavelength, 0.005);
        EXPECT_NEAR(p.value, r.purity, 5e-5);
    }
}

TEST_F(Colorimetry, HueAngles)
{
    // The angle is 0 straight below the white point and grows clockwise: left is 90, above 180,
    // right 270.
    EXPECT_FLOAT_EQ(dominant_wavelength::hue_angle(0.3f, 0.2f, 0.3f, 0.3f), 0);
    EXPECT_FLOAT_EQ(dominant_wavelength::hue_angle(0.2f, 0.3f, 0.3f, 0.3f), 90);
    EXPECT_FLOAT_EQ(dominant_wavelength::hue_angle(0.3f, 0.4f, 0.3f, 0.3f), 180);
    EXPECT_FLOAT_EQ(dominant_wavelength::hue_angle(0.4f, 0.3f, 0.3f, 0.3f), 270);
    EXPECT_FLOAT_EQ(dominant_wavelength::hue_angle(0.2f, 0.2f, 0.3f, 0.3f), 45);
    EXPECT_FLOAT_EQ(dominant_wavelength::hue_angle(0.4f, 0.2f, 0.3f, 0.3f), 315);
    dominant_wavelength d;
    // The zero direction points at the purple side, where the locus is open, so the angles can
    // rise along the whole table without a jump from 360 to 0. Equal neighbours are ruled out too.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j + 1 < spectral_locus_points; ++j) EXPECT_LT(d.hue_table[i][j], d.hue_table[i][j + 1]);
}

TEST_F(Colorimetry, TowerColourAtAnAngleLeavesTheSpectrumAlone)
{
    auto& s = spectrum_of([](float) { return 0.5f; });
    zento_test::fill_nm(s.measured, 41, 380, 780, [](float nm) { return nm / 1000; });
    // Mostly blue below 45 degrees and mostly red from there on, so the colour shows which angle
    // was used.
    s.at_angle = [](float angle, float nm) { return angle < 45 ? (nm < 500 ? 0.8f : 0.1f) : (nm > 600 ? 0.8f : 0.1f); };
    tvirtual_tower_object q;
    rgb_color c{1, 2, 3};
    // Before it is bound the object has no spectrum; it answers false and must leave the caller's
    // colour alone.
    EXPECT_FALSE(q.color_at_angle(10, c));
    EXPECT_EQ(c, (rgb_color{1, 2, 3}));
    bound(q);
    ASSERT_TRUE(q.color_at_angle(10, c));
    EXPECT_GT(c.blue, c.red);
    ASSERT_TRUE(q.color_at_angle(60, c));
    EXPECT_GT(c.red, c.blue);
    EXPECT_EQ(s.simulated.y_values, std::vector<float>(s.simulated.y_values.size(), 0.5f));
    q.source = 1;
    rgb_color m1, m2;
    q.color_at_angle(10, m1);
    q.color_at_angle(60, m2);
    EXPECT_EQ(m1, m2);
    // Only the two simulated colours asked for a spectrum at an angle. The unbound call and the
    // two measured ones (source 1) added nothing.
    EXPECT_EQ(s.angle_calls, 2);
    EXPECT_FALSE(q.has_simple_value());
}

TEST_F(Colorimetry, ColorViewSwatches)
{
    spectrum_of([](float) { return 1.0f; });
    color_view q;
    bound(q).compute();
    EXPECT_NEAR(q.l_star, 100, 1e-3);
    EXPECT_EQ(q.result.swatch, (rgb_color{255, 255, 253}));
    // The results stand in l_star and result; value keeps its initial 0 because this quantity has
    // no simple value.
    EXPECT_EQ(q.value, 0.0f);
    EXPECT_EQ(q.long_name(), "Spectrum, Simulation");
    EXPECT_FALSE(q.has_simple_value());
}

} // namespace
