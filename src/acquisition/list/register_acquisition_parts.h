#pragma once
// The main window's parts that the acquisition builds.
#include "application/main_window/main_window_parts.h"

namespace acquisition {

/// The spectrometer list in place of the main window's empty stand-in.
void register_acquisition_parts(application::main_window_parts_registry& parts);

} // namespace acquisition
