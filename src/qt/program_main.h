// The start of the program and of its variant: the Qt backend, the driver library's functions, then the
// main window of the variant (or the automation server, or the service registration) until it closes.
#pragma once
#include <functional>

#include "qt/program_parts.h"

namespace qt {

/// main() of a variant: everything but the window it makes is the same for all variants. When `shown` is
/// given, it is called once the main window has been painted for the first time, and the program then ends
/// (the benchmark program times a real start this way).
int run_program(int argc, char** argv, const main_window_factory& make_main_window,
                std::function<void()> shown = {});

} // namespace qt
