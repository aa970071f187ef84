// The electric-field and absorption distributions against closed forms and the stack's own optics:
// a single interface, a quarter-wave film, the energy balance of absorbing films and substrates in s
// and p, the edge cases of the computation and its run on another thread.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "distribution_fixture.h"
#include "layers/distributions/absorption_distribution.h"
#include "layers/stack/layer_controller.h"
#include "platform/threads.h"

namespace zento_test {
namespace {

using layers::TAbsorption_distribution;
using layers::TElectric_field_distribution;

// Dividing 1e7 nm per cm by a wavelength in nm gives the wavenumber: 1e7 / 500 = 20000 1/cm.
constexpr double x500 = 1e7 / 500; // 1/cm

/// Midpoint sum of the absorption density over [lo, hi] µm in n slices.
double absorbed(TAbsorption_distribution& d, double lo, double hi, int n)
{
    // The end points move inwards by h / 2, so that n equidistant points fall on the slice
    // centres. For [0, 0.1] and n = 400, h is 0.00025 and the points run from 0.000125 to
    // 0.099875. The range goes through the edit controls, so the sum depends on recalc taking
    // their texts over.
    const double h = (hi - lo) / n;
    d.zmin_edit->set_text(exact_text(lo + h / 2));
    d.zmax_edit->set_text(exact_text(hi - h / 2));
    d.points_edit->set_text(std::to_string(n));
    d.recalc();
    // Only the first curve is summed, so the distribution must be set to one spectral position.
    // With h in µm and a density per µm, the result is a plain fraction of the incident light.
    const auto v = d.spectra_list->spectrum(0)->values;
    return h * std::accumulate(v.begin(), v.end(), 0.0);
}

class field_distribution : public distribution_test
{
};

// The integral is held against the stack's own R and T and against fixed numbers. An error shared
// by the distribution and calculate_rt would pass the first comparison but not the second. At
// normal incidence s and p coincide, hence the equal first two values.
TEST_F(field_distribution, absorbed_fraction_of_a_film_is_one_minus_r_minus_t)
{
    struct energy_case
    {
        float angle;
        std::int32_t pol;
        double expected;
    };
    // air | 100 nm of ε 4 + 1i | glass at 500 nm.
    const energy_case cases[] = {{0, 0, 0.412201}, {0, 1, 0.412201}, {60, 0, 0.321621}, {60, 1, 0.487134}};
    // Rows run from the top halfspace to the substrate, each as ε and, for films, a thickness in
    // cm. The 1e-5 cm film is therefore the range 0 to 0.1 µm of the z axis, which starts at the
    // substrate surface and points upwards.
    auto& s = stack_of({{1.0}, {{4, 1}, 1e-5}, {2.25}});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees, polarisation " << c.pol);
        auto d = bound<TAbsorption_distribution>(&s, {c.angle, c.pol});
        const double a = absorbed(*d, 0, 0.1, 400);
        float R = 0, T = 0;
        ASSERT_TRUE(s.calculate_rt(std::uint8_t(c.pol), R, T, c.angle, float(x500)));
        EXPECT_NEAR(a, 1 - R - T, 2e-5);
        EXPECT_NEAR(a, c.expected, 2e-5);
    }
}

// What is not reflected ends in the film or in the absorbing substrate, so the two integrals
// together must give 1 - R. T is not used here.
TEST_F(field_distribution, absorbing_substrate_takes_the_rest_of_one_minus_r)
{
    auto& s = stack_of({{1.0}, {{4, 1}, 1e-5}, {{2, 0.5}}});
    for (const std::int32_t pol : {0, 1}) {
        auto d = bound<TAbsorption_distribution>(&s, {60, pol});
        const double film = absorbed(*d, 0, 0.1, 400);
        // Negative z lies in the substrate. 24000 slices over 6 µm keep the 0.25 nm slice width of
        // the film integral, so both parts have a comparable summation error.
        const double substrate = absorbed(*d, -6, 0, 24000); // the field decays within 0.3 µm
        float R = 0, T = 0;
        ASSERT_TRUE(s.calculate_rt(std::uint8_t(pol), R, T, 60, float(x500)));
        EXPECT_NEAR(film + substrate, 1 - R, 5e-5) << "polarisation " << pol;
    }
}

TEST_F(field_distribution, lossless_layer_absorbs_nothing)
{
    // The film's ε is real while the substrate absorbs. The range 0.001 to 0.099 µm stays inside
    // the 0.1 µm film, since a point in the substrate would give a value above zero and break the
    // exact comparison.
    auto& s = stack_of({{1.0}, {2.25, 1e-5}, {{2, 0.5}}});
    auto d = bound<TAbsorption_distribution>(&s, {30, 1, 0.001, 0.099, 50});
    d->recalc();
    for (const float v : curve(*d))
        EXPECT_EQ(v, 0.0f);
}

TEST_F(field_distribution, bare_interface_gives_the_standing_wave_and_the_transmitted_field)
{
    auto& s = stack_of({{1.0}, {2.25}});
    auto d = bound<TElectric_field_distribution>(&s, {0, 0, -0.2, 0.3, 11});
    d->recalc();
    const auto v = curve(*d);
    ASSERT_EQ(v.size(), 11u);
    // r = -0.5 / 2.5 = -0.2, so the field in the lossless glass is 1 + r = 0.8 at any depth.
    const double r = (1 - 1.5) / (1 + 1.5);
    for (int i = 0; i < 11; ++i) {
        // z is converted from µm to cm to match the wavenumber in 1/cm. Point 4 lies on the
        // interface, where both branches below give 0.8, so rounding of z around 0 cannot change
        // the expectation. At z = 0.25 µm delta is π and the standing wave is back at 0.8.
        const double z = (-0.2 + 0.05 * i) / 1e4;
        const double delta = 2 * pi * x500 * z;
        const double expected =
            z < 0 ? 1 + r : std::abs(std::exp(cplx(0, -delta)) + r * std::exp(cplx(0, delta)));
        EXPECT_NEAR(v[std::size_t(i)], expected, 1e-6) << "z = " << z;
    }
}

TEST_F(field_distribution, p_field_above_an_interface_at_45_degrees_is_flat)
{
    // Incident and reflected fields are orthogonal at 45 degrees: |E|² = 1 + R_p everywhere above.
    auto& s = stack_of({{1.0}, {2.25}});
    // q1 and q2 are the normal components of the wave vector in units of the vacuum value: cos 45°
    // in air and sqrt(ε - sin² 45°) = sqrt(1.75) in the glass. For p they enter as ε / q. The sign
    // convention of rp is irrelevant, because only its square is used.
    const double q1 = std::cos(pi / 4), q2 = std::sqrt(2.25 - 0.5);
    const double rp = std::real(fresnel(2.25 / q2, 1 / q1));
    auto d = bound<TElectric_field_distribution>(&s, {45, 1, 0.01, 0.5, 25});
    d->recalc();
    for (const float v : curve(*d))
        EXPECT_NEAR(v, std::sqrt(1 + rp * rp), 1e-6);
    // This checks the closed form itself: rp² is about 0.00847, which gives sqrt(1.00847) =
    // 1.00422.
    EXPECT_NEAR(std::sqrt(1 + rp * rp), 1.004224, 1e-6);
}

TEST_F(field_distribution, supplementary_angle_gives_the_same_curve)
{
    auto& s = stack_of({{1.0}, {{4, 1}, 1e-5}, {2.25}});
    for (const std::int32_t pol : {0, 1}) {
        // 30 and 150 degrees have the same sine and differ only in the sign of the cosine. The
        // range from -0.1 to 0.3 µm covers the substrate, the absorbing film and the air, so the
        // agreement is tested in each of them.
        auto a = bound<TElectric_field_distribution>(&s, {30, pol, -0.1, 0.3, 21});
        auto b = bound<TElectric_field_distribution>(&s, {150, pol, -0.1, 0.3, 21});
        a->recalc();
        b->recalc();
        const auto va = curve(*a), vb = curve(*b);
        ASSERT_EQ(va.size(), vb.size());
        for (std::size_t i = 0; i < va.size(); ++i)
            EXPECT_NEAR(va[i], vb[i], 1e-6);
    }
}

TEST_F(field_distribution, quarter_wave_film_has_the_closed_form_fields)
{
    // n = 2, 62.5 nm at 500 nm on n = 1.5: r = -5/11, so |E| = 6/11 on top and 8/11 in the substrate.
    auto& s = stack_of({{1.0}, {4.0, 62.5e-7}, {2.25}});
    // The three points are a quarter wave deep in the glass, the film's lower face and its upper
    // face. The first two agree because a single wave travels in the lossless substrate.
    auto d = bound<TElectric_field_distribution>(&s, {0, 0, -0.0625, 0.0625, 3});
    d->recalc();
    const auto v = curve(*d);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0], 8.0 / 11, 1e-6);
    EXPECT_NEAR(v[1], 8.0 / 11, 1e-6);
    EXPECT_NEAR(v[2], 6.0 / 11, 1e-6);
    // The helper's reflectance must match the same r: 25 / 121 = 0.206612. The substrate field
    // fits too, as 1.5 · (8 / 11)² = 96 / 121 is the remaining part.
    EXPECT_NEAR(std::pow(5.0 / 11, 2), film_reflectance(4.0, 62.5e-7, 2.25, x500), 1e-12);
}

TEST_F(field_distribution, curves_per_position_are_named_and_sorted)
{
    auto& s = stack_of({{1.0}, {4.0, 62.5e-7}, {2.25}});
    // The last three settings are the first position, the last position and their count. They are
    // given in descending order, yet the curves must come out ascending, with 400 nm at index 0
    // and 800 nm at index 2.
    auto d = bound<TElectric_field_distribution>(&s, {0, 0, 0, 0.1, 5, 800, 400, 3});
    d->recalc();
    ASSERT_EQ(curve_count(*d), 3);
    EXPECT_FLOAT_EQ(d->spectra_list->spectrum(0)->parameter, 400);
    EXPECT_FLOAT_EQ(d->spectra_list->spectrum(2)->parameter, 800);
    EXPECT_EQ(d->parameter_axis.text.get(), "Spectral position");
    EXPECT_EQ(d->parameter_axis.unit.get(), "nm");
    EXPECT_EQ(d->show_interfaces, 1);
    // Only the top of the film is listed. The substrate surface at z = 0 is not counted as a
    // position.
    ASSERT_EQ(d->interface_positions().size(), 1u);
    EXPECT_NEAR(d->interface_positions()[0], 0.0625, 1e-7);
}

TEST_F(field_distribution, no_positions_compute_nothing_but_set_the_axis)
{
    auto& s = stack_of({{1.0}, {2.25}});
    // A position count of 0 is a valid setting: no curve results, but the axis and the interface
    // flag are still set, unlike the case of an unusable stack, where the flag stays 0.
    auto d = bound<TElectric_field_distribution>(&s, {0, 0, 0, 1, 5, 500, 500, 0});
    d->recalc();
    EXPECT_EQ(curve_count(*d), 0);
    EXPECT_EQ(d->show_interfaces, 1);
    EXPECT_EQ(d->parameter_axis.text.get(), "Spectral position");
}

TEST_F(field_distribution, a_point_count_below_two_is_taken_as_two)
{
    auto& s = stack_of({{1.0}, {2.25}});
    // One requested point becomes two, at -1 and 1 µm. The first lies in the glass and shows its
    // constant 0.8.
    auto d = bound<TElectric_field_distribution>(&s, {0, 0, -1, 1, 1});
    d->recalc();
    const auto v = curve(*d);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0], 0.8, 1e-6);
}

/// ε = 2 + i x / 1000: transparent at long wavelengths, opaque in a thick film at short ones.
class dispersive_material : public materials::TDielectric_function
{
  public:
    // x is a wavenumber in 1/cm, so the imaginary part is 20 at 500 nm (x = 20000) and 0.2 at
    // 50000 nm (x = 200).
    void interpol(float& re, float& im, float x) override
    {
        re = 2;
        im = x / 1000;
    }
    void calculate_explicitly(float& re, float& im, float x) override { interpol(re, im, x); }
};

TEST_F(field_distribution, opaque_position_gives_zeros_and_one_message)
{
    auto& s = stack_of({{1.0}, {2.0, 20e-4}, {2.25}});
    // The layer keeps a plain pointer to the material that adopt takes over, so the material must
    // outlive the calculations. The cast is unchecked and needs row 1 to be a simple layer.
    static_cast<layers::simple_layer*>(s.row(1))->df = &adopt(std::make_unique<dispersive_material>(), "D");
    // The film is 20 µm thick, so the range 0.1 to 10 µm lies inside it. At 500 nm the amplitude
    // falls by roughly e^-756 across the film, far below what a float can hold.
    auto d = bound<TElectric_field_distribution>(&s, {0, 0, 0.1, 10, 5, 500, 50000, 3});
    d->recalc();
    ASSERT_EQ(curve_count(*d), 3);
    for (const float v : curve(*d, 0)) // 500 nm
        EXPECT_EQ(v, 0.0f);
    for (const float v : curve(*d, 2)) // 50000 nm
        EXPECT_GT(v, 0.01f);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Transmittance too low!"});
}

TEST_F(field_distribution, nothing_is_computed_without_a_usable_stack)
{
    auto none = bound<TElectric_field_distribution>(nullptr, {});
    none->recalc();
    EXPECT_EQ(curve_count(*none), 0);
    EXPECT_EQ(none->show_interfaces, 0);

    auto& s = stack_of({{1.0}, {2.0, 1e-5}, {2.25}});
    // The added row makes the whole stack unusable for the distribution, although the three rows
    // before it are valid.
    append_row(s, "Anisotropic layer");
    auto d = bound<TElectric_field_distribution>(&s, {});
    d->recalc();
    EXPECT_EQ(curve_count(*d), 0);
    EXPECT_EQ(d->show_interfaces, 0);
}

TEST_F(field_distribution, back_side_stack_is_read_from_its_front_and_left_as_it_prepares)
{
    auto& s = stack_of({{1.0}, {{4, 1}, 1e-5}, {2.0, 3e-5}, {2.25}});
    auto front = bound<TElectric_field_distribution>(&s, {20, 1, -0.1, 0.5, 31});
    front->recalc();
    const auto expected = curve(*front);

    // The reference curve has to be taken before the switch. The list prepared for the back side
    // is then copied, so that a change left behind by the recalculation shows up in the row by row
    // comparison below.
    s.back_side = 1;
    ASSERT_TRUE(s.prepare_layer_list(0));
    const layers::prepared_layer_list own = s.prepared_list;
    auto back = bound<TElectric_field_distribution>(&s, {20, 1, -0.1, 0.5, 31});
    back->recalc();
    EXPECT_EQ(curve(*back), expected);
    EXPECT_EQ(s.back_side, 1);
    ASSERT_EQ(s.prepared_list.size(), own.size());
    for (std::size_t k = 0; k < own.size(); ++k) {
        EXPECT_EQ(s.prepared_list[k].layer, own[k].layer);
        EXPECT_EQ(s.prepared_list[k].roughness, own[k].roughness);
    }
}

TEST_F(field_distribution, report_fills_the_last_distribution_sheet)
{
    auto& s = stack_of({{1.0}, {2.25}});
    auto d = bound<TElectric_field_distribution>(&s, {0, 0, -0.2, 0.2, 3, 400, 600, 2});
    d->Report1Click();
    EXPECT_EQ(d->report_mode, 0);
    auto& book = workbook_window;
    const char* sheet = layers::last_distribution_sheet;
    // Row 1 holds the spectral positions from column 2 on, and column 1 holds z from row 2 on.
    // Cell (2, 2) is thus the field at z = -0.2 µm and 400 nm, which is 0.8 in the glass.
    EXPECT_DOUBLE_EQ(book.read_cell_number(sheet, 1, 2), 400);
    EXPECT_DOUBLE_EQ(book.read_cell_number(sheet, 1, 3), 600);
    EXPECT_NEAR(book.read_cell_number(sheet, 2, 1), -0.2, 1e-6);
    EXPECT_NEAR(book.read_cell_number(sheet, 4, 1), 0.2, 1e-6);
    EXPECT_NEAR(book.read_cell_number(sheet, 2, 2), 0.8, 1e-6);
}

TEST_F(field_distribution, bad_control_texts_give_their_messages_and_defaults)
{
    auto& s = stack_of({{1.0}, {2.25}});
    auto d = bound<TElectric_field_distribution>(&s, {});
    d->angle_edit->set_text("abc");
    d->zmin_edit->set_text("");
    d->zmax_edit->set_text("x");
    d->points_edit->set_text("1.5");
    d->controls_to_parameters();
    EXPECT_EQ(d->angle, 0);
    EXPECT_EQ(d->xmin, 0);
    EXPECT_EQ(d->xmax, 0);
    EXPECT_EQ(d->no_points, 200);
    // One message per editor is expected, in the order angle, z_min, z_max, points. A fractional
    // point count is rejected like a text and replaced by 200.
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Check angle of incidence!", "Check z_min!",
                                                         "Check z_max!", "Check number of points!"}));
    host().clear_messages();
    d->angle_edit->set_text("-5");
    d->controls_to_parameters();
    d->angle_edit->set_text("190");
    d->controls_to_parameters();
    EXPECT_EQ(d->angle, 190);
    // The three other editors still hold bad texts, so each call adds four messages. Index 0 is
    // the angle message of the first call and index 4 that of the second. The angle of 190 is
    // reported but kept.
    EXPECT_EQ(message_texts()[0], "Error: Angle of incidence negative");
    EXPECT_EQ(message_texts()[4], "Error: Angle of incidence larger than 180°!");
}

TEST_F(field_distribution, automatic_update_on_another_thread_touches_no_control)
{
    auto& s = stack_of({{1.0}, {2.0, 20e-4}, {2.25}});
    static_cast<layers::simple_layer*>(s.row(1))->df = &adopt(std::make_unique<dispersive_material>(), "D");
    auto d = bound<TAbsorption_distribution>(&s, {0, 0, 0.1, 10, 5, 500, 50000, 2});
    // The control texts are taken over here, on the test's own thread, because the worker must
    // work from the stored parameters alone.
    d->controls_to_parameters();
    d->set_automatic_update(true);
    platform::worker_thread fit([&](platform::worker_thread&) { d->update_data(); });
    fit.start();
    fit.wait();
    ASSERT_EQ(fit.failure(), nullptr);
    EXPECT_EQ(curve_count(*d), 2);
    // The message raised on the worker appears only after this thread has processed its queue, so
    // this call must come before the texts are read.
    host().process_messages();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Transmittance too low!"});
}

} // namespace
} // namespace zento_test
