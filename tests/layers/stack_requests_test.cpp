// The value requests of a stack against closed forms: a quarter-wave film at 500 nm, R + T + A = 1.
#include <gtest/gtest.h>

#include "layer_fixture.h"
#include "layers/rows/simple_layer.h"
#include "layers/stack_list/layer_stack_list.h"

namespace {

// Sends value requests as text, such as "Reflectance at 500 nm", to a stack and compares the
// answers with closed forms. The fixture builds vacuum, film and substrate without absorption; the
// tests then swap a material, prepare the list beforehand or send bad requests. An answer carries
// found and failed beside its value, so an unknown request differs from a known one that cannot be
// evaluated. The last test asks through a stack list, which picks the stack by name.
class stack_requests : public zento_test::layer_test
{
  protected:
    /// Vacuum, a film of n = 1.5 a quarter wave thick at 500 nm, a substrate of n = 2.
    layers::Tlayer_controller& quarter_wave()
    {
        auto& s = new_stack();
        append_row(s, "Halfspace");
        auto& film = append_row<layers::simple_layer>(s, "Thin film");
        film.df = &add_material("Film", 2.25f, 0);
        // Lengths are in cm: 500e-7 / 6 = 8.33e-6, a film of 83.3 nm. The materials take n
        // squared, hence 2.25 for 1.5 and 4 for 2.
        film.thickness = 500e-7f / (4 * 1.5f);
        append_row<layers::simple_layer>(s, "Halfspace").df = &add_material("Substrate", 4, 0);
        return s;
    }
};

TEST_F(stack_requests, ReflectanceIsTheSReflectanceAtNormalIncidence)
{
    auto& s = quarter_wave();
    // At a quarter wave the amplitude is (n0 * ns - n * n) / (n0 * ns + n * n), here -0.25 / 4.25,
    // so R is about 0.0035.
    const double quarter_wave_r = std::pow((2.0 - 2.25) / (2.0 + 2.25), 2);
    // Never prepared, then after a back-side preparation left the list flipped.
    auto r = s.evaluate_request("Reflectance at 500 nm");
    EXPECT_TRUE(r.answered());
    EXPECT_NEAR(r.value, quarter_wave_r, 2e-6);
    s.back_side = 1;
    ASSERT_TRUE(s.prepare_layer_list(0));
    // A copy, since the request at 20000 1/cm, again 500 nm, has to leave the prepared list in
    // this order and back_side at 1.
    const auto flipped = s.prepared_list;
    r = s.evaluate_request("Reflectance at 20000 1/cm");
    EXPECT_NEAR(r.value, quarter_wave_r, 2e-6);
    EXPECT_EQ(s.back_side, 1);
    ASSERT_EQ(s.prepared_list.size(), flipped.size());
    for (std::size_t k = 0; k < flipped.size(); ++k)
        EXPECT_EQ(s.prepared_list[k].layer, flipped[k].layer);
    const auto t = s.evaluate_request("Transmittance at 500 nm");
    EXPECT_NEAR(t.value, 1 - quarter_wave_r, 2e-6);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(stack_requests, AbsorptionIsWhatNeitherReflectsNorTransmits)
{
    auto& s = quarter_wave();
    static_cast<layers::simple_layer*>(s.row(1))->df = &add_material("Absorber", 2.25f, 0.8f);
    const auto r = s.evaluate_request("Reflectance at 2 eV");
    const auto t = s.evaluate_request("Transmittance at 2 eV");
    const auto a = s.evaluate_request("Absorption at 2 eV");
    ASSERT_TRUE(a.answered());
    // Without this bound a film that absorbs nothing would also pass the sum below, with 0 on both
    // sides.
    EXPECT_GT(a.value, 0.05f);
    EXPECT_NEAR(a.value, 1 - r.value - t.value, 1e-6);
}

TEST_F(stack_requests, ABadArgumentOrStackShowsTheMessagesAndAnswersFalse)
{
    auto& s = quarter_wave();
    const auto bare = s.evaluate_request("Reflectance at");
    EXPECT_TRUE(bare.found);
    EXPECT_TRUE(bare.failed);
    ASSERT_EQ(message_texts().size(), 2u);
    EXPECT_EQ(message_texts()[1], "Error in function evaluation! Argument:Reflectance at");
    host().clear_messages();
    EXPECT_TRUE(s.evaluate_request("Transmittance at 500 furlong").failed);
    EXPECT_EQ(message_texts().size(), 2u);
    EXPECT_FALSE(s.evaluate_request("Reflectivity at 500 nm").found);
    // A stack that does not prepare (no exit medium).
    host().clear_messages();
    auto& lonely = new_stack();
    append_row(lonely, "Halfspace");
    EXPECT_TRUE(lonely.evaluate_request("Reflectance at 500 nm").failed);
    EXPECT_FALSE(message_texts().empty());
}

TEST_F(stack_requests, TheStackListPassesOnTheStacksAnswer)
{
    layers::Tlayer_stack_list list;
    list.df_list = &df_list;
    auto* first = list.new_layer_stack();
    list.new_layer_stack()->set_caption("Standard");
    static_cast<layers::simple_layer*>(first->row(1))->df = &add_material("Glass", 2.25f, 0);
    // The glass is in the first stack, and 0.04 = (0.5 / 2.5)^2 is its surface, so the lookup has
    // to stop there although the second stack was captioned Standard.
    const auto r = list.evaluate_string("Standard", "Reflectance at 500 nm", -1);
    EXPECT_TRUE(r.answered());
    EXPECT_NEAR(r.value, 0.04, 1e-6);
    EXPECT_TRUE(list.evaluate_string("Standard", "Absorption at", -1).failed);
    EXPECT_FALSE(list.evaluate_string("Other", "Reflectance at 500 nm", -1).found);
}

} // namespace
