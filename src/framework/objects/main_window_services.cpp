#include "framework/objects/main_window_services.h"

#include <atomic>

namespace framework {

namespace {
// Read from the fit thread as well; set once by the main window on the GUI thread.
std::atomic<main_window_services*> the_main_window{nullptr};
} // namespace

main_window_services* main_window()
{
    return the_main_window.load();
}

void set_main_window(main_window_services* window)
{
    the_main_window.store(window);
}

} // namespace framework
