// The ellipsometry stack average: its curves against the ellipsometry spectra of its stacks, the
// representation applied per stack, its fit parameters and the stacks it refuses to let go.
#include <gtest/gtest.h>

#include "layers/ellipsometry/ellipsometry_fixture.h"

namespace {

using namespace layers::ellipsometry_types;
using average = layers::TEllipsometry_layer_average;

// Compares the averaged curves of an entry list with a reference built in the test: plain
// ellipsometry spectra are computed for the single stacks and summed by weight. The average is
// created without a stack of its own and gets its stacks through add_entry before recalc runs.
// Message checks compare the whole host log, so the log is cleared right before the step under
// test. Further tests cover the fit parameters, the deletion guard of the stack list and the
// button that opens the entries.
class ellipsometry_average : public zento_test::ellipsometry_test
{
};

TEST_F(ellipsometry_average, curves_are_the_weighted_sums_of_the_stacks_curves)
{
    auto& glass = air_over(2.25f);
    auto& metal = air_over(std::complex<float>(-20, 1));
    // The weights are not normalised. In the last case both weights are 1, so the expected curve
    // is the sum of the glass and metal curves, twice their mean.
    const struct
    {
        const char* name;
        std::vector<std::pair<layers::Tlayer_controller*, float>> entries;
        std::vector<std::uint8_t> codes;
    } cases[] = {
        {"one entry", {{&metal, 1}}, {tan_psi_cos_delta, psi_delta, sin_2psi}},
        {"one stack twice with half weights",
         {{&metal, 0.5f}, {&metal, 0.5f}},
         {tan_psi_cos_delta, psi_delta, sin_2psi}},
        // Ψ and Δ in degrees per stack before the sum, not the angles of averaged tan Ψ and cos Δ.
        {"two stacks in degrees", {{&glass, 0.5f}, {&metal, 0.5f}}, {psi_delta}},
        {"weights as they stand", {{&glass, 1}, {&metal, 1}}, {tan_psi_cos_delta, sin_2psi}},
    };
    for (const auto& c : cases)
        for (std::uint8_t code : c.codes) {
            // The reference repeats the average by hand: each stack is computed alone in the same
            // representation, and only then weighted and added, point by point.
            std::vector<float> first(5, 0.0f), second(5, 0.0f);
            for (const auto& [stack, weight] : c.entries) {
                auto& plain = ellipsometry_on(stack, code, 70);
                plain.recalc();
                for (std::size_t i = 0; i < 5; ++i) {
                    first[i] = first[i] + weight * plain.y_values[i];
                    second[i] = second[i] + weight * plain.value2_array[i];
                }
            }
            auto& a = ellipsometry_on<average>(nullptr, code, 70);
            for (const auto& [stack, weight] : c.entries)
                add_entry(a, stack, weight);
            // The plain spectra above share this host, so their messages must not count against
            // the average.
            host().clear_messages();
            a.recalc();
            EXPECT_TRUE(message_texts().empty()) << c.name;
            EXPECT_TRUE(a.deviation_valid) << c.name;
            for (std::size_t i = 0; i < 5; ++i) {
                // The tolerance grows with the value, because sums in degrees are far larger than
                // those of tan Ψ or cos Δ: about 1e-3 at 50, but 4e-5 at 1.
                EXPECT_NEAR(a.y_values[i], first[i], 2e-5 * (1 + std::abs(first[i]))) << c.name << int(code);
                EXPECT_NEAR(a.value2_array[i], second[i], 2e-5 * (1 + std::abs(second[i])))
                    << c.name << int(code);
            }
            // The recalculation leaves layer_stack on the stack of the last entry.
            EXPECT_EQ(a.layer_stack, c.entries.back().first) << c.name;
        }
}

TEST_F(ellipsometry_average, psi_of_30_and_40_degrees_average_to_35)
{
    // Glasses whose Ψ at 80 degrees is 30 and 40 degrees (Ψ falls towards Brewster's angle as ε grows).
    const auto glass_of_psi = [](double psi) {
        // At 80 degrees Ψ runs from about 43 degrees near ε 1 down to about 28 at ε 4, so both
        // targets lie inside this bracket.
        double lo = 1.0001, hi = 4;
        for (int k = 0; k < 60; ++k) {
            // Ψ falls with ε here, so a Ψ above the target means that ε is still too small and the
            // lower bound moves up.
            const double mid = (lo + hi) / 2;
            (std::atan(zento_test::fresnel(mid, 80).tan_psi) * 180 / std::numbers::pi > psi ? lo : hi) = mid;
        }
        return float((lo + hi) / 2);
    };
    auto& thirty = air_over(glass_of_psi(30));
    auto& forty = air_over(glass_of_psi(40));
    auto& a = ellipsometry_on<average>(nullptr, psi_delta, 80);
    add_entry(a, &thirty, 0.5f);
    add_entry(a, &forty, 0.5f);
    a.recalc();
    // Averaging tan Ψ first would give (0.5774 + 0.8391) / 2 = 0.7082, an angle of about 35.31
    // degrees, which this tolerance rejects.
    EXPECT_NEAR(a.y_values[0], 35, 1e-3);
}

TEST_F(ellipsometry_average, code_3_keeps_tan_psi_and_cos_delta_and_the_axis_texts)
{
    auto& metal = air_over(std::complex<float>(-20, 1));
    auto& plain = ellipsometry_on(&metal, tan_psi_cos_delta, 70);
    plain.recalc();
    auto& a = ellipsometry_on<average>(nullptr, test, 70);
    add_entry(a, &metal, 1);
    // Set before the recalculation, so that a text written by it would show.
    a.plotpara.y.text.set("kept");
    a.recalc();
    EXPECT_FLOAT_EQ(a.y_values[2], plain.y_values[2]);
    EXPECT_FLOAT_EQ(a.value2_array[2], plain.value2_array[2]);
    EXPECT_EQ(a.plotpara.y.text.get(), "kept");
    // The ellipsometry spectrum shows cos Δ and sin Δ with code 3.
    auto& e = ellipsometry_on(&metal, test, 70);
    e.recalc();
    EXPECT_FLOAT_EQ(e.y_values[2], plain.value2_array[2]);
    EXPECT_EQ(e.plotpara.y.text.get(), "cos(|D|),sin(|D|)");
}

TEST_F(ellipsometry_average, empty_and_failing_entries)
{
    auto& glass = air_over(2.25f);
    // Two layers of variable thickness make the preparation of this stack fail.
    auto& broken = stack_of({{"Halfspace", 1},
                             {"Variable thickness", 2, 1e-4},
                             {"Variable thickness", 2, 1e-4},
                             {"Halfspace", 2.25f}});
    auto& plain = ellipsometry_on(&glass, tan_psi_cos_delta, 60);
    plain.recalc();
    const struct
    {
        const char* name;
        std::vector<std::pair<layers::Tlayer_controller*, float>> entries;
        // The multiple of the plain glass curve that must remain. A failing entry adds nothing and
        // its weight is not spread over the others: weights 1 (failing) and 0.5 leave 0.5. The
        // empty list must give zero curves.
        float glass_factor;
        std::vector<std::string> messages;
    } cases[] = {
        {"empty list", {}, 0, {}},
        {"an entry without stack", {{nullptr, 1}, {&glass, 0.5f}}, 0.5f, {"Check layer parameters"}},
        {"a stack that does not prepare",
         {{&broken, 1}, {&glass, 2}},
         2,
         {"Error: More than one layer with variable thickness defined!", "Check layer parameters"}},
    };
    for (const auto& c : cases) {
        auto& a = ellipsometry_on<average>(nullptr, tan_psi_cos_delta, 60);
        for (const auto& [stack, weight] : c.entries)
            add_entry(a, stack, weight);
        host().clear_messages();
        a.recalc();
        EXPECT_EQ(message_texts(), c.messages) << c.name;
        EXPECT_FLOAT_EQ(a.y_values[1], c.glass_factor * plain.y_values[1]) << c.name;
        EXPECT_FLOAT_EQ(a.value2_array[1], c.glass_factor * plain.value2_array[1]) << c.name;
    }
}

TEST_F(ellipsometry_average, fit_parameter_9_is_the_second_weight)
{
    auto& first = air_over(2.25f);
    auto& second = air_over(3.0f);
    second.set_caption("Islands");
    auto& a = ellipsometry_on<average>(nullptr, psi_delta, 60);
    add_entry(a, &first, 0.25f);
    add_entry(a, &second, 0.75f);
    EXPECT_EQ(a.no_of_fit_parameters(), 9);
    EXPECT_EQ(a.name_of_fit_parameter(9), "Weight of Islands");
    // The simulated spectrum has 7 parameters and the weights follow them, so 9 - 7 = 2 selects
    // the second entry.
    EXPECT_EQ(a.get_fit_parameter(9).value, 0.75f);
    EXPECT_EQ(a.get_fit_parameter(9).digits, 4);
    a.set_fit_parameter(9, 0.5f);
    // get_weight counts from 1, whereas entry, as add_entry uses it, counts from 0.
    EXPECT_EQ(a.layer_list->get_weight(2), 0.5f);
    EXPECT_EQ(a.layer_list->get_weight(1), 0.25f);
    // A number past the last parameter is answered with this name.
    EXPECT_EQ(a.name_of_fit_parameter(10), "Noname");
}

TEST_F(ellipsometry_average, stacks_of_the_entries_cannot_be_deleted)
{
    auto& first = air_over(2.25f);
    auto& second = air_over(2.25f);
    auto& unused = air_over(2.25f);
    auto& a = ellipsometry_on<average>(nullptr, psi_delta, 60);
    add_entry(a, &first, 1);
    add_entry(a, &second, 1);
    // Afterwards layer_stack points at the second stack, so the refusal for the first one rests on
    // the entry list.
    a.recalc();
    for (auto* stack : {&first, &second}) {
        host().clear_messages();
        EXPECT_FALSE(list.delete_ok(stack));
        EXPECT_EQ(message_texts(),
                  std::vector<std::string>{"Object cannot be deleted. It is used by the spectrum " +
                                           a.caption() + "."});
    }
    // Same ε as the other two: what counts is whether an entry points at the stack, not its
    // content.
    EXPECT_TRUE(list.delete_ok(&unused));
}

TEST_F(ellipsometry_average, window_shows_the_list_button_instead_of_the_stack)
{
    auto& a = ellipsometry_on<average>(nullptr, psi_delta, 60);
    EXPECT_EQ(a.type_name, "Ellipsometry stack average");
    // The caption is set before the click, since the list window's title is built from it.
    a.set_caption("Regions");
    EXPECT_EQ(a.Button2->caption(), "Stack list");
    EXPECT_FALSE(a.Stack_name->visible());
    a.Button2->on_click();
    EXPECT_EQ(a.layer_list->caption(), "Regions: layer stacks");
    EXPECT_TRUE(a.layer_list->visible());
    a.layer_list->close();
}

} // namespace
