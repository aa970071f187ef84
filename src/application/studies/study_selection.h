// The studies that start by choosing their quantity: "Parameter variation" and "Parameter animation"
// bind the main window's free fit parameter in the selection dialog and take its range.
#pragma once

namespace application {

class TZENTO_98_main;
struct main_menu;

inline constexpr const char* study_parameters_error_text = "Error in parameters!";
inline constexpr const char* animation_parameters_error_text = "Error in animation parameters!";

/// Actions / "Parameter variation": the quantity and the range from the dialog, then the variation.
void parameter_variation(TZENTO_98_main& main);
/// Actions / "Parameter animation": the quantity and the range from the dialog, then the animation.
void parameter_animation(TZENTO_98_main& main);

/// Binds the study items of the main menu and "About ZENTO".
void bind_study_commands(TZENTO_98_main& main, main_menu& menu);

} // namespace application
