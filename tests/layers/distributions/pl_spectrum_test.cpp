// The photoluminescence spectrum: creation by the spectra list, the sources of the active layer, the
// checks, zero efficiency, mixed polarisations, the emitted sum against its parts, its record and a run
// on another thread.
#include <gtest/gtest.h>

#include <cmath>

#include "distribution_fixture.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "layers/distributions/photoluminescence/pl_spectrum.h"
#include "layers/spectra/spectra_list.h"
#include "materials/core/susceptibility.h"
#include "platform/basic_controls.h"
#include "platform/choice_controls.h"
#include "platform/threads.h"
#include "platform/user_input.h"

namespace zento_test {
namespace {

using layers::TPL_Spectrum_Simulation;

// Supplies a spectra list tied to the fixture's stacks and a ready PL spectrum in it. Tests change
// single settings from there and recalculate.
class pl_spectrum : public distribution_test
{
  protected:
    void SetUp() override
    {
        distribution_test::SetUp();
        list.stack_list = &stack_list;
    }
    // The spectra refer to the stacks by pointer, so the list is emptied and its pending messages
    // are handled before the base fixture is torn down.
    void TearDown() override
    {
        list.clear();
        host().process_messages();
        distribution_test::TearDown();
    }
    /// A PL spectrum of the list on [ε 4 | active (ε 4 + 0.5i, 100 nm) | glass], 5 points 600 .. 800 nm.
    TPL_Spectrum_Simulation& spectrum(std::uint8_t emission_pol = 0, std::uint8_t side = 1)
    {
        auto& s = stack_of({{4.0}, {{4, 0.5}, 1e-5}, {2.25}});
        list.new_item(layers::pl_spectrum_short_type_name);
        // The new item is the last of the list. Casting to a reference throws if the list created
        // another type, so a wrong type cannot go unnoticed.
        auto& pl = dynamic_cast<TPL_Spectrum_Simulation&>(*list.spectrum(list.item_count() - 1));
        pl.assign_stack(&s);
        pl.set_range(5, framework::spectral_units::nanometre, 600, 800);
        // The efficiency gets the same grid as the spectrum: 600, 650, 700, 750 and 800 nm.
        pl.internal_efficiency->set_range(5, framework::spectral_units::nanometre, 600, 800);
        pl.spectrum_type = side;
        pl.emission_polarization = emission_pol;
        pl.observation_angle = 30;
        pl.source_count = 4;
        pl.active_layer = 1;
        // Writing the fields to the controls and reading them back makes both agree. Otherwise a
        // later commit of the controls could bring back their earlier contents.
        pl.parameters_to_controls();
        pl.controls_to_parameters();
        host().clear_messages(); // setting the range recalculated before the active layer was chosen
        return pl;
    }
    // Without a transition the efficiency is zero, so tests that need emission call this first.
    static void add_transition(TPL_Spectrum_Simulation& pl)
    {
        ASSERT_NE(pl.internal_efficiency->transitions->append_item("Harmonic oscillator"), nullptr);
    }
    layers::Tspectra_list list;
};

TEST_F(pl_spectrum, both_type_names_create_a_pl_spectrum)
{
    for (const char* name : {"PL spectrum", "Photoluminescence spectrum"}) {
        list.new_item(name);
        auto* pl = dynamic_cast<TPL_Spectrum_Simulation*>(list.spectrum(list.item_count() - 1));
        ASSERT_NE(pl, nullptr) << name;
        EXPECT_EQ(pl->type_name, "Photoluminescence spectrum");
        EXPECT_EQ(pl->angle, 20);
        EXPECT_EQ(pl->excitation_wavelength, 633);
        EXPECT_EQ(pl->observation_angle, 45);
        EXPECT_EQ(pl->source_count, 10);
        EXPECT_EQ(pl->absorption_distribution->type_name, "PL Absorption distribution");
    }
}

TEST_F(pl_spectrum, two_sources_sit_at_a_quarter_and_three_quarters)
{
    auto& pl = spectrum();
    pl.source_count = 2;
    // The distribution must be prepared before the boundaries of the active layer are asked for.
    ASSERT_TRUE(pl.absorption_distribution->prepare());
    const auto b = pl.calc_boundaries_active_layer();
    EXPECT_NEAR(b.z_bottom, 0, 1e-12);
    EXPECT_NEAR(b.d, 0.1, 1e-7);
    // The sources sit in the middle of equal slices, counted from the bottom. Two slices of the
    // 0.1 µm layer are 0.05 µm thick, with their centres at 0.025 and 0.075 µm.
    EXPECT_NEAR(pl.z_position_source(0, b.z_last, b.z_first), 0.025, 1e-7);
    EXPECT_NEAR(pl.z_position_source(1, b.z_last, b.z_first), 0.075, 1e-7);
}

TEST_F(pl_spectrum, halfspaces_and_thin_layers_fail_the_check)
{
    auto& pl = spectrum();
    // Rows 0 and 2 are the halfspaces around the film. They have no thickness to spread sources
    // over, and they give a message of their own before the general one.
    for (const std::int32_t active : {0, 2}) {
        host().clear_messages();
        pl.active_layer = active;
        pl.recalc();
        EXPECT_FALSE(pl.deviation_valid);
        EXPECT_EQ(message_texts(),
                  (std::vector<std::string>{"Problem with PL active layer", "Check parameters !"}))
            << "active " << active;
    }
    host().clear_messages();
    // 0.5e-8 cm is 0.05 nm. The row is a proper film, so only the general message is expected.
    static_cast<layers::simple_layer*>(pl.layer_stack->row(1))->thickness = 0.5e-8f;
    pl.active_layer = 1;
    pl.recalc();
    EXPECT_EQ(message_texts(), std::vector<std::string>{"Check parameters !"});
}

TEST_F(pl_spectrum, without_transitions_the_spectrum_is_zero)
{
    auto& pl = spectrum();
    pl.active_layer_selection = 1;
    pl.recalc();
    // Zero efficiency is a valid result, not an error: the spectrum counts as computed, with zeros
    // and no message.
    EXPECT_TRUE(pl.deviation_valid);
    for (const float y : pl.y_values)
        EXPECT_EQ(y, 0.0f);
    EXPECT_TRUE(message_texts().empty());
}

TEST_F(pl_spectrum, emission_is_the_efficiency_times_the_weighted_outcoupling)
{
    for (const std::uint8_t side : {0, 1}) {
        auto& pl = spectrum(0, side);
        add_transition(pl);
        pl.active_layer_selection = 1;
        pl.recalc();
        ASSERT_TRUE(pl.deviation_valid);
        // The same sum, point by point, from the distribution's own operations.
        const auto b = pl.calc_boundaries_active_layer();
        // Side 0 is observed through the top, which the distribution calls direction 1. Side 1
        // looks through the bottom with direction 0.
        const std::int32_t direction = side == 0 ? 1 : 0;
        for (std::int32_t i = 0; i < pl.no_points; ++i) {
            const float x = pl.wavenumber_from_point(i);
            // The order matters: the layers are prepared for the wavenumber, calc_lists builds on
            // them for one polarisation, angle and direction, and calc_T reads those lists for
            // each source.
            pl.layer_stack->prepare_wavenumber(x);
            auto& d = *pl.absorption_distribution;
            ASSERT_TRUE(d.calc_lists(0, x, 30, direction));
            double sum = 0;
            for (std::int32_t k = 0; k < pl.source_count; ++k) {
                const double z = pl.z_position_source(k, b.z_last, b.z_first);
                // The distance runs from the source to the face the light leaves through,
                // converted from µm to cm. With four sources the first sits at 0.0125 µm, which is
                // 1.25e-6 cm from the bottom but 8.75e-6 cm from the top.
                sum += d.calc_T(0, direction, (direction == 1 ? b.z_top - z : z - b.z_bottom) / 1e4, x) *
                       pl.weights()[std::size_t(k)];
            }
            const double eta = pl.internal_efficiency->interpol(x);
            EXPECT_GT(eta, 0);
            // The tolerance is relative, so small values are tested as strictly as large ones.
            EXPECT_NEAR(pl.y_values[std::size_t(i)], eta * sum, 1e-6 * std::abs(eta * sum)) << "point " << i;
        }
        // The weights are not normalised to 1: their sum stays a fraction, which scales the
        // emission.
        double weights = 0;
        for (const double w : pl.weights())
            weights += w;
        EXPECT_GT(weights, 0);
        EXPECT_LT(weights, 1);
    }
}

TEST_F(pl_spectrum, mixed_emission_averages_s_and_p)
{
    std::vector<float> values[3];
    // Polarisation 0 is s, 1 is p and 2 the mixture. The values are copied by polarisation, so
    // index 2 can be compared with the mean of the other two at each point.
    for (const std::uint8_t pol : {0, 1, 2}) {
        auto& pl = spectrum(pol);
        add_transition(pl);
        pl.active_layer_selection = 1;
        pl.recalc();
        values[pol] = pl.y_values;
    }
    for (std::size_t i = 0; i < values[2].size(); ++i)
        EXPECT_NEAR(values[2][i], (values[0][i] + values[1][i]) / 2, 1e-6 * std::abs(values[2][i]));
}

TEST_F(pl_spectrum, record_round_trip_keeps_the_settings_and_transitions)
{
    // p emission through the top, 532 nm and 7 sources differ from what a new spectrum or the
    // fixture's default would hold, so a setting lost in the record shows.
    auto& pl = spectrum(1, 0);
    add_transition(pl);
    pl.excitation_wavelength = 532;
    pl.source_count = 7;
    pl.active_layer = 1;
    platform::config_stream out;
    pl.store_config(out);
    // Reading depends on this global version, which has to match the one the record was just
    // written with.
    framework::read_version = framework::write_version;
    TPL_Spectrum_Simulation copy;
    // The stack list must be known before loading, because the record can only be tied to a stack
    // found there. The comparison of pointers below demands the same stack, not an equal one.
    copy.stack_list = &stack_list;
    platform::config_stream in(out.bytes());
    copy.load_config(in);
    EXPECT_EQ(copy.layer_stack, pl.layer_stack);
    EXPECT_EQ(copy.excitation_wavelength, 532);
    EXPECT_EQ(copy.observation_angle, 30);
    EXPECT_EQ(copy.emission_polarization, 1);
    EXPECT_EQ(copy.source_count, 7);
    EXPECT_EQ(copy.active_layer, 1);
    EXPECT_EQ(copy.internal_efficiency->transitions->item_count(), 1);
    EXPECT_EQ(copy.no_of_fit_parameters(), pl.no_of_fit_parameters());
    EXPECT_EQ(copy.name_of_fit_parameter(copy.no_of_fit_parameters() - 6), "Observation angle");
}

TEST_F(pl_spectrum, fitted_angles_stay_through_a_recalculation_and_show_in_their_editors)
{
    auto& pl = spectrum();
    add_transition(pl);
    // The spectrum's own parameters come last in the numbering. Counting seven back from the end
    // stays right however many parameters the transitions add in front.
    const std::int32_t first = pl.no_of_fit_parameters() - 7; // "Angle of incidence"
    ASSERT_EQ(pl.name_of_fit_parameter(first), "Angle of incidence");
    ASSERT_EQ(pl.name_of_fit_parameter(first + 1), "Observation angle");
    // Only the fields change here. The editors still show the old angles, such as 30 for the
    // observation, so a recalc that committed them would undo the fit.
    pl.set_fit_parameter(first, 10);
    pl.set_fit_parameter(first + 1, 5);
    pl.recalc(); // on the GUI thread, as a slider or an automation call runs it
    pl.update_plot();
    EXPECT_EQ(pl.angle, 10);
    EXPECT_EQ(pl.observation_angle, 5);
    EXPECT_TRUE(pl.deviation_valid);
    // The editor texts are compared in the same number format that the window uses, here for the
    // value 10.
    EXPECT_EQ(pl.angle_editor->text(), framework::real_to_string(10, 6, 2));
    EXPECT_EQ(pl.observation_edit->text(), framework::real_to_string(5, 6, 2));
    // The window's Recalc commits the editors, which now hold the fitted values.
    pl.Recalc1Click();
    EXPECT_EQ(pl.angle, 10);
    EXPECT_EQ(pl.observation_angle, 5);
}

TEST_F(pl_spectrum, the_angle_arrows_stop_at_85_and_0)
{
    auto& pl = spectrum();
    add_transition(pl);
    struct step
    {
        float from;
        bool up;
        float to;
    };
    // The arrows move by 5 degrees, and a step that would leave the range is dropped rather than
    // shortened. So 80 goes to 85, but 4 stays at 4 instead of going to 0, and 87 is not pulled
    // back to 85.
    for (const step& c :
         {step{80, true, 85}, step{85, true, 85}, step{87, true, 87}, step{5, false, 0}, step{4, false, 4}}) {
        pl.angle = c.from;
        // The editor must show the starting angle too, or a click that commits it would begin from
        // another value.
        pl.parameters_to_controls();
        host().clear_messages();
        c.up ? pl.angle_upClick() : pl.angle_downClick();
        EXPECT_EQ(pl.angle, c.to) << c.from;
        EXPECT_TRUE(pl.deviation_valid) << c.from;
        EXPECT_TRUE(message_texts().empty()) << c.from;
    }
}

TEST_F(pl_spectrum, a_new_spectrum_offers_the_layers_of_its_stack_at_once)
{
    // The stack must exist before the spectrum is created, as the new item takes its stack from
    // the list without an explicit assignment.
    stack_of({{1.0}, {{4, 0.5}, 1e-5}, {2.25}});
    list.new_item(layers::pl_spectrum_type_name);
    auto& pl = dynamic_cast<TPL_Spectrum_Simulation&>(*list.spectrum(list.item_count() - 1));
    EXPECT_EQ(pl.absorption_distribution->stack, pl.layer_stack);
    EXPECT_EQ(pl.absorption_distribution->front().size(), 3u);
    pl.UpDown1Click(true);
    EXPECT_EQ(pl.active_layer_selection, 1);
    // rfind with start position 0 tests for a prefix only. The rest of the caption is left open.
    EXPECT_EQ(pl.active_label->caption().rfind("Layer 1: ", 0), 0u) << pl.active_label->caption();
}

TEST_F(pl_spectrum, the_profiles_update_takes_the_typed_values)
{
    auto& pl = spectrum();
    auto& d = *pl.absorption_distribution;
    d.angle_edit->set_text("35");
    d.pol_box->set_item_index(1);
    d.zmin_edit->set_text("0.01");
    d.zmax_edit->set_text("0.09");
    d.points_edit->set_text("7");
    // The typed values reach the parameters only through the menu command. Afterwards the editor
    // holds the value in the standard format instead of the typed text.
    ASSERT_TRUE(platform::click_menu(d, {"&Update"}));
    EXPECT_EQ(d.angle, 35);
    EXPECT_EQ(d.polarization, 1);
    EXPECT_FLOAT_EQ(d.xmin, 0.01f);
    EXPECT_FLOAT_EQ(d.xmax, 0.09f);
    EXPECT_EQ(d.no_points, 7);
    EXPECT_EQ(d.angle_edit->text(), framework::real_to_string(35, 6, 2));
}

TEST_F(pl_spectrum, recalculation_on_another_thread_touches_no_control)
{
    auto& pl = spectrum(2);
    add_transition(pl);
    pl.active_layer_selection = 1;
    // The controls are read here, before the thread starts. The worker then runs the whole list
    // from stored values, and its messages are collected by process_messages after it has ended.
    pl.controls_to_parameters();
    platform::worker_thread fit([&](platform::worker_thread&) { list.update_data(); });
    fit.start();
    fit.wait();
    ASSERT_EQ(fit.failure(), nullptr);
    EXPECT_TRUE(pl.deviation_valid);
    // Index 2 is the middle point at 700 nm. A value above zero shows that the worker really
    // computed the emission.
    EXPECT_GT(pl.y_values[2], 0.0f);
    host().process_messages();
    EXPECT_TRUE(message_texts().empty());
}

} // namespace
} // namespace zento_test
