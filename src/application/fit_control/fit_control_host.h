// What the fit control uses of the main window besides the fit thread's part: the recalculation with
// its message, the grid fits, the Start button and labels, the clock, the fit-parameter sets and the
// acquisition's steps.
#pragma once
#include <cstdint>
#include <string>

#include "application/fit_thread/fit_host.h"

namespace application {

/// The settings a fit-parameter set gives its fit.
struct fp_set_settings
{
    float tolerance = 1e-5f;
    float time_limit = 0.0f;
    float target_deviation = 0.0f;
};

class fit_control_host : public fit_host
{
  public:
    // GUI thread.
    /// The main window's update_data: recalculates and reports a failure itself.
    virtual void recalculate() = 0;
    /// The fit-parameter list's do_all_grid_fits.
    virtual void do_all_grid_fits() {}
    /// The fit-parameter list's update_lists.
    virtual void update_fit_lists() {}
    /// The Start button: "Stop" in red while running, else "Start" in black.
    virtual void show_start_button(bool running) { (void)running; }
    /// The main window's tolerance, time limit and target into the status before a fit (by default
    /// the status keeps its own).
    virtual void read_fit_settings(fit_status& status) { (void)status; }
    /// A loaded set's settings into the main window's fields.
    virtual void store_fit_settings(const fp_set_settings& settings) { (void)settings; }
    virtual void start_clock() {}
    virtual void stop_clock() {}

    // The fit-parameter sets.
    virtual std::int32_t fp_set_count() { return 0; }
    /// The set list's current row (1-based; 0 none).
    virtual std::int32_t fp_set_row() { return 0; }
    virtual void select_fp_set_row(std::int32_t row) { (void)row; }
    /// Loads the file of set `row` (load_fit_parameter_set of the configuration's folder and the set's
    /// file name) and gives the set's settings.
    virtual fp_set_settings load_fp_set_file(std::int32_t row) { (void)row; return {}; }
    /// The stop reason of set `row`.
    virtual void set_fp_set_reason(std::int32_t row, const std::string& reason) { (void)row, (void)reason; }
    virtual std::string fp_set_reason(std::int32_t row) { (void)row; return {}; }
    /// The hook after a sequence (empty by default).
    virtual void write_results() {}

    // The acquisition.
    /// The number of spectrometers in the main window's list.
    virtual std::int32_t spectrometer_count() { return 0; }
    /// Every spectrometer measures, in list order.
    virtual void measure_spectrometers() {}
    /// Every simulated spectrum takes its spectrometer's new recording.
    virtual void take_acquired_spectra() {}
    /// Every spectrometer exports its data.
    virtual void export_acquired_spectra() {}
    /// The measured-data import of every spectrum whose import option is set, in list order.
    virtual void import_measured_spectra() {}
    virtual void show_sample_id(const std::string& id) { (void)id; }
};

} // namespace application
