// A timer: calls on_timer every `interval` milliseconds while enabled, on the GUI thread. The host keeps
// the time (headless: a virtual clock that tests advance). Create and change timers on the GUI thread.
#pragma once
#include <functional>
#include <string>

namespace platform {

class timer
{
  public:
    explicit timer(std::string name = {}, int interval_ms = 1000, bool enabled = true);
    timer(const timer&) = delete;
    timer& operator=(const timer&) = delete;
    ~timer();

    std::string name;
    std::function<void()> on_timer;

    int interval() const { return interval_; }
    /// Changing the interval restarts the period; 0 or less stops the timer.
    void set_interval(int ms);
    bool enabled() const { return enabled_; }
    /// Enabling (re)starts the period.
    void set_enabled(bool on);
    /// Running: enabled with an interval above 0.
    bool running() const { return enabled_ && interval_ > 0; }

    /// Fires the timer as the host does when its period has passed (through dispatch).
    void fire();

  private:
    void update_host();
    int interval_;
    bool enabled_;
    bool registered_ = false;
};

} // namespace platform
