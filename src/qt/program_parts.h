// The parts of the program's main window: every family's registration, each called once.
#pragma once
#include "application/main_window/main_window_parts.h"

namespace qt {

/// The application's parts, the views and the spectrometer list.
application::main_window_parts_registry program_parts();

} // namespace qt
