// Angles of incidence however they are set: a fit parameter moving a spectrum's angle across 90 degrees
// computes what the typed-in angle computes, and beyond 90 degrees the light comes from the back: the
// stack turned over at 180 degrees - angle, for R and T, ellipsometry, the ellipsometric stack average
// and the photoluminescence excitation (which refuses 90 degrees and more).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text/number_text.h"
#include "layers/distributions/photoluminescence/pl_spectrum.h"
#include "layers/ellipsometry/ellipsometry_fixture.h"
#include "platform/basic_controls.h"

namespace zento_test {
namespace {

using namespace layers::spectrum_types;

class angle_sides : public ellipsometry_test
{
  protected:
    /// Air over an absorbing film on glass, and the same stack turned over.
    layers::Tlayer_controller& front()
    {
        return stack_of({{"Halfspace", 1}, {"Thin film", {4.0f, 0.2f}, 80e-7}, {"Halfspace", 2.25f}});
    }
    layers::Tlayer_controller& turned()
    {
        return stack_of({{"Halfspace", 2.25f}, {"Thin film", {4.0f, 0.2f}, 80e-7}, {"Halfspace", 1}});
    }
    /// The angle typed into the spectrum's editor and committed as the window's Recalc does.
    static void type_angle(layers::TSpectrum_simulation& s, float angle)
    {
        s.parameters_to_controls();
        s.angle_editor->set_text(framework::real_to_string(angle, 6, 2));
        s.controls_to_parameters();
        s.recalc();
    }
    /// The fit parameter named "Angle of incidence" set, then a recalculation (what a fit step, a
    /// slider or a parameter view does).
    static void fit_angle(layers::TSpectrum_simulation& s, float angle)
    {
        for (std::int32_t i = 1; i <= s.no_of_fit_parameters(); ++i)
            if (s.name_of_fit_parameter(i) == "Angle of incidence") {
                s.set_fit_parameter(i, angle);
                s.recalc();
                return;
            }
        ADD_FAILURE() << "no angle parameter";
    }
    static std::vector<float> curves(const layers::TSpectrum_simulation& s)
    {
        std::vector<float> v = s.y_values;
        if (const auto* e = dynamic_cast<const layers::TEllipsometry*>(&s))
            v.insert(v.end(), e->value2_array.begin(), e->value2_array.end());
        return v;
    }
};

constexpr float angles[] = {60, 90, 120, 180};

TEST_F(angle_sides, r_and_t_follow_the_angle_to_the_back_side)
{
    for (const std::uint8_t type : {reflectance, transmittance})
        for (const std::uint8_t pol : {0, 1, 2})
            for (const float a : angles) {
                SCOPED_TRACE(testing::Message()
                             << "type " << int(type) << " pol " << int(pol) << " at " << a);
                auto& fitted = spectrum_on(front(), type, pol, 30);
                type_angle(fitted, 30);
                fit_angle(fitted, a);
                auto& typed = spectrum_on(front(), type, pol, 30);
                type_angle(typed, a);
                EXPECT_EQ(curves(fitted), curves(typed));
                // The turned stack at 180 - a: from the back above 90 degrees, its front below.
                if (a != 90) {
                    auto& other = spectrum_on(turned(), type, pol, 30);
                    type_angle(other, 180 - a);
                    EXPECT_EQ(curves(fitted), curves(other));
                }
            }
    // Glass seen from inside at 60 degrees reflects totally.
    auto& glass = spectrum_on(air_on_glass(), reflectance, 0, 30);
    type_angle(glass, 30);
    fit_angle(glass, 120);
    for (const float r : glass.y_values)
        EXPECT_NEAR(r, 1.0f, 1e-6);
}

TEST_F(angle_sides, ellipsometry_turns_the_stack_once)
{
    for (const std::uint8_t type : {0, 1, 2})
        for (const float a : angles) {
            SCOPED_TRACE(testing::Message() << "representation " << int(type) << " at " << a);
            auto& fitted = ellipsometry_on(&front(), type, 30);
            type_angle(fitted, 30);
            fit_angle(fitted, a);
            auto& typed = ellipsometry_on(&front(), type, 30);
            type_angle(typed, a);
            EXPECT_EQ(curves(fitted), curves(typed));
            // The turned stack at 180 - a: from the back above 90 degrees, its front below.
            if (a != 90) {
                auto& other = ellipsometry_on(&turned(), type, 30);
                type_angle(other, 180 - a);
                EXPECT_EQ(curves(fitted), curves(other));
            }
            // The stack average of the one stack computes the same curves (code 2 goes through Ψ and
            // Δ in degrees there).
            if (type == 2) continue;
            auto& average = ellipsometry_on<layers::TEllipsometry_layer_average>(nullptr, type, 30);
            add_entry(average, &front(), 1);
            type_angle(average, 30);
            fit_angle(average, a);
            EXPECT_EQ(curves(average), curves(typed));
        }
}

TEST_F(angle_sides, the_photoluminescence_excitation_angle_is_what_was_set)
{
    for (const float a : angles) {
        SCOPED_TRACE(testing::Message() << "excitation at " << a);
        std::vector<std::vector<float>> results;
        std::vector<bool> valid;
        for (const bool through_fit : {true, false}) {
            auto& stack = front();
            list.new_item(layers::pl_spectrum_short_type_name);
            auto& pl = dynamic_cast<layers::TPL_Spectrum_Simulation&>(*list.spectrum(list.item_count() - 1));
            pl.assign_stack(&stack);
            pl.set_range(4, framework::spectral_units::nanometre, 600, 800);
            pl.internal_efficiency->set_range(4, framework::spectral_units::nanometre, 600, 800);
            ASSERT_NE(pl.internal_efficiency->transitions->append_item("Harmonic oscillator"), nullptr);
            pl.observation_angle = 20;
            pl.source_count = 4;
            pl.active_layer = 1;
            type_angle(pl, 30);
            ASSERT_TRUE(pl.deviation_valid);
            host().clear_messages();
            if (through_fit)
                fit_angle(pl, a);
            else
                type_angle(pl, a);
            EXPECT_EQ(pl.angle, a);
            results.push_back(pl.y_values);
            valid.push_back(pl.deviation_valid);
            if (a >= 90) EXPECT_EQ(message_texts(), std::vector<std::string>{"Check parameters !"});
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(valid[0], valid[1]);
        EXPECT_EQ(valid[0], a < 90);
    }
}

} // namespace
} // namespace zento_test
