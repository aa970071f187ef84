/*
 * Plays a parameter through its range, one frame for each timer tick. Starting saves the present
 * value, resets the step counter and enables the timer; each tick computes a value from the
 * counter, sends it and redraws. The enabled timer is itself the mark of a running animation, so
 * starting again while it is on means stopping. Each way of stopping goes through one function,
 * which puts the saved value back.
 */
#include "application/studies/parameter_animation.h"

#include <limits>

#include "application/main_window/zento_98_main.h"
#include "framework/text/user_messages.h"
#include "platform/dialogs.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"

namespace application {

namespace {

void show_value(TZENTO_98_main& main, float value)
{
    main.animation_parameter->set_value(value);
    main.animation_parameter->send_value();
    main.update_data();
    main.update_plot();
}

} // namespace

void stop_parameter_animation(TZENTO_98_main& main)
{
    // Without a running animation the saved value may be old, and restoring it would overwrite the
    // present one.
    if (!main.animation_timer.enabled()) return;
    main.animation_timer.set_enabled(false);
    show_value(main, main.animation_saved_value);
}

void repeat_parameter_animation(TZENTO_98_main& main)
{
    if (main.sequence_running) {
        framework::message_box(animation_while_fitting_text);
        return;
    }
    if (main.animation_timer.enabled()) {
        stop_parameter_animation(main);
        return;
    }
    // A stored count below 2 has no step between frames.
    if (main.animation_no_points < 2) return;
    // Must be read before the first tick, which already overwrites the parameter.
    main.animation_saved_value = main.animation_parameter->value();
    main.animation_step = 0;
    main.animation_timer.on_timer = [&main] { parameter_animation_tick(main); };
    main.animation_timer.set_enabled(true);
}

void parameter_animation_tick(TZENTO_98_main& main)
{
    // The point count is read anew at each tick, so a count changed during the run ends the
    // animation once the step no longer fits it.
    const std::int32_t points = main.animation_no_points;
    if (points < 2 || main.animation_step < 0 || main.animation_step >= points) {
        stop_parameter_animation(main);
        return;
    }
    // With minimum 1, maximum 3 and 5 points, step 0 gives 1, step 2 gives 2 and step 4 gives 3.
    // The check above keeps the divisor at 1 or more.
    const double value = main.animation_min + (static_cast<double>(main.animation_max) - main.animation_min) *
                                                  main.animation_step / (points - 1);
    show_value(main, static_cast<float>(value));
    ++main.animation_step;
    if (main.animation_step == points) stop_parameter_animation(main);
}

void parameter_animation_interval(TZENTO_98_main& main)
{
    const std::string answer = platform::input_box("Parameter variation: Animation", "Change refresh interval: ",
                                                   std::to_string(main.animation_timer.interval()));
    const auto ms = platform::parse_int(platform::trim_blanks(answer));
    // The upper bound is checked before the cast to int below; a refused answer leaves the
    // interval as it was.
    if (!ms || *ms <= 0 || *ms > std::numeric_limits<std::int32_t>::max()) {
        platform::message_box("Selected refresh interval: " + answer + ".  This value is not accepted. Please try again!");
        return;
    }
    main.animation_timer.set_interval(static_cast<int>(*ms));
}

} // namespace application
