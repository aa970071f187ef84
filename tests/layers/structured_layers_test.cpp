// The rough interface's formula at a wavenumber and the concentration gradient's sublayers and profile.
#include <gtest/gtest.h>

#include "framework/formula/formula_state.h"
#include "layer_fixture.h"
#include "layers/rows/concentration_gradient.h"
#include "layers/rows/roughness_layer.h"

namespace {

using layers::concentration_gradient;
using layers::roughness_layer;

class structured_layers : public zento_test::layer_test
{
};

TEST_F(structured_layers, ARoughInterfaceEvaluatesWithItsOwnConstants)
{
    auto& s = new_stack();
    append_row(s, "Halfspace");
    auto& rough = append_row<roughness_layer>(s, "Rough interface");
    append_row(s, "Thin film");
    auto& other = append_row<roughness_layer>(s, "Rough interface");
    append_row(s, "Halfspace");
    // Cell 8 takes the formula and cell 6 the constant C1. At 693.15 the exponent is -0.001 *
    // 693.15 = -0.69315, so the factor is about 0.4999986, which is why the checks against 0.5
    // allow 2e-6.
    ASSERT_TRUE(rough.set_cell_text(8, "exp(-c1*x)"));
    ASSERT_TRUE(rough.set_cell_text(6, "0.001"));
    ASSERT_TRUE(other.set_formula("C1+C2"));
    other.c1 = 7;
    other.c2 = 9;
    // The other row runs after this one and sets C1 and C2 for itself; this row's values are its own.
    s.prepare_wavenumber(693.15f);
    EXPECT_NEAR(rough.factor_r, 0.5f, 2e-6);
    EXPECT_NEAR(rough.factor_t, 0.5f, 2e-6);
    EXPECT_EQ(other.factor_r, 16.0f);
    // The shared C1 changes between two runs. Had the row used it as it stood, exp(-3*693.15)
    // would be practically 0; 0.5 again means that the row puts its own C1 in place before it
    // evaluates.
    framework::formula_constants().c[0] = 3;
    rough.prepare_wavenumber(693.15f);
    EXPECT_NEAR(rough.factor_r, 0.5f, 2e-6);
    ASSERT_TRUE(s.prepare_layer_list(0));
    // The prepared list runs against the row order here: the interface added last comes first.
    EXPECT_EQ(s.prepared_list[0].roughness, &other);
    EXPECT_EQ(s.prepared_list[1].roughness, &rough);
}

TEST_F(structured_layers, AFormulaThatDoesNotCompileFailsTheComputation)
{
    roughness_layer rough;
    EXPECT_FALSE(rough.set_formula("exp(-c1*"));
    // The text is kept, in upper case, although it does not compile. The error comes up again in
    // prepare_wavenumber, which throws and leaves factor_r at 1.
    EXPECT_EQ(rough.formula, "EXP(-C1*");
    EXPECT_THROW(rough.prepare_wavenumber(1000), platform::computation_error);
    EXPECT_EQ(rough.factor_r, 1.0f);
    // This one compiles but overflows: 1e300 * 1000 * 1e300 is beyond the range of a double, so it
    // is the evaluation that fails.
    ASSERT_TRUE(rough.set_formula("1e300*x*1e300"));
    EXPECT_THROW(rough.prepare_wavenumber(1000), platform::computation_error);
}

class gradient_layer : public zento_test::layer_test
{
  protected:
    void SetUp() override
    {
        layer_test::SetUp();
        // adopt takes over the unique_ptr and returns a reference, so mix is a plain pointer that
        // owns nothing.
        mix = &adopt(std::make_unique<zento_test::fraction_material>(), "Mix");
        gradient.df = mix;
        // The profile y = X on 101 points from 0 to 1.
        gradient.definition->change_no_points(101);
        gradient.definition->formula_editor->set_text("X");
        gradient.definition->recalc();
    }
    zento_test::fraction_material* mix = nullptr;
    concentration_gradient gradient;
};

TEST_F(gradient_layer, ANewGradientIsEmptyAndSplitsItsThickness)
{
    concentration_gradient fresh;
    EXPECT_EQ(fresh.thickness, 0.0f);
    EXPECT_EQ(fresh.coherent, 0);
    EXPECT_EQ(fresh.all_orders, 0);
    for (float s : fresh.order_strengths)
        EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(fresh.sublayer_count, 3);
    // The typed number is scaled by 1e-4 and split evenly: 0.3 gives 3e-5, and each of the three
    // sublayers gets 1e-5.
    ASSERT_TRUE(fresh.set_cell_text(3, "0.3"));
    ASSERT_EQ(fresh.sublayers.size(), 3u);
    for (auto& sub : fresh.sublayers) {
        EXPECT_NEAR(sub->thickness, 1e-5f, 1e-12f);
        EXPECT_EQ(sub->coherent, 1);
        EXPECT_EQ(sub->all_orders, 1);
        EXPECT_EQ(sub->order_strengths[6], 1.0f);
    }
    // A count of zero is accepted and empties the list; fraction_at still answers, with 0.5,
    // instead of dividing by the count.
    ASSERT_TRUE(fresh.set_cell_text(6, "0"));
    EXPECT_TRUE(fresh.sublayers.empty());
    EXPECT_EQ(fresh.fraction_at(1), 0.5f);
}

TEST_F(gradient_layer, SublayersSampleTheProfileAtTheirMiddles)
{
    ASSERT_TRUE(gradient.set_cell_text(6, "4"));
    // The middle of sublayer i of 4 lies at (i - 0.5) / 4, and with y = X the fraction equals that
    // position: i = 2 gives 1.5 / 4 = 0.375.
    const float expected[] = {0.125f, 0.375f, 0.625f, 0.875f};
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(gradient.fraction_at(i), expected[i - 1], 1e-6);
}

TEST_F(gradient_layer, EachSublayerFollowsTheProfileAndTheParameterComesBack)
{
    ASSERT_TRUE(gradient.set_cell_text(6, "4"));
    gradient.prepare_wavenumber(2000);
    const float expected[] = {0.125f, 0.375f, 0.625f, 0.875f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(gradient.sublayers[i]->eps_re, 1 + expected[i], 1e-6);
        EXPECT_EQ(gradient.sublayers[i]->eps_im, 2.0f);
    }
    // The run varies p for the sublayers, so it must put back the value it found; otherwise p
    // would keep the last fraction, 0.875.
    EXPECT_EQ(mix->p, 0.25f);
    // The gradient row's own ε stays as it was.
    EXPECT_EQ(gradient.eps_re, 0.0f);
}

TEST_F(gradient_layer, TheParameterComesBackWhenTheMaterialThrows)
{
    mix->throw_at = 2;
    EXPECT_THROW(gradient.prepare_wavenumber(2000), platform::computation_error);
    // The exception reaches the caller, yet p is back at 0.25, so the restore has to run on the
    // error path too.
    EXPECT_EQ(mix->p, 0.25f);
}

TEST_F(gradient_layer, WithoutMaterialNothingIsComputed)
{
    gradient.df = nullptr;
    gradient.prepare_wavenumber(2000);
    EXPECT_EQ(mix->calls, 0);
    EXPECT_FALSE(gradient.is_complete());
}

TEST_F(gradient_layer, TheDefinitionComputesItsProfileWithItsConstants)
{
    auto& d = *gradient.definition;
    EXPECT_EQ(d.caption(), "Gradient definition");
    EXPECT_EQ(d.spectral_unit, framework::spectral_units::none);
    EXPECT_EQ(d.plotpara.title.get(), "Concentration profile");
    EXPECT_EQ(d.plotpara.x.text.get(), "Total layer");
    EXPECT_EQ(d.plotpara.y.text.get(), "Volume fraction");
    d.constants = {0.5f, 2, 0, 0, 0, 0};
    d.formula_editor->set_text("C1+C2*X+REFERENCE");
    // The shared reference must not leak in: with 7 the ends would be 7.5 and 9.5. The
    // definition's own constants give 0.5 + 2*0 and 0.5 + 2*1.
    framework::formula_constants().reference = 7;
    d.recalc();
    EXPECT_FLOAT_EQ(d.y_values.front(), 0.5f);
    EXPECT_FLOAT_EQ(d.y_values.back(), 2.5f);
    d.formula_editor->set_text("C1+");
    d.recalc();
    // A formula that does not compile leaves the last good profile in place and reports one
    // message.
    EXPECT_FLOAT_EQ(d.y_values.back(), 2.5f);
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Error in formula"});
}

} // namespace
