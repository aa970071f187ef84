// Servers of their own for each client: the process on the activatable bus name hands every client that
// asks a server process of its own, which owns a bus name of its own and serves that client alone.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace application {

/// The interface on the automation object through which a client asks for a server of its own.
inline constexpr const char* server_factory_interface = "zento_98.Izentoole_factory";
/// Its one method: no arguments; the bus name of the client's own server.
inline constexpr const char* new_instance_member = "new_instance";

/// How a server process was started for one client: "-Embedding -Instance <bus name> -Client <the
/// client's unique bus name>".
struct server_instance
{
    std::string bus_name;
    std::string client;
    bool operator==(const server_instance&) const = default;
};

/// The instance the arguments name; nullopt for the server on the activatable name, and for arguments
/// that name no valid instance name under the automation bus name or no unique client name.
std::optional<server_instance> server_instance_of(const std::vector<std::string>& arguments);

/// The arguments that start the server of `instance`.
std::vector<std::string> server_instance_arguments(const server_instance& instance);

/// The bus name of the n-th server a process of that id starts: the automation bus name, ".p", the
/// id, "_", n.
std::string server_instance_name(std::int64_t process_id, std::int32_t n);

} // namespace application
