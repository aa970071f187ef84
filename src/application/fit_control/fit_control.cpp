// Fit control: start, stop, the sequence over the fit-parameter sets, the grid scan, the acquisition.
#include "application/fit_control/fit_control.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "framework/fitting/fit_parameter.h"
#include "framework/spectrum/range_dialog.h"
#include "framework/text/user_messages.h"
#include "platform/input_dialogs.h"
#include "platform/threads.h"

namespace application {

fit_control::fit_control(fit_control_host& host)
    : fp_set_timer(*new platform::timer("fp_set_timer", 500, false)), host_(host), own_timer_(&fp_set_timer)
{
    fp_set_timer.on_timer = [this] { fp_set_timer_tick(); };
}

fit_control::fit_control(fit_control_host& host, std::atomic<bool>& fitting_flag, std::atomic<float>& average,
                         platform::timer& set_timer)
    : status(fitting_flag, average), fp_set_timer(set_timer), host_(host)
{
}

fit_control::~fit_control()
{
    if (active_) {
        active_->terminate();
        active_->wait();
    }
}

void fit_control::release_fit_routine()
{
    if (!active_) return;
    active_->terminate();
    active_->wait();
    active_.reset();
}

void fit_control::start()
{
    if (fitting() || scanning_) return;
    release_fit_routine(); // the ended thread object of the previous fit
    host_.read_fit_settings(status);
    host_.recalculate();
    scan_stop_ = false;
    preparing_fit_ = true;
    try {
        host_.do_all_grid_fits();
    } catch (...) {
        preparing_fit_ = false;
        throw;
    }
    preparing_fit_ = false;
    if (scan_stop_) return; // stopped during the scans: no fit follows
    float d = host_.fit_deviation();
    if (!std::isfinite(d) || d >= std::numeric_limits<float>::max()) d = failed_deviation;
    status.best_deviation.store(d);
    active_ = std::make_unique<fit_routine>(static_cast<fit_host&>(*this), status, pool_threads);
    active_->tolerance = status.fit_tolerance;
    active_->iterations = 0;
    if (active_->prepare_simplex()) {
        host_.start_clock();
        status.fitting.store(true);
        active_->start();
        return;
    }
    status.fitting.store(false);
    framework::message_box(fit_preparation_failed_text);
    global_stop();
}

void fit_control::stop()
{
    if (scanning_) scan_stop_ = true;
    if (!fitting() || stopping_) return;
    stopping_ = true;
    active_->terminate();
    host_.stop_clock();
    host_.show_fit_label(fit_stopped_text);
    while (fitting()) {
        platform::process_messages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stopping_ = false;
    host_.show_fit_label("");
    if (number_of_fp_sets() > 0) return;
    sequence_running = false;
    host_.show_start_button(false);
}

void fit_control::global_start()
{
    if (scanning_) return; // the scan's preparation is no sequence; its Stop is the one command
    sequence_running = true;
    host_.show_start_button(true);
    if (number_of_fp_sets() > 0) {
        fp_set_timer.set_enabled(true);
        host_.select_fp_set_row(1);
        load_fp_set();
    }
    start();
}

void fit_control::global_stop()
{
    if (stopping_) return; // the stop that waits finishes the sequence
    if (number_of_fp_sets() > 0) fp_set_timer.set_enabled(false);
    std::exception_ptr failure;
    try {
        stop();
    } catch (...) {
        failure = std::current_exception();
    }
    sequence_running = false;
    host_.show_start_button(false);
    release_fit_routine(); // after its thread has ended, so that the flag is its own to clear
    status.fitting.store(false);
    host_.show_fit_label("");
    if (failure) std::rethrow_exception(failure);
}

void fit_control::global_fit_finished()
{
    sequence_running = false;
    host_.write_results();
    host_.show_start_button(false);
    host_.show_fit_label("");
}

void fit_control::fit_ended()
{
    if (number_of_fp_sets() == 0) global_fit_finished();
}

void fit_control::start_button_click()
{
    if (sequence_running || scanning_)
        global_stop();
    else
        global_start();
}

void fit_control::fp_set_timer_tick()
{
    if (fitting()) return;
    const std::int32_t r = host_.fp_set_row(), n = number_of_fp_sets();
    if (r == n) {
        fp_set_timer.set_enabled(false);
        global_stop();
        host_.write_results();
        return;
    }
    if (r + 1 > n || r + 1 < 1) {
        global_stop();
        return;
    }
    host_.select_fp_set_row(r + 1);
    load_fp_set();
    start();
}

void fit_control::load_fp_set()
{
    const std::int32_t r = host_.fp_set_row();
    if (number_of_fp_sets() < 1 || r < 1) return;
    loaded_set_ = r;
    const fp_set_settings s = host_.load_fp_set_file(r);
    host_.store_fit_settings(s);
    status.fit_tolerance = s.tolerance;
    status.fit_time_limit = s.time_limit;
    status.target_deviation = s.target_deviation;
}

void fit_control::fit_stop_reason(const std::string& reason)
{
    // The set this fit was loaded from, whichever row is selected now.
    if (loaded_set_ >= 1 && loaded_set_ <= number_of_fp_sets()) host_.set_fp_set_reason(loaded_set_, reason);
}

std::int32_t fit_control::number_of_fp_sets()
{
    return host_.fp_set_count();
}

std::string fit_control::reason_to_stop_fp_set(std::int32_t index)
{
    if (index < 1 || index > number_of_fp_sets()) return {};
    return host_.fp_set_reason(index);
}

void fit_control::grid_test()
{
    const std::int32_t p = grid_test_para, n = grid_test_no_points;
    // As many points as a spectrum may hold at most: 2^31 steps would freeze the program for hours.
    if (p < 1 || p > host_.fit_parameter_count() || n < 1 || n > framework::max_range_points) return;
    if (scanning_) return; // started from a message that a running scan serves
    framework::fit_parameter& q = host_.fit_parameter_at(p);
    const float low = grid_test_min, high = grid_test_max;
    if (n == 1) {
        q.value = low;
        q.low_limit = low;
        q.high_limit = high;
        q.send_value();
        host_.update_fit_lists();
        return;
    }
    if (!preparing_fit_) scan_stop_ = false;
    if (scan_stop_) return;
    scanning_ = true;
    struct scan_end
    {
        bool& flag;
        ~scan_end() { flag = false; }
    } end{scanning_};
    const float step = (high - low) / float(n - 1);
    q.value = low;
    q.send_value();
    host_.recalculate();
    float best = host_.fit_deviation();
    float best_value = low;
    for (std::int32_t k = 1; k <= n - 1; ++k) {
        // The messages between two points: Stop ends the scan. What else they do may have replaced the
        // model (a configuration opened stops first), so nothing of it is touched after a Stop.
        platform::process_messages();
        if (scan_stop_) {
            host_.update_fit_lists();
            return;
        }
        const float v = k == n - 1 ? high : low + float(k) * step;
        q.value = v;
        q.send_value();
        host_.recalculate();
        const float d = host_.fit_deviation();
        if (d < best) {
            best = d;
            best_value = v;
        }
    }
    q.value = best_value;
    q.send_value();
    q.low_limit = low;
    q.high_limit = high;
    host_.update_fit_lists();
}

void fit_control::acquire_spectra()
{
    if (sequence_running) return;
    // Without a spectrometer nothing could be measured: the user learns why nothing happens.
    if (host_.spectrometer_count() == 0) {
        framework::message_box(no_spectrometer_text);
        return;
    }
    host_.measure_spectrometers();
    host_.take_acquired_spectra();
    if (save_acquired_spectra) host_.export_acquired_spectra();
    host_.recalculate();
    host_.update_plot();
    if (start_fit_after_acquire) global_start();
}

void fit_control::import_spectra()
{
    sample_id = platform::input_box("Sample ID", "Enter the sample description", sample_id);
    host_.show_sample_id(sample_id);
    host_.import_measured_spectra();
    host_.recalculate();
    host_.update_plot();
}

} // namespace application
