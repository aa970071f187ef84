/*
 * Reads the fit state from the main window; without a main window nothing is refused and no
 * message appears.
 */
#include "application/fitting/fit_running.h"

#include "framework/objects/main_window_services.h"
#include "framework/text/user_messages.h"

namespace application {

bool refused_while_fitting()
{
    const auto* main = framework::main_window();
    if (!main || !main->fitting()) return false;
    framework::message_box(not_while_fitting_text);
    return true;
}

} // namespace application
