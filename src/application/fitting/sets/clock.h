// The stop-watch window "Clock": the elapsed time of a fit, for its time limit and its time per
// iteration.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/basic_controls.h"
#include "platform/form.h"
#include "platform/timer.h"

namespace application {

class TClock : public platform::form
{
  public:
    /// Milliseconds of a clock that never goes back (not the time of day).
    using time_source = std::function<std::int64_t()>;

    /// Stopped, "0.000 s"; `now` defaults to the system's steady clock.
    explicit TClock(platform::form* owner = nullptr, time_source now = {});

    /// "Running ...", start stamp := now, the display timer on.
    void start();
    /// When running: the display timer off and stop stamp := now; in every case the stopped time shown.
    void stop();
    /// (now - start) as "<width 10, 1 decimal> s".
    std::string time_since_start_in_secs() const;
    /// (stop - start) as "<width 10, 3 decimals> s".
    std::string stopped_time_in_secs() const;
    /// (now - start) in seconds; safe from the fit thread.
    float time_in_secs() const;

    platform::label* time_label = nullptr;
    platform::button* start_button = nullptr;
    platform::button* stop_button = nullptr;
    platform::timer display_timer{"Timer1", 1000, false};

  private:
    time_source now_;
    std::atomic<std::int64_t> start_stamp_{0};
    std::int64_t stop_stamp_ = 0;
};

} // namespace application
