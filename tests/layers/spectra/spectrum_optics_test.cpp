// A simulated spectrum's values from its stack: each quantity and polarisation against known
// reflectances, ATR, the back side, angle distributions and the manipulation formula.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/formula/formula_state.h"
#include "layers/spectra/spectrum_fixture.h"

namespace {

using namespace layers::spectrum_types;

// Air on glass (ε 2.25) at 45 degrees.
constexpr double Rs = 0.092013, Rp = 0.008466, Ts = 0.907987, Tp = 0.991534;

class spectrum_values : public zento_test::spectrum_test
{
};

TEST_F(spectrum_values, each_quantity_and_polarisation_follows_the_stack)
{
    struct row
    {
        std::uint8_t type, polarization;
        double expected;
    };
    const double mix_r = 0.25 * Rs + 0.75 * Rp, mix_t = 0.25 * Ts + 0.75 * Tp;
    const row cases[] = {
        {reflectance, 0, Rs},
        {reflectance, 1, Rp},
        {reflectance, 2, mix_r},
        {transmittance, 0, Ts},
        {transmittance, 1, Tp},
        {transmittance, 2, mix_t},
        {absorbance, 0, -std::log10(Ts)},
        {absorbance, 2, -std::log10(mix_t)},
        {reflection_absorbance, 1, -std::log10(Rp)},
        {reflection_absorbance, 2, -std::log10(mix_r)},
        {absorptance, 0, 1 - Rs - Ts},
        {absorptance, 2, 0.25 * (1 - Rs - Ts) + 0.75 * (1 - Rp - Tp)},
        {none, 2, 0},
    };
    auto& stack = air_on_glass();
    for (const row& c : cases) {
        auto& s = spectrum_on(stack, c.type, c.polarization, 45);
        s.s_fraction->formula_editor->set_text("0.25");
        s.s_fraction->recalc();
        s.recalc();
        for (float v : s.y_values)
            // The logarithms of the rounded references carry their rounding divided by the value.
            EXPECT_NEAR(v, c.expected, c.type == absorbance || c.type == reflection_absorbance ? 1e-4 : 2e-6)
                << "type " << int(c.type) << " polarisation " << int(c.polarization);
    }
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(spectrum_values, atr_replaces_the_incidence_medium_by_the_element)
{
    // Light from the element (ε 11.7) onto air at 30 degrees is totally reflected; the stack's own
    // incidence medium (ε 2.25) would let most of it through.
    auto& stack = stack_of({{"Halfspace", 2.25f}, {"Halfspace", 1}});
    for (std::uint8_t pol : {0, 1, 2}) {
        auto& s = spectrum_on(stack, atr, pol, 30);
        for (float v : s.y_values)
            EXPECT_NEAR(v, 1.0, 1e-6);
        auto& plain = spectrum_on(stack, reflectance, pol, 30);
        EXPECT_LT(plain.y_values[0], 0.5f);
    }
}

TEST_F(spectrum_values, entries_beyond_ninety_degrees_use_the_turned_stack)
{
    auto& glass = air_on_glass();
    auto& front = spectrum_on(glass, reflectance, 0, 60);
    EXPECT_NEAR(front.y_values[0], 0.176571, 2e-6);
    // From the glass at 60 degrees the light is totally reflected.
    auto& back = spectrum_on(glass, reflectance, 0, 0);
    back.angle_list->new_item("");
    back.angle_list->entry(1)->angle = 120;
    back.recalc();
    for (float v : back.y_values)
        EXPECT_NEAR(v, 1.0, 1e-6);
    EXPECT_EQ(back.angle, 120.0f);
    EXPECT_EQ(back.get_fit_parameter(1).value, 120.0f);
    // Both sides in one distribution: each entry on the list of its side.
    back.angle_list->new_item("");
    back.angle_list->entry(2)->angle = 60;
    back.recalc();
    for (float v : back.y_values)
        EXPECT_NEAR(v, 1.0 + 0.176571, 4e-6);
    // A single angle of 120 computes from the exit side; 90 does not.
    auto& single = spectrum_on(glass, reflectance, 0, 120);
    EXPECT_NEAR(single.y_values[0], 1.0, 1e-6);
}

TEST_F(spectrum_values, entry_weights_are_not_normalised)
{
    auto& glass = air_on_glass();
    const struct
    {
        std::vector<float> weights;
        double factor;
    } cases[] = {{{0.5f}, 0.5}, {{1.5f, 0.5f}, 2.0}, {{}, 1.0}};
    for (const auto& c : cases) {
        auto& s = spectrum_on(glass, transmittance, 0, 45);
        for (std::size_t k = 0; k < c.weights.size(); ++k) {
            s.angle_list->new_item("");
            s.angle_list->entry(std::int32_t(k + 1))->angle = 45;
            s.angle_list->set_weight(std::int32_t(k + 1), c.weights[k]);
        }
        s.recalc();
        for (float v : s.y_values)
            EXPECT_NEAR(v, c.factor * Ts, 2e-6);
    }
}

TEST_F(spectrum_values, manipulation_formula_and_axis_texts)
{
    auto& glass = air_on_glass();
    auto& s = spectrum_on(glass, reflectance, 0, 45);
    EXPECT_EQ(s.plotpara.y.text.get(), "Reflectance");
    s.manipulation_text = "Y/REFERENCE";
    s.recalc();
    EXPECT_NEAR(s.y_values[0], Rs, 2e-6);
    EXPECT_EQ(s.plotpara.y.text.get(), "Modified Reflectance");
    s.manipulation_text = "Y*C2+X";
    s.parameters[1] = 3;
    s.recalc();
    EXPECT_NEAR(s.y_values[0], 3 * Rs + 500, 1e-3);
    // "None": zeros, the axis text unchanged and never marked.
    auto& n = spectrum_on(glass, none, 0, 45);
    n.plotpara.y.text.set("kept");
    n.manipulation_text = "Y+1";
    n.recalc();
    EXPECT_EQ(n.plotpara.y.text.get(), "kept");
}

TEST_F(spectrum_values, a_formula_naming_a_master_parameter_takes_effect_once_the_master_is_known)
{
    // The formula is typed before the master parameter reaches the formulas' names: it is no formula
    // then, and becomes one when the names change, without another edit of its text.
    framework::formula_variables().clear();
    auto& s = spectrum_on(air_on_glass(), reflectance, 0, 45);
    s.manipulation_text = "Y+A";
    s.recalc();
    EXPECT_NEAR(s.y_values[0], Rs, 2e-6);
    const framework::formula_variable_entry a[] = {{"A", 2}};
    framework::formula_variables().assign(a);
    s.recalc();
    EXPECT_NEAR(s.y_values[0], Rs + 2, 1e-5);
    framework::formula_variables().clear();
}

TEST_F(spectrum_values, editors_commit_on_the_gui_side)
{
    auto& s = spectrum_on(air_on_glass(), reflectance, 0, 45);
    s.angle_editor->set_text("x");
    s.atr_n_editor->set_text("?");
    s.controls_to_parameters();
    EXPECT_EQ(s.angle, 0.0f);
    EXPECT_EQ(s.atr_epsilon, 11.7f);
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Check angle of incidence!",
                                                         "Check refractive index of ATR element!"}));
    host().clear_messages();
    s.atr_n_editor->set_text("11.7");
    s.angle_editor->set_text("120");
    s.controls_to_parameters();
    EXPECT_EQ(s.back_side, 1);
    s.angle_editor->set_text("181");
    s.controls_to_parameters();
    EXPECT_EQ(s.angle, 181.0f);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error: Angle of incidence larger than 180°!"});
    // The arrows: 175 goes to 180, 176 stays; 5 goes to 0, 4 stays.
    const struct
    {
        const char* shown;
        bool up;
        float result;
    } arrows[] = {{"175", true, 180}, {"176", true, 176}, {"5", false, 0}, {"4", false, 4}};
    for (const auto& a : arrows) {
        s.angle_editor->set_text(a.shown);
        a.up ? s.angle_upClick() : s.angle_downClick();
        EXPECT_EQ(s.angle, a.result) << a.shown;
    }
    // A fit parameter changes the field; the editor follows in update_plot.
    s.set_fit_parameter(1, 33);
    EXPECT_NE(s.angle_editor->text(), "33.00");
    s.update_plot();
    EXPECT_EQ(s.angle_editor->text(), " 33.00");
}

} // namespace
