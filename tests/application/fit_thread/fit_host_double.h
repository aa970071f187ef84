// Test support of the fit: a main window stand-in with master-parameter fit parameters, a deviation
// given by the test, fit-parameter sets as plain rows, and records of what the fit asked for.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "application/fit_control/fit_control_host.h"
#include "framework/fitting/fit_parameter.h"
#include "platform/headless_host.h"

namespace zento_test {

class fit_host_double : public application::fit_control_host
{
  public:
    struct fp_set
    {
        application::fp_set_settings settings;
        std::string reason;
    };

    /// A fit parameter of kind master (a master parameter of its own) with the value and limits.
    framework::fit_parameter& add_master(float value, float low = 0, float high = 0)
    {
        auto& p = add_parameter(value, low, high);
        masters.push_back(std::make_unique<framework::master_parameter_source>());
        p.kind = framework::fit_parameter_kinds::master;
        p.master = masters.back().get();
        p.master->value = value;
        return p;
    }
    /// A fit parameter bound to nothing.
    framework::fit_parameter& add_parameter(float value, float low = 0, float high = 0)
    {
        parameters.push_back(std::make_unique<framework::fit_parameter>());
        auto& p = *parameters.back();
        p.value = value;
        p.low_limit = low;
        p.high_limit = high;
        return p;
    }
    /// The value master parameter k (0-based) holds, i.e. what the model received last.
    float sent(std::size_t k) const { return masters[k]->value; }

    // The fit thread's part.
    std::int32_t fit_parameter_count() override { return std::int32_t(parameters.size()); }
    framework::fit_parameter& fit_parameter_at(std::int32_t position) override
    {
        return *parameters[std::size_t(position - 1)];
    }
    void update_data() override
    {
        ++updates;
        if (delay_us > 0) std::this_thread::sleep_for(std::chrono::microseconds(delay_us.load()));
        if (model_update) model_update();
        last = std::numeric_limits<float>::max(); // a failed recalculation leaves no valid deviation
        last = deviation ? deviation() : 0.0f;
    }
    float fit_deviation() override { return last; }
    float fit_seconds() override { return seconds.load(); }

    // The GUI thread's part.
    void update_plot() override
    {
        EXPECT_TRUE(platform::headless_host::instance().is_gui_thread());
        ++plots;
        if (on_plot) on_plot();
    }
    void show_fit_label(const std::string& text) override { label = text; }
    void fit_stop_reason(const std::string& reason) override { reasons.push_back(reason); }
    /// As the main window's update_data: a failure is reported there, not raised.
    void recalculate() override
    {
        try {
            update_data();
        } catch (const std::exception&) {
        }
    }
    void show_start_button(bool running) override { button = running ? "Stop" : "Start"; }
    std::int32_t fp_set_count() override { return std::int32_t(sets.size()); }
    std::int32_t fp_set_row() override { return row; }
    void select_fp_set_row(std::int32_t r) override { row = r; }
    application::fp_set_settings load_fp_set_file(std::int32_t r) override
    {
        loaded.push_back(r);
        return sets[std::size_t(r - 1)].settings;
    }
    void set_fp_set_reason(std::int32_t r, const std::string& reason) override { sets[std::size_t(r - 1)].reason = reason; }
    std::string fp_set_reason(std::int32_t r) override { return sets[std::size_t(r - 1)].reason; }
    void write_results() override { ++results_written; }
    std::int32_t spectrometer_count() override { return spectrometers; }
    void measure_spectrometers() override { ++acquisitions; }

    std::vector<std::unique_ptr<framework::fit_parameter>> parameters;
    std::vector<std::unique_ptr<framework::master_parameter_source>> masters;
    /// The model's deviation from the master values (fit thread).
    std::function<float()> deviation;
    std::function<void()> model_update;
    std::function<void()> on_plot;
    std::atomic<int> delay_us{0};
    std::atomic<float> seconds{0.0f};
    std::atomic<long> updates{0};
    float last = 0;
    int plots = 0;
    std::string label, button;
    std::vector<std::string> reasons;
    std::vector<fp_set> sets;
    std::int32_t row = 0;
    std::vector<std::int32_t> loaded;
    int results_written = 0;
    int acquisitions = 0;
    std::int32_t spectrometers = 1;
};

} // namespace zento_test
