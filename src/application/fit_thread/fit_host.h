// What the fit thread uses of the main window: the fit parameters, the model's recalculation and
// deviation, the display steps, and the fit's settings and shared figures.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

namespace framework {
class fit_parameter;
}

namespace application {

/// The figures the fit thread and the GUI thread share while a fit runs.
struct fit_status
{
    fit_status() : fitting(own_fitting_), average_iteration_time(own_average_) {}
    /// Figures that the main window keeps itself.
    fit_status(std::atomic<bool>& fitting_flag, std::atomic<float>& average)
        : fitting(fitting_flag), average_iteration_time(average)
    {
    }
    fit_status(const fit_status&) = delete;
    fit_status& operator=(const fit_status&) = delete;

    /// A fit thread runs; set by the fit control, cleared by the fit thread as its last step.
    std::atomic<bool>& fitting;
    std::atomic<float>& average_iteration_time;
    std::atomic<float> best_deviation{0.0f};
    /// The deviation the display shows (written by the fit thread before a display step).
    std::atomic<float> shown_deviation{0.0f};
    // Set on the GUI thread before a fit starts, read by the fit thread.
    float fit_tolerance = 1e-5f;
    float fit_time_limit = 0.0f; ///< seconds; 0.001 or less: none
    float target_deviation = 0.0f;

  private:
    std::atomic<bool> own_fitting_{false};
    std::atomic<float> own_average_{0.0f};
};

/// The model a fit works on. The fit-thread operations run on the fit thread while the fit runs (and
/// on the GUI thread while the fit is prepared); the display operations run on the GUI thread only.
class fit_host
{
  public:
    virtual ~fit_host() = default;

    // Fit thread.
    /// The number of items of the fit-parameter list.
    virtual std::int32_t fit_parameter_count() = 0;
    /// The item at a 1-based position of the list.
    virtual framework::fit_parameter& fit_parameter_at(std::int32_t position) = 0;
    /// The list's prepare_formulas and compute_slaves.
    virtual void prepare_fit_formulas() {}
    /// The list's save_test_as_best: the values of the last evaluation are the best so far.
    virtual void save_test_as_best() {}
    /// The whole recalculation; throws when it failed.
    virtual void update_data() = 0;
    /// The deviation of the state last recalculated.
    virtual float fit_deviation() = 0;
    /// The clock: seconds since the fit started, and the text of its elapsed time.
    virtual float fit_seconds() = 0;
    virtual std::string time_since_start_text() { return {}; }

    // GUI thread.
    virtual void update_plot() {}
    /// The fit-parameter list's update_list.
    virtual void update_fit_list() {}
    virtual void show_fit_label(const std::string& text) { (void)text; }
    virtual void show_deviation_text(const std::string& text) { (void)text; }
    virtual void bring_to_front() {}
    /// The stop reason of the set this fit was loaded from.
    virtual void fit_stop_reason(const std::string& reason) { (void)reason; }
    /// After the fitting flag is cleared: the end of a fit (global_fit_finished when no sets exist).
    virtual void fit_ended() {}
};

} // namespace application
