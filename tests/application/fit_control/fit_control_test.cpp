// The fit control: sequences over the sets on the headless clock, stops, the grid scan and the
// commands that arrive while a fit runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "application/fit_control/fit_control.h"
#include "application/fit_thread/fit_host_double.h"
#include "application/headless_test.h"
#include "framework/spectrum/range_dialog.h"

namespace {

// Runs a fit_control against a model double and checks what arrives there: button caption, label,
// loaded sets, stop reasons and written results. A test prepares the double, starts a fit or a
// grid scan, then pumps messages with wait_for or moves the headless clock, because the end of a
// fit and the step to the next set are served on the GUI thread. Set rows and fit parameter
// positions count from 1, while the double's vectors count from 0. The fit computes on other
// threads, so a test stops it or waits for its end before it changes the model.
class fit_control_test : public zento_test::headless_test
{
  protected:
    void SetUp() override
    {
        headless_test::SetUp();
        model.add_master(1.0f, 0, 10);
        model.add_master(2.0f, 0, 10);
        // A bowl with its minimum at (3, 4): a few hundred evaluations.
        model.deviation = [this] {
            // At the start values (1, 2) this gives 4 + 4 + 1 = 9. The lowest value is 1, not 0.
            const double x = model.sent(0) - 3, y = model.sent(1) - 4;
            return float(x * x + y * y + 1);
        };
        control.pool_threads = 2;
    }
    void TearDown() override
    {
        // Comes first, so that a fit still running at the end of a test is over before the base
        // class and the model go away.
        control.global_stop();
        headless_test::TearDown();
    }
    /// Sets of the tolerance.
    void add_sets(int n)
    {
        for (int k = 0; k < n; ++k)
            model.sets.push_back({{1e-5f, 0, 0}, ""});
    }
    // Waits for the end of the computation only. Steps queued behind it may still be pending,
    // which is why tests call process_messages before they check the end of a sequence.
    bool fit_ended() { return wait_for([this] { return !control.fitting(); }); }
    /// A model so slow that a fit lasts until it is stopped.
    void slow() { model.delay_us = 2000; }

    zento_test::fit_host_double model;
    // Declared after model, because it is built from it and members are destroyed in reverse
    // order: the control goes first, while its host still exists.
    application::fit_control control{model};
};

TEST_F(fit_control_test, a_fit_without_sets_ends_the_sequence_with_write_results_and_start)
{
    control.global_start();
    EXPECT_TRUE(control.sequence_running);
    EXPECT_EQ(model.button, "Stop");
    ASSERT_TRUE(fit_ended());
    host().process_messages();
    EXPECT_FALSE(control.sequence_running);
    EXPECT_EQ(model.results_written, 1);
    EXPECT_EQ(model.button, "Start");
    EXPECT_EQ(model.label, "");
    // The bowl is flat near its minimum: 0.01 off in one parameter raises the deviation from 1 to
    // just 1.0001, so the position is checked far more loosely than the deviation could be.
    EXPECT_NEAR(model.sent(0), 3.0f, 1e-2f);
    EXPECT_NEAR(model.sent(1), 4.0f, 1e-2f);
}

TEST_F(fit_control_test, three_sets_fit_in_order_one_timer_interval_apart)
{
    add_sets(3);
    model.sets[1].settings.tolerance = 1e-3f;
    control.global_start();
    EXPECT_TRUE(control.fp_set_timer.enabled());
    // At the top of each round the fit of row set is running. Once it ends its reason is already
    // in the row, but results are written only after the last set.
    for (std::int32_t set = 1; set <= 3; ++set) {
        ASSERT_TRUE(fit_ended()) << set;
        EXPECT_EQ(model.row, set);
        EXPECT_EQ(model.sets[std::size_t(set - 1)].reason, "ZENTO");
        EXPECT_EQ(model.results_written, 0);
        // One tick short of the interval of 500, so nothing may have started yet; the single tick
        // that follows completes it.
        host().advance(499);
        EXPECT_FALSE(control.fitting());
        host().advance(1); // the next set starts, or the sequence ends after the last
    }
    EXPECT_EQ(model.loaded, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(model.results_written, 1);
    EXPECT_FALSE(control.sequence_running);
    EXPECT_FALSE(control.fp_set_timer.enabled());
    EXPECT_EQ(model.button, "Start");
    EXPECT_EQ(control.active_fit_routine(), nullptr);
    // Four more intervals. A timer left on would load a set or write the results a second time.
    host().advance(2000);
    EXPECT_EQ(model.results_written, 1);
}

TEST_F(fit_control_test, the_reason_goes_to_the_set_the_fit_was_loaded_from)
{
    add_sets(3);
    slow();
    control.global_start();
    // This changes just the selection. The reason must still go to row 1, so the control has to
    // remember the row it loaded instead of asking for the current one.
    model.row = 3; // another row selected while set 1 fits
    control.stop();
    EXPECT_EQ(model.sets[0].reason, "User");
    EXPECT_EQ(model.sets[2].reason, "");
    EXPECT_EQ(control.reason_to_stop_fp_set(1), "User");
    // Row 4 lies beyond the three sets. The double indexes its vector without a range check, so
    // the empty answer has to come from the control.
    EXPECT_EQ(control.reason_to_stop_fp_set(4), "");
    EXPECT_TRUE(control.sequence_running); // with sets the sequence goes on
}

TEST_F(fit_control_test, the_start_button_during_a_sequence_stops_it)
{
    add_sets(2);
    slow();
    control.start_button_click();
    ASSERT_TRUE(control.fitting());
    // The same click that started the sequence now ends it, unlike stop(), after which a sequence
    // with sets goes on.
    control.start_button_click();
    EXPECT_FALSE(control.fitting());
    EXPECT_FALSE(control.sequence_running);
    EXPECT_FALSE(control.fp_set_timer.enabled());
    EXPECT_EQ(model.button, "Start");
    EXPECT_EQ(model.sets[0].reason, "User");
    EXPECT_EQ(control.active_fit_routine(), nullptr);
    // Four timer intervals, enough for set 2 to be loaded if the sequence were still alive.
    host().advance(2000);
    EXPECT_EQ(model.loaded, (std::vector<std::int32_t>{1}));
}

TEST_F(fit_control_test, global_stop_twice_releases_once_and_a_stop_while_stopping_returns)
{
    slow();
    int inner_stops = 0;
    // The double checks that plots run on the GUI thread, so these stops re-enter the control from
    // within the outer global_stop. They must return at once, since waiting here would block the
    // wait they were called from.
    model.on_plot = [&] {
        // A second Stop while the first one waits (the display step runs inside its wait).
        if (control.active_fit_routine() && control.active_fit_routine()->terminated()) {
            ++inner_stops;
            control.global_stop();
            control.stop();
        }
    };
    control.global_start();
    // A plot proves that the fit is under way and the display step works before the stop is tried.
    ASSERT_TRUE(wait_for([&] { return model.plots > 0; }));
    control.global_stop();
    EXPECT_FALSE(control.fitting());
    EXPECT_EQ(control.active_fit_routine(), nullptr);
    control.global_stop();
    EXPECT_EQ(control.active_fit_routine(), nullptr);
    EXPECT_EQ(model.button, "Start");
    EXPECT_EQ(model.label, "");
    (void)inner_stops;
}

TEST_F(fit_control_test, commands_that_arrive_during_a_fit_are_refused_or_stop_it_first)
{
    slow();
    // Has no effect on the fit below; it makes the acquisition at the end of the test start a
    // sequence.
    control.start_fit_after_acquire = true;
    control.global_start();
    ASSERT_TRUE(control.fitting());
    // Kept to compare identity: if one of the commands replaced the fit, the control would hold
    // another object.
    const auto* thread = control.active_fit_routine();
    const long before = model.updates.load();
    for (int k = 0; k < 20; ++k) {
        control.start();           // one fit at a time
        control.acquire_spectra(); // ignored while a sequence runs
        control.load_fp_set();     // no sets: nothing
        host().process_messages();
    }
    EXPECT_EQ(control.active_fit_routine(), thread);
    EXPECT_EQ(model.acquisitions, 0);
    EXPECT_TRUE(wait_for([&] { return model.updates.load() > before + 3; })); // the fit goes on
    // A configuration load stops first: afterwards the GUI thread alone changes the model.
    control.global_stop();
    const long after = model.updates.load();
    model.parameters[0]->value = 7;
    // Passes 7 to the master without a recalculation, so the update count stays put unless a fit
    // thread is still computing.
    model.parameters[0]->send_value();
    host().process_messages();
    EXPECT_EQ(model.updates.load(), after);
    EXPECT_EQ(model.sent(0), 7.0f);
    // An acquisition now measures and starts a sequence.
    model.delay_us = 0;
    control.acquire_spectra();
    EXPECT_EQ(model.acquisitions, 1);
    EXPECT_TRUE(control.sequence_running);
}

TEST_F(fit_control_test, a_failing_preparation_ends_the_sequence)
{
    // With every parameter frozen there is nothing to vary, so the preparation fails, and the
    // sequence has to be undone although no fit ever ran.
    for (auto& p : model.parameters)
        p->variation = framework::variation_modes::frozen;
    control.global_start();
    EXPECT_EQ(host().message_texts(), (std::vector<std::string>{application::fit_preparation_failed_text}));
    EXPECT_FALSE(control.fitting());
    EXPECT_FALSE(control.sequence_running);
    EXPECT_EQ(model.button, "Start");
}

TEST_F(fit_control_test, a_model_failing_everywhere_ends_with_zento_and_one_message)
{
    // The double sets its last deviation to the largest float before this call, so the throw
    // leaves no usable value behind. Many evaluations fail, yet the user gets one message.
    model.deviation = []() -> float { throw std::runtime_error("no model"); };
    control.global_start();
    ASSERT_TRUE(fit_ended());
    host().process_messages();
    EXPECT_EQ(control.status.best_deviation.load(), application::failed_deviation);
    EXPECT_EQ(host().message_texts(), (std::vector<std::string>{application::fit_computation_error_text}));
    EXPECT_EQ(model.results_written, 1);
}

TEST_F(fit_control_test, a_new_fit_frees_the_ended_thread_object_of_the_last)
{
    // An ended fit leaves its thread object in the control. Rounds two and three therefore start
    // with an old object still present.
    for (int k = 0; k < 3; ++k) {
        control.start();
        ASSERT_TRUE(fit_ended());
        ASSERT_NE(control.active_fit_routine(), nullptr);
        // Waited for separately, because fitting() can turn false before the thread itself has
        // finished.
        EXPECT_TRUE(wait_for([&] { return control.active_fit_routine()->finished(); }));
    }
}

TEST_F(fit_control_test, a_stop_between_two_points_ends_the_grid_scan)
{
    std::vector<float> tested;
    auto& q = *model.parameters[0];
    model.deviation = [] { return 1.0f; };
    // The third point's recalculation queues a command, which the scan serves before the fourth.
    std::function<void()> command;
    // Called at each recalculation, after the point's value has reached the master, so tested
    // lists the points in scan order.
    model.model_update = [&] {
        tested.push_back(model.sent(0));
        if (tested.size() == 3 && command) host().post(command);
    };
    const auto scan = [&] {
        tested.clear();
        // Zeroed so that the limits tell how the scan ended: a stopped scan leaves them at 0, a
        // complete one sets them to the scanned range.
        q.low_limit = q.high_limit = 0;
        control.grid_test_para = 1;
        control.grid_test_min = 0;
        control.grid_test_max = 1;
        control.grid_test_no_points = 1000;
        control.grid_test();
    };
    const std::pair<const char*, std::function<void()>> stops[] = {
        {"stop", [&] { control.stop(); }},
        {"global stop", [&] { control.global_stop(); }},
        {"start button", [&] { control.start_button_click(); }},
    };
    for (const auto& [what, stop] : stops) {
        command = [&] {
            EXPECT_TRUE(control.scanning()) << what;
            control.grid_test(); // a scan inside the scan is refused
            stop();
        };
        scan();
        EXPECT_EQ(tested.size(), 3u) << what;
        EXPECT_FALSE(control.scanning()) << what;
        EXPECT_FALSE(control.sequence_running) << what;
        // The third of 1000 points on [0, 1] is 2/999, about 0.002. Parameter and model must agree
        // on it after the stop.
        EXPECT_EQ(q.value, tested.back()) << what << ": the value last computed";
        EXPECT_EQ(q.low_limit, 0.0f) << what;
        EXPECT_EQ(q.high_limit, 0.0f) << what;
    }
    // The next scan runs to its end.
    command = nullptr;
    scan();
    EXPECT_EQ(tested.size(), 1000u);
    EXPECT_EQ(q.high_limit, 1.0f);
}

TEST_F(fit_control_test, grid_test_scans_ten_points_in_single_precision_and_keeps_the_first_best)
{
    std::vector<float> tested;
    model.model_update = [&] { tested.push_back(model.sent(0)); };
    auto& q = *model.parameters[0];
    struct row
    {
        float low, high;
        std::int32_t points;
        std::function<float()> deviation;
        float best;
        std::size_t recalculations;
    };
    // In the first row the points are k/9: 4/9 misses 0.4 by 0.044 and 3/9 by 0.067, so 4/9 wins.
    // A single point is taken over without a recalculation. A count of 0 or above the maximum is
    // refused, and the value stays 5.
    const row rows[] = {
        {0, 1, 10, [&] { return std::fabs(model.sent(0) - 0.4f); }, 4.0f / 9.0f, 10},
        {0, 1, 10, [] { return 1.0f; }, 0.0f, 10}, // all equal: the minimum stays
        {0.25f, 0.75f, 1, [] { return 1.0f; }, 0.25f, 0},
        {0, 1, 0, [] { return 1.0f; }, 5.0f, 0},
        {0, 1, framework::max_range_points + 1, [] { return 1.0f; }, 5.0f, 0}, // more than a spectrum holds
    };
    for (const row& r : rows) {
        tested.clear();
        // 5 lies outside every scanned range, so finding it afterwards means the scan did not
        // touch the parameter. The master is set by hand because assigning value does not send it.
        q.value = 5;
        model.masters[0]->value = 5;
        q.low_limit = q.high_limit = 0;
        model.deviation = r.deviation;
        control.grid_test_para = 1;
        control.grid_test_min = r.low;
        control.grid_test_max = r.high;
        control.grid_test_no_points = r.points;
        control.grid_test();
        EXPECT_EQ(tested.size(), r.recalculations);
        EXPECT_EQ(q.value, r.best);
        EXPECT_EQ(model.sent(0), r.best);
        if (r.points >= 1 && r.points <= framework::max_range_points) {
            EXPECT_EQ(q.low_limit, r.low);
            EXPECT_EQ(q.high_limit, r.high);
        }
    }
    // The ten points of [0, 1].
    tested.clear();
    model.deviation = [] { return 1.0f; };
    control.grid_test_min = 0;
    control.grid_test_max = 1;
    control.grid_test_no_points = 10;
    control.grid_test();
    // Ten points leave nine gaps. The comparison below is exact, so the expected values are formed
    // in float as k * step, not by adding up the step.
    const float step = 1.0f / 9.0f;
    std::vector<float> expected{0};
    for (int k = 1; k < 9; ++k)
        expected.push_back(float(k) * step);
    // The end point is the maximum itself, since 9 * step need not round to exactly 1.
    expected.push_back(1.0f);
    EXPECT_EQ(tested, expected);
    control.grid_test_para = 3; // beyond the list: nothing
    tested.clear();
    control.grid_test();
    EXPECT_TRUE(tested.empty());
}

} // namespace

namespace {

TEST_F(fit_control_test, acquire_without_a_spectrometer_says_so_and_measures_nothing)
{
    struct acquire_case
    {
        std::int32_t spectrometers;
        std::vector<std::string> messages;
        int acquisitions;
        int plots;
    };
    // The counter counts calls, not devices: two spectrometers are measured by one call, followed
    // by one plot.
    const acquire_case cases[] = {
        {0, {"No spectrometer defined!"}, 0, 0},
        {2, {}, 1, 1},
    };
    for (const acquire_case& c : cases) {
        SCOPED_TRACE(c.spectrometers);
        // Both cases share one model and host, so messages and counters start afresh each time.
        host().clear_messages();
        model.acquisitions = 0;
        model.plots = 0;
        model.spectrometers = c.spectrometers;
        control.acquire_spectra();
        EXPECT_EQ(host().message_texts(), c.messages);
        EXPECT_EQ(model.acquisitions, c.acquisitions);
        EXPECT_EQ(model.plots, c.plots);
    }
}

} // namespace
