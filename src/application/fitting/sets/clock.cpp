/*
 * Measures elapsed time in milliseconds from a replaceable time source and shows it in a small
 * window. start() records a stamp and enables the display timer, whose ticks rewrite the label;
 * stop() takes a second stamp and shows the difference. The start stamp is atomic so that
 * time_in_secs() can be read from another thread, while the stop stamp is plain and belongs to the
 * window's own thread.
 */
#include "application/fitting/sets/clock.h"

#include <chrono>

#include "framework/text/number_text.h"
#include "platform/colors.h"

namespace application {

namespace {
std::int64_t steady_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

float seconds_between(std::int64_t from, std::int64_t to)
{
    // Subtracting as integers and dividing as double keeps large stamps exact; just the small
    // result is narrowed to float, so 1500 ms gives 1.5.
    return static_cast<float>(static_cast<double>(to - from) / 1000.0);
}
} // namespace

TClock::TClock(platform::form* owner, time_source now) : platform::form(owner), now_(std::move(now))
{
    // An empty function would throw when called, so the default goes in before a button or timer
    // can use it.
    if (!now_) now_ = steady_ms;
    name = "Clock";
    set_caption("Clock");
    set_bounds(0, 0, 220, 110);
    time_label = &add<platform::label>("time_label");
    time_label->set_bounds(8, 8, 200, 40);
    time_label->colour = platform::colors::blue;
    time_label->set_font_color(platform::colors::yellow);
    time_label->set_caption("0.000 s");
    start_button = &add<platform::button>("start_button");
    start_button->set_caption("Start");
    start_button->set_bounds(8, 56, 95, 25);
    start_button->on_click = [this] { start(); };
    stop_button = &add<platform::button>("stop_button");
    stop_button->set_caption("Stop");
    stop_button->set_bounds(112, 56, 95, 25);
    stop_button->on_click = [this] { stop(); };
    display_timer.on_timer = [this] { time_label->set_caption(time_since_start_in_secs()); };
}

void TClock::start()
{
    time_label->set_caption("Running ...");
    start_stamp_.store(now_());
    display_timer.set_enabled(true);
}

void TClock::stop()
{
    // The timer's enabled state doubles as the running flag. A second stop therefore keeps the
    // first stop stamp and shows the same time again.
    if (display_timer.enabled()) {
        display_timer.set_enabled(false);
        stop_stamp_ = now_();
    }
    time_label->set_caption(stopped_time_in_secs());
}

std::string TClock::time_since_start_in_secs() const
{
    return framework::real_to_string(time_in_secs(), 10, 1) + " s";
}

std::string TClock::stopped_time_in_secs() const
{
    return framework::real_to_string(seconds_between(start_stamp_.load(), stop_stamp_), 10, 3) + " s";
}

float TClock::time_in_secs() const
{
    return seconds_between(start_stamp_.load(), now_());
}

} // namespace application
