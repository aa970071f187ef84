// The fit control as the main window's part: the fit control on the main window's fields, its lists
// and its clock.
#pragma once
#include <memory>

#include "application/main_window/main_window_parts.h"

namespace application {

/// The fit-control part of `main`.
std::unique_ptr<fit_control_part> make_main_fit_control(TZENTO_98_main& main);

} // namespace application
