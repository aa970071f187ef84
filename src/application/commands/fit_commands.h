// The commands of the operator's routine: the toolbar's Import and Export and the menu "Fit parameter
// set" with its file dialogs.
#pragma once
#include "platform/file_dialogs.h"

namespace application {

struct main_window_commands;

/// The set files' dialogs; they keep the last folder and name between runs.
struct fit_set_dialogs
{
    platform::open_dialog load;
    platform::save_dialog store;
};

/// Binds Import and Export on the toolbar and "&Load" and "&Store" of the set menu.
void bind_fit_commands(main_window_commands& commands);

} // namespace application
