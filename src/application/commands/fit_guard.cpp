/*
 * Without a main window, or with no fit running, commands may go ahead; otherwise the user gets
 * the refusal message.
 */
#include "application/commands/fit_guard.h"

#include "framework/objects/main_window_services.h"
#include "platform/dialogs.h"

namespace application {

bool refused_while_fitting()
{
    const framework::main_window_services* window = framework::main_window();
    if (!window || !window->fitting()) return false;
    platform::message_box(fit_running_text);
    return true;
}

} // namespace application
