// The ellipsometry spectrum: its curves against the Fresnel formulas in the four representations,
// angle distributions, the formulas, the deviation of both curves, requests and sub-range recalculation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>

#include "layers/ellipsometry/ellipsometry_fixture.h"

namespace zento_test {
// The counter of the test program (its operator new lives in one other file of it).
inline std::atomic<long> allocations{0};
} // namespace zento_test

namespace {

using namespace layers::ellipsometry_types;
// Checks computed ellipsometry curves against values derived independently from the Fresnel
// formulas, after that helper has itself been compared with table values. A spectrum is set up
// through the fixture, given formulas, weights, angles or measured points, and then recalculated
// as a whole or through begin_recalc, compute_points for ranges and finish_recalc. Both ways must
// agree to the bit. Other tests call the representation function directly, ask for values by text
// request and count allocations. The constant converts radians to degrees by multiplication and
// back by division.
constexpr double degrees = 180 / std::numbers::pi;

class ellipsometry : public zento_test::ellipsometry_test
{
};

TEST_F(ellipsometry, curves_follow_the_fresnel_formulas_in_every_representation)
{
    const struct
    {
        const char* name;
        std::complex<float> eps;
        float angle;
        double tan_psi, delta; // the values the table of a reference book gives
    } cases[] = {
        {"glass above Brewster's angle", 2.25f, 70, 0.37660, 0},
        {"glass below Brewster's angle", 2.25f, 45, 0.30334, 180},
        {"a metal", std::complex<float>(-20, 1), 70, std::tan(44.413 / degrees), 121.105},
        {"absorbing glass", std::complex<float>(2.25f, 0.1f), 70, 0.37646, 2.386},
    };
    for (const auto& c : cases) {
        // The helper is tested against the table first, so that the comparison below does not rest
        // on two computations that could share an error.
        const auto f = zento_test::fresnel(c.eps, c.angle);
        EXPECT_NEAR(f.tan_psi, c.tan_psi, 5e-5) << c.name;
        EXPECT_NEAR(f.delta, c.delta, 1e-3) << c.name;
        const double psi = std::atan(f.tan_psi) * degrees;
        const double cd = std::cos(f.delta / degrees), sd = std::sin(f.delta / degrees);
        const double s2 = std::sin(2 * psi / degrees);
        // Indexed by the representation code. For glass at 45 degrees tan Ψ is 0.30334 and Δ is
        // 180, so code 2 expects sin 2Ψ cos Δ = -0.5556 and a second value of 0.
        const double expected[4][2] = {{f.tan_psi, cd}, {psi, f.delta}, {s2 * cd, s2 * sd}, {cd, sd}};
        auto& stack = air_over(c.eps);
        for (std::uint8_t code = 0; code < 4; ++code) {
            auto& e = ellipsometry_on(&stack, code, c.angle);
            host().clear_messages();
            e.recalc();
            EXPECT_TRUE(message_texts().empty()) << c.name;
            EXPECT_TRUE(e.deviation_valid) << c.name;
            // Code 1 answers in degrees, with values up to 360, and needs a wider tolerance than
            // the ratios and cosines of the others.
            const double tolerance = code == psi_delta ? 2e-3 : 2e-5;
            for (std::size_t i = 0; i < e.y_values.size(); ++i) {
                EXPECT_NEAR(e.y_values[i], expected[code][0], tolerance) << c.name << " code " << int(code);
                double second = e.value2_array[i];
                // A Δ of 0 can come out just below 360 when rounding makes sin Δ slightly
                // negative; 359.9999 is then taken as -0.0001.
                if (code == psi_delta && expected[code][1] == 0 && second > 359) second -= 360;
                EXPECT_NEAR(second, expected[code][1], tolerance) << c.name << " code " << int(code);
            }
        }
    }
}

TEST_F(ellipsometry, representation_one_flips_only_for_negative_sin_delta)
{
    // The arccosine covers 0 to 180 degrees, and a negative sin Δ selects the other half: cos 0
    // with sin -1 gives 360 - 90 = 270. A sine of -0.0 does not flip. Cosines beyond 1 in size
    // count as 1 or -1, and the last row must give 0, not 360.
    const struct
    {
        float tan_psi, cos_delta, sin_delta;
        float psi, delta;
    } cases[] = {
        {1, 1, 0, 45, 0},  {1, -1, 0, 45, 180}, {1, 1, -0.0f, 45, 0},      {1, 0, -1, 45, 270},
        {1, 0, 1, 45, 90}, {0, 1.5f, 0, 0, 0},  {0, -1.5f, -0.1f, 0, 180}, {1, 2, -1e-7f, 45, 0},
    };
    for (const auto& c : cases) {
        float a = 0, b = 0;
        EXPECT_TRUE(
            layers::ellipsometry_representation(psi_delta, false, c.tan_psi, c.cos_delta, c.sin_delta, a, b));
        EXPECT_FLOAT_EQ(a, c.psi);
        EXPECT_FLOAT_EQ(b, c.delta) << c.cos_delta << " " << c.sin_delta;
    }
    // A tan Ψ that is no number has no arctangent: the value stays.
    float a = 0, b = 0;
    EXPECT_FALSE(layers::ellipsometry_representation(psi_delta, false, NAN, 1, 0, a, b));
    // The output started at 0, so a NaN here shows that the input was handed through.
    EXPECT_TRUE(std::isnan(a));
}

TEST_F(ellipsometry, angle_entries_average_tan_psi_and_cos_delta_by_their_weights)
{
    auto& metal = air_over(std::complex<float>(-20, 1));
    const struct
    {
        const char* name;
        std::vector<std::pair<float, float>> entries;
    } cases[] = {
        {"weights 2 and 2 at one angle", {{70, 2}, {70, 2}}},
        {"two angles", {{60, 0.5f}, {70, 1.5f}}},
        {"a zero weight", {{60, 0}, {70, 1}}},
    };
    for (const auto& c : cases) {
        // Unlike the stack average, angle entries are normalised: weights 2 and 2 at one angle
        // give the plain value of that angle. Here cos Δ is averaged, not Δ itself.
        double t = 0, cd = 0, w = 0;
        for (const auto& [angle, weight] : c.entries) {
            const auto f = zento_test::fresnel({-20, 1}, angle);
            t += weight * f.tan_psi, cd += weight * std::cos(f.delta / degrees), w += weight;
        }
        // The 10 degrees occur in none of the cases; once there are entries they replace the
        // spectrum's own angle.
        auto& e = ellipsometry_on(&metal, tan_psi_cos_delta, 10);
        for (const auto& [angle, weight] : c.entries)
            add_angle(e, angle, weight);
        e.recalc();
        // The recalculation leaves the angle of the last entry in the spectrum.
        EXPECT_EQ(e.angle, c.entries.back().first) << c.name;
        for (std::size_t i = 0; i < e.y_values.size(); ++i) {
            EXPECT_NEAR(e.y_values[i], t / w, 1e-5) << c.name;
            EXPECT_NEAR(e.value2_array[i], cd / w, 1e-5) << c.name;
        }
    }
}

TEST_F(ellipsometry, both_formulas_see_the_values_before_either_is_applied)
{
    auto& glass = air_over(2.25f);
    auto& plain = ellipsometry_on(&glass, tan_psi_cos_delta, 70);
    plain.recalc();
    auto& e = ellipsometry_on(&glass, tan_psi_cos_delta, 70);
    e.manipulation_text = "Y+Z*C1";
    e.delta_manipulation_text = "Z-Y+X/1E4";
    e.parameters[0] = 2;
    e.recalc();
    for (std::size_t i = 0; i < e.y_values.size(); ++i) {
        const float y = plain.y_values[i], z = plain.value2_array[i];
        // Five points over 500 to 5000 lie 1125 apart, so the second one is at 1625.
        const float x = 500 + 4500 * float(i) / 4;
        EXPECT_FLOAT_EQ(e.y_values[i], y + z * 2);
        // For this glass y is 0.3766 and z is 1. At 500 the second formula gives 1 - 0.3766 + 0.05
        // = 0.6734; had it seen the new Y of 2.3766, the result would be -1.3266.
        EXPECT_NEAR(e.value2_array[i], z - y + x / 1e4f, 1e-6);
    }
}

TEST_F(ellipsometry, deviation_adds_both_curves_weighted_only_with_both_weights)
{
    auto& glass = air_over(2.25f);
    const struct
    {
        const char* name;
        const char* psi_weight;
        const char* delta_weight;
        // The factors that must take effect. A single weight, or a pair of which one does not
        // compile, leaves both curves unweighted.
        float w1, w2;
    } cases[] = {
        {"no weights", "", "", 1, 1},
        {"only the Psi weight", "3", "", 1, 1},
        {"only the Delta weight", "", "3", 1, 1},
        {"both weights", "2", "5", 2, 5},
        {"a weight that does not compile", "2", "(", 1, 1},
    };
    for (const auto& c : cases) {
        auto& e = ellipsometry_on(&glass, psi_delta, 60, 4);
        e.weight_text = c.psi_weight;
        e.delta_weight_text = c.delta_weight;
        // Measured Psi and Delta rise linearly over a range of their own.
        e.exp_min = 0;
        e.exp_max = 10000;
        // Three points over 0 to 10000 stand at 0, 5000 and 10000, a grid other than that of the
        // simulation, so the deviation has to interpolate. At 500 the measured pair is 11 and 120.
        e.psi_exp = {10, 20, 30};
        e.delta_exp = {100, 300, 500};
        e.exp_count = 3;
        e.recalc();
        double sum = 0;
        for (std::int32_t i = 0; i < 4; ++i) {
            const double x = 500 + 1500.0 * i;
            const double d1 = e.y_values[std::size_t(i)] - (10 + 20 * x / 10000);
            const double d2 = e.value2_array[std::size_t(i)] - (100 + 400 * x / 10000);
            sum += d1 * d1 * c.w1 + d2 * d2 * c.w2;
        }
        EXPECT_TRUE(e.deviation_valid) << c.name;
        // The sum over both curves is divided by the 4 points, not by the 8 values.
        EXPECT_NEAR(e.spectrum_deviation, sum / 4, 1e-4 * sum) << c.name;
    }
}

TEST_F(ellipsometry, a_stack_that_gives_no_number_invalidates_the_deviation)
{
    auto& glass = air_over(2.25f);
    auto& e = ellipsometry_on(&glass, psi_delta, 60);
    // The factor is above the largest float, about 3.4E38, so the result cannot be represented.
    e.manipulation_text = "Y*1E39";
    EXPECT_THROW(e.recalc(), platform::computation_error);
    EXPECT_FALSE(e.deviation_valid);
    EXPECT_EQ(e.spectrum_deviation, layers::invalid_deviation);
    // A spectrum without a stack computes nothing and keeps its values.
    auto& none = ellipsometry_on(nullptr, psi_delta, 60);
    // The fixture skips assign_stack for a null pointer, so the null assignment is made explicitly
    // here.
    none.assign_stack(nullptr);
    none.recalc();
    EXPECT_FALSE(none.deviation_valid);
    // These are the values of a fresh spectrum, one for each of the 5 points.
    EXPECT_EQ(none.value2_array, std::vector<float>(5, 0.1f));
}

TEST_F(ellipsometry, lookups_and_requests_answer_the_curves)
{
    auto& glass = air_over(2.25f);
    auto& e = ellipsometry_on(&glass, tan_psi_cos_delta, 70, 3);
    // The three points lie at 500, 2750 and 5000. A request at 1625 falls midway between the first
    // two, so Psi is (1 + 2) / 2 = 1.5; requests outside the range get the nearest end value.
    e.y_values = {1, 2, 4};
    e.value2_array = {-1, 0, 3};
    const struct
    {
        const char* request;
        // A request whose argument is not a number counts as found and failed, with messages. An
        // unknown request is not found and stays silent.
        bool found, failed;
        float value;
        std::vector<std::string> messages;
    } cases[] = {
        {"psi at 500 1/cm", true, false, 1, {}},
        {"PSI AT 1625 1/cm", true, false, 1.5f, {}},
        {"Delta at 3875 1/cm", true, false, 1.5f, {}},
        {"DELTA AT 9000 1/cm", true, false, 3, {}},
        {"delta at 100 1/cm", true, false, -1, {}},
        {"psi at x 1/cm",
         true,
         true,
         7,
         {"Error in function argument! \"n at\" must be followed by a number!",
          "Error in function evaluation! Argument:psi at x 1/cm"}},
        {"value at 500 1/cm", false, false, 7, {}},
    };
    for (const auto& c : cases) {
        host().clear_messages();
        // The 7 is the value handed in, and it comes back unchanged when the request fails or is
        // unknown.
        const auto r = e.evaluate_request(c.request, 7);
        EXPECT_EQ(r.found, c.found) << c.request;
        EXPECT_EQ(r.failed, c.failed) << c.request;
        EXPECT_FLOAT_EQ(r.value, c.value) << c.request;
        EXPECT_EQ(message_texts(), c.messages) << c.request;
    }
    // The measured curves: one point or equal limits answer the first value.
    e.psi_exp = {5};
    e.delta_exp = {6};
    EXPECT_EQ(e.psi_exp_interpol(1234), 5);
    e.psi_exp = {5, 9};
    // With equal limits there is no width to divide by, so the first value is the answer.
    e.exp_min = e.exp_max = 1000;
    EXPECT_EQ(e.psi_exp_interpol(1234), 5);
}

TEST_F(ellipsometry, sub_ranges_give_the_whole_recalculation_bit_for_bit)
{
    auto& film = stack_of(
        {{"Halfspace", 1}, {"Simple layer", std::complex<float>(4, 0.3f), 2e-5}, {"Halfspace", 2.25f}});
    for (std::uint8_t code = 0; code < 4; ++code) {
        auto& e = ellipsometry_on(&film, code, 65, 37);
        e.manipulation_text = "Y*C1";
        e.delta_manipulation_text = "Z+Y";
        e.weight_text = "1+X/1E4";
        e.delta_weight_text = "2";
        e.parameters[0] = 1.1f;
        // Several angles make every point a weighted sum, and one of them lies beyond 90 degrees.
        for (float a : {55.0f, 70.0f, 120.0f})
            add_angle(e, a, 0.5f);
        e.recalc();
        const auto first = e.y_values, second = e.value2_array;
        const float deviation = e.spectrum_deviation;
        // Wipes the first curve, so that values left from the whole run cannot pass for newly
        // computed ones.
        std::fill(e.y_values.begin(), e.y_values.end(), 0.0f);
        ASSERT_TRUE(e.begin_recalc());
        // The ranges 20 to 31, 0 to 7, 7 to 20 and 31 to 37 exclude their end, cover the 37 points
        // once and come out of order, so no range may rely on an earlier one.
        for (std::int32_t start : {20, 0, 7, 31})
            e.compute_points(start, start == 0 ? 7 : start == 7 ? 20 : start == 20 ? 31 : 37);
        // Called after the last range, because the deviation needs both curves complete.
        e.finish_recalc();
        // Comparing bytes is stricter than comparing floats; it would even tell 0 from -0.
        EXPECT_EQ(std::memcmp(first.data(), e.y_values.data(), first.size() * 4), 0) << int(code);
        EXPECT_EQ(std::memcmp(second.data(), e.value2_array.data(), second.size() * 4), 0) << int(code);
        EXPECT_EQ(deviation, e.spectrum_deviation);
    }
}

TEST_F(ellipsometry, a_recalculation_allocates_the_same_for_any_number_of_points)
{
    auto& film = stack_of(
        {{"Halfspace", 1}, {"Simple layer", std::complex<float>(4, 0.3f), 2e-5}, {"Halfspace", 2.25f}});
    auto& small = ellipsometry_on(&film, psi_delta, 65, 50);
    auto& large = ellipsometry_on(&film, psi_delta, 65, 5000);
    for (auto* e : {&small, &large}) {
        e->manipulation_text = "Y*2";
        e->weight_text = "1";
        e->delta_weight_text = "2";
        add_angle(*e, 60, 1);
        add_angle(*e, 130, 1);
        // A first run outside the measurement, so that storage set up once is not counted.
        e->recalc();
    }
    const auto during = [](auto&& f) {
        const long before = zento_test::allocations.load();
        f();
        return zento_test::allocations.load() - before;
    };
    // The test fixes no number of allocations, only that 50 and 5000 points need equally many; an
    // allocation per point would differ by thousands.
    EXPECT_EQ(during([&] { small.recalc(); }), during([&] { large.recalc(); }));
    EXPECT_TRUE(large.deviation_valid);
}

TEST_F(ellipsometry, fit_parameters_are_those_of_the_simulated_spectrum)
{
    auto& e = ellipsometry_on(nullptr, psi_delta, 60);
    // The stack average appends its weights behind these 7, so a change here also moves their
    // numbers.
    EXPECT_EQ(e.no_of_fit_parameters(), 7);
    EXPECT_EQ(e.name_of_fit_parameter(1), "Angle of incidence");
    e.set_fit_parameter(1, 72);
    EXPECT_EQ(e.get_fit_parameter(1).value, 72.0f);
}

} // namespace
