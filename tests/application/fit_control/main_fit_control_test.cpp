// The fit control as the main window's part: a fit of two master parameters through the main window's
// fit-parameter list, recalculation and spectra, and a stop before the model is replaced.
#include <gtest/gtest.h>

#include <filesystem>

#include "application/fitting/masters/master_parameter_list.h"
#include "application/fitting/parameters/fit_parameter_list.h"
#include "application/main_window/zento_98_main.h"
#include "platform/basic_controls.h"
#include "framework/objects/object_fixture.h"
#include "layers/spectra/spectra_list.h"
#include "layers/spectra/spectrum_simulation.h"

namespace {

namespace k = framework::fit_parameter_kinds;
using application::TZENTO_98_main;

// Builds a real main window from the registered parts and runs fits through it, from the master
// parameters over the fit-parameter list and the spectrum recalculation to the start button. SetUp
// gives the window two masters, a fit parameter for each and one spectrum whose deviation depends
// on the masters alone. The tests then start, stop or acquire through the window and pump messages
// until the fit has ended.
class main_fit_control : public zento_test::object_test
{
  protected:
    void SetUp() override
    {
        object_test::SetUp();
        application::main_window_parts_registry parts;
        application::register_fit_parts(parts);
        application::register_fit_control_parts(parts);
        application::register_command_parts(parts);
        application::start_options options;
        options.program_folder = folder;
        std::filesystem::create_directories(folder);
        main = std::make_unique<TZENTO_98_main>(parts, options);
        // The window knows its parts through general interfaces. The cast to a reference throws if
        // a part of another type was registered, so SetUp fails here and not later in a test.
        auto& masters = dynamic_cast<application::Tmaster_parameters&>(main->master_parameters->window());
        for (const char* name : {"A", "B"})
            masters.new_master_parameter()->name = name;
        auto& list = dynamic_cast<application::Tfit_parameter_list&>(main->fit_parameters->window());
        list.new_fit_parameter(k::master, 0, -1, -1, -1);
        list.new_fit_parameter(k::master, 1, -1, -1, -1);
        for (std::int32_t i = 0; i < 2; ++i) {
            list.parameter(i)->value = 1.0f;
            // Assigning value alone does not reach the master; send_value passes it on. Both
            // masters start at 1.
            list.parameter(i)->send_value();
        }
        // The simulated values follow the masters; the measured spectrum is 0: the minimum at (3, 4).
        auto& s = *main->spectra->spectrum(0);
        // Y*0 removes the optical result, leaving (1-3)^2 + (1-4)^2 = 13 at the start and 0 at the
        // minimum.
        s.manipulation_text = "Y*0+(A-3)^2+(B-4)^2";
        // Two points are enough, as the simulated value is the same at each of them.
        s.experiment->change_no_points(2);
        s.experiment->y_values = {0, 0};
    }
    void TearDown() override
    {
        // The window goes first, then the messages its destruction may have left are served while
        // the host is still up.
        main.reset();
        host().process_messages();
        object_test::TearDown();
    }
    bool wait_for(const std::function<bool()>& pred) { return host().process_until(pred, 60000); }
    std::string start_caption()
    {
        // The button is found by name among the siblings of the fit label; "none" makes a missing
        // button visible in the comparison.
        for (const auto& c : main->fit_label->parent()->children())
            if (c->name == "start_button") return dynamic_cast<platform::button&>(*c).caption();
        return "none";
    }
    float master(std::int32_t i)
    {
        return dynamic_cast<application::Tmaster_parameters&>(main->master_parameters->window()).master(i)->value;
    }

    std::string folder = std::string(ZENTO_BINARY_DIR) + "/application_main_fit_control/";
    std::unique_ptr<TZENTO_98_main> main;
};

TEST_F(main_fit_control, start_fits_the_masters_and_ends_the_sequence)
{
    main->global_start();
    EXPECT_TRUE(main->fitting());
    EXPECT_EQ(main->sequence_running, 1);
    EXPECT_EQ(start_caption(), "Stop");
    ASSERT_TRUE(wait_for([&] { return !main->fitting(); }));
    host().process_messages();
    EXPECT_EQ(main->sequence_running, 0);
    EXPECT_EQ(start_caption(), "Start");
    // The simulated value grows with the square of the distance: 0.02 off in A changes it by only
    // 0.0004.
    EXPECT_NEAR(master(0), 3.0f, 2e-2f);
    EXPECT_NEAR(master(1), 4.0f, 2e-2f);
    EXPECT_LT(main->best_deviation, 1e-6f);
    EXPECT_EQ(main->fit_label->caption(), "");
    // front() is evaluated only when the check fails, that is when the list holds at least one
    // message.
    EXPECT_TRUE(host().message_texts().empty()) << host().message_texts().front();
}

TEST_F(main_fit_control, a_running_fit_stops_before_the_model_is_replaced)
{
    // 20000 points make each recalculation long enough for the fit to be still running when it is
    // stopped.
    main->spectra->spectrum(0)->set_range(20000, framework::spectral_units::wavenumber, 500, 5000);
    main->global_start();
    ASSERT_TRUE(main->fitting());
    main->fit_control->stop_if_running();
    EXPECT_FALSE(main->fitting());
    EXPECT_EQ(main->sequence_running, 0);
    main->fit_control->stop_if_running(); // nothing runs: nothing happens
    main->global_stop();
    EXPECT_FALSE(main->fitting());
}

} // namespace

namespace {

TEST_F(main_fit_control, an_acquisition_without_a_spectrometer_says_so)
{
    ASSERT_TRUE(main->spectrometers->window().items.empty());
    // Drops what SetUp may have reported, so the comparison sees the acquisition's message alone.
    host().clear_messages();
    main->acquire_spectra();
    EXPECT_EQ(host().message_texts(), std::vector<std::string>{"No spectrometer defined!"});
}

} // namespace
