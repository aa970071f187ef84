// The parts of the program's main window: every family's registration, each called once.
#pragma once
#include <functional>
#include <memory>

#include "application/main_window/main_window_parts.h"
#include "application/main_window/zento_98_main.h"

namespace qt {

/// The application's parts, the views and the spectrometer list.
application::main_window_parts_registry program_parts();

/// Makes a program variant's main window from the program's parts.
using main_window_factory =
    std::function<std::unique_ptr<application::TZENTO_98_main>(application::start_options options)>;

/// `zento`: the main window.
main_window_factory zento_main_window();
/// `vitrel`: the alternative main window with its integral quantities, in place of the main window.
main_window_factory vitrel_main_window();

} // namespace qt
