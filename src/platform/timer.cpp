/*
 * Keeps the host's record of a timer in step with running(): changes pass through update_host,
 * which compares it with registered_ and reports only real transitions.
 */
#include "platform/timer.h"

#include "platform/host.h"

namespace platform {

timer::timer(std::string timer_name, int interval_ms, bool on)
    : name(std::move(timer_name)), interval_(interval_ms), enabled_(on)
{
    update_host();
}

timer::~timer()
{
    if (registered_) current_host().timer_stopped(*this);
}

void timer::set_interval(int ms)
{
    interval_ = ms;
    // Deregistering first makes update_host register the timer again, which restarts the period
    // even for an unchanged interval.
    if (registered_) {
        current_host().timer_stopped(*this);
        registered_ = false;
    }
    update_host();
}

void timer::set_enabled(bool on)
{
    if (on == enabled_) return;
    enabled_ = on;
    update_host();
}

void timer::update_host()
{
    if (running() && !registered_) {
        registered_ = true;
        current_host().timer_started(*this);
    } else if (!running() && registered_) {
        registered_ = false;
        current_host().timer_stopped(*this);
    }
}

void timer::fire()
{
    if (running() && on_timer) dispatch(on_timer);
}

} // namespace platform
