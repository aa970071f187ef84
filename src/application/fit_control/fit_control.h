// The main window's fit control: starting, stopping and sequencing fits over the fit-parameter sets,
// the grid scan of one parameter and the road of an acquisition.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "application/fit_control/fit_control_host.h"
#include "application/fit_thread/fit_routine.h"
#include "platform/timer.h"

namespace application {

inline constexpr const char* fit_preparation_failed_text = "Preparation of downhill simplex method failed!";
inline constexpr const char* fit_stopped_text = "Fit stopped!";
inline constexpr const char* no_spectrometer_text = "No spectrometer defined!";

class fit_control : private fit_host
{
  public:
    explicit fit_control(fit_control_host& host);
    /// A fit control on the main window's own flag, average time and set timer.
    fit_control(fit_control_host& host, std::atomic<bool>& fitting_flag, std::atomic<float>& average,
                platform::timer& set_timer);
    ~fit_control() override;
    fit_control(const fit_control&) = delete;
    fit_control& operator=(const fit_control&) = delete;

    // Fields.
    fit_status status;
    bool sequence_running = false;
    /// The size of the fit thread's pool (below 1: one thread per core).
    std::int32_t pool_threads = 0;
    float grid_test_min = 0.0f, grid_test_max = 0.0f;
    std::int32_t grid_test_para = 0, grid_test_no_points = 0;
    bool save_acquired_spectra = false;
    bool start_fit_after_acquire = false;
    std::string sample_id;
    /// Loads and fits the next set whenever no fit runs (its owner calls fp_set_timer_tick).
    platform::timer& fp_set_timer;

    bool fitting() const { return status.fitting.load(); }
    /// True while grid_test scans (on the GUI thread, serving its messages between the points).
    bool scanning() const { return scanning_; }
    /// The thread object of the present fit (it lives until the next global_stop or start), or none.
    fit_routine* active_fit_routine() const { return active_.get(); }

    /// Starts one fit unless one runs.
    void start();
    /// Ends the running fit: waits (serving the GUI) until the fit thread has cleared the flag. A Stop
    /// while a stop waits returns at once.
    void stop();
    /// Starts a sequence: over the sets when they exist, else one fit.
    void global_start();
    /// Ends the sequence and releases the thread object.
    void global_stop();
    /// The end of a sequence without sets.
    void global_fit_finished();
    /// The Start button: global_stop while a sequence runs, else global_start.
    void start_button_click();
    /// One tick of the set timer.
    void fp_set_timer_tick();
    /// Loads the current set; its index is the one the stop reason goes to.
    void load_fp_set();
    /// The stop reason of the set loaded for this fit.
    void fit_stop_reason(const std::string& reason) override;
    std::int32_t number_of_fp_sets();
    std::string reason_to_stop_fp_set(std::int32_t index);
    /// The scan of fit parameter grid_test_para over grid_test_no_points points (at most as many as a
    /// spectrum may hold). A Stop between two points ends it: the parameter then keeps the value last
    /// computed and its limits stay.
    void grid_test();
    /// The road of an acquisition (nothing while a sequence runs; without a spectrometer only the
    /// message no_spectrometer_text).
    void acquire_spectra();
    /// The toolbar's "Import": the sample ID, the spectra's imports, the recalculation.
    void import_spectra();

  private:
    // The fit thread's host: forwarded to the main window's, the end of a fit kept here.
    std::int32_t fit_parameter_count() override { return host_.fit_parameter_count(); }
    framework::fit_parameter& fit_parameter_at(std::int32_t position) override
    {
        return host_.fit_parameter_at(position);
    }
    void prepare_fit_formulas() override { host_.prepare_fit_formulas(); }
    void save_test_as_best() override { host_.save_test_as_best(); }
    void update_data() override { host_.update_data(); }
    float fit_deviation() override { return host_.fit_deviation(); }
    float fit_seconds() override { return host_.fit_seconds(); }
    std::string time_since_start_text() override { return host_.time_since_start_text(); }
    void update_plot() override { host_.update_plot(); }
    void update_fit_list() override { host_.update_fit_list(); }
    void show_fit_label(const std::string& text) override { host_.show_fit_label(text); }
    void show_deviation_text(const std::string& text) override { host_.show_deviation_text(text); }
    void bring_to_front() override { host_.bring_to_front(); }
    void fit_ended() override;
    /// Ends and frees the thread object of an ended fit.
    void release_fit_routine();

    fit_control_host& host_;
    std::unique_ptr<platform::timer> own_timer_;
    std::unique_ptr<fit_routine> active_;
    std::int32_t loaded_set_ = 0; ///< the set row the present fit was loaded from (0 none)
    bool stopping_ = false;
    bool scanning_ = false;
    bool scan_stop_ = false;     ///< a Stop came while a scan ran: the scans of this preparation end
    bool preparing_fit_ = false; ///< start() runs the grid scans before its fit
};

} // namespace application
