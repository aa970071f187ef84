// The program's run: the Qt backend, the driver library's functions, then the main window or the
// automation server. main() is nothing else; the benchmark program runs it to time a real start.
#pragma once
#include <functional>

namespace qt {

/// Runs the program with its command line and gives its exit code. When `shown` is given, it is called
/// once the main window has been painted for the first time, and the program then ends.
int run_program(int argc, char** argv, std::function<void()> shown = {});

} // namespace qt
