// The program as the automation server: "-Embedding" serves the automation object on the session bus
// with the main window hidden; "/regserver" and "/unregserver" install and remove the service file.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "qt/program_parts.h"

namespace qt {

class qt_host;

/// "/regserver" or "/unregserver" among the arguments: the service file is written or removed and the
/// exit code returned (1 with the message on the error stream when that failed); otherwise nullopt.
std::optional<int> run_server_registration(const std::vector<std::string>& arguments);

/// Serves the automation object until its client's connection closes (a running fit is stopped
/// first), on the activatable bus name or, started for one client, on a name of its own; asked for a
/// server by a further client, it starts one for that client. The bus name is taken without queueing;
/// 1 when the bus or the name is not to be had.
/// `make_main_window` makes the program's main window, which the object drives.
int run_automation_server(qt_host& host, const std::vector<std::string>& arguments,
                          const std::string& program_folder, const main_window_factory& make_main_window);

} // namespace qt
