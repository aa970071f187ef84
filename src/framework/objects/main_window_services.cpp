#include "framework/objects/main_window_services.h"

#include <atomic>

#include "framework/text/user_messages.h"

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

bool refused_while_fitting()
{
    const main_window_services* window = main_window();
    if (!window || !window->fitting()) return false;
    message_box(fit_running_refusal);
    return true;
}

} // namespace framework
