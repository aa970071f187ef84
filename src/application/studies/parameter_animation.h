// The parameter animation: the main window's animation parameter stepped through its range by the
// animation timer, redrawn after every frame, and its value from before restored at the end.
#pragma once

namespace application {

class TZENTO_98_main;

/// "Repeat parameter animation" and the picture's "Animation" button: refused while a fit sequence
/// runs; stops a running animation (the value restored); otherwise starts it from the present value.
/// Fewer than 2 frames start nothing.
void repeat_parameter_animation(TZENTO_98_main& main);

/// One tick of the animation timer: the next frame; after the last one the saved value comes back.
void parameter_animation_tick(TZENTO_98_main& main);

/// Stops a running animation and restores the value; nothing when none runs.
void stop_parameter_animation(TZENTO_98_main& main);

/// Options / "Parameter animation interval": a positive number of milliseconds for the timer.
void parameter_animation_interval(TZENTO_98_main& main);

inline constexpr const char* animation_while_fitting_text = "Animation cannot be started while fitting!";

} // namespace application
