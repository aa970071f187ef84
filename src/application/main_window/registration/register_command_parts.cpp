// The main window's parts of this family: the main-window commands, the toolbar and the picture area. One line per part.
#include "application/commands/main_window_commands.h"
#include "application/main_window/main_window_parts.h"

namespace application {

void register_command_parts(main_window_parts_registry& parts)
{
    parts.commands = install_main_window_commands;
}

} // namespace application
