// The D-Bus service file by which the session bus starts the program as the automation server:
// written by "/regserver", removed by "/unregserver".
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace application {

inline constexpr const char* automation_bus_name = "zento_98.zentoole";
inline constexpr const char* automation_object_path = "/zentoole";
inline constexpr const char* automation_interface = "zento_98.Izentoole";

enum class server_switch { none, embedding, regserver, unregserver };

/// What the command line asks: "-Embedding" as the first argument, or "regserver" / "unregserver"
/// after "/" or "-" (in any case) as any argument.
server_switch server_switch_of(const std::vector<std::string>& arguments);

/// ($XDG_DATA_HOME or ~/.local/share)/dbus-1/services/zento_98.zentoole.service.
std::string service_file_path();

/// The file's text: the bus name and the program's absolute path with "-Embedding".
std::string service_file_text(const std::string& program_path);

/// Writes the service file (folders created, through a temporary file); the error text on failure.
std::optional<std::string> register_server(const std::string& program_path);
/// Removes it; a missing file is no error.
std::optional<std::string> unregister_server();

} // namespace application
