/*
 * Decides from the command line whether the program serves, registers or unregisters, and keeps
 * the D-Bus service file that goes with it. Registering and unregistering take the file's place
 * from the same function, so they act on one file as long as the environment is the same. Failures
 * of the folder, the write or the removal come back as text, and nullopt means success.
 */
#include "application/automation/service_registration.h"

#include <cstdlib>
#include <filesystem>

#include "platform/config_stream.h"

namespace application {

namespace {

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

/// A path as one word of the service file's Exec line: quoted when it holds blanks or quotes.
std::string exec_word(const std::string& path)
{
    if (path.find_first_of(" \t\"'\\") == std::string::npos) return path;
    std::string quoted = "\"";
    for (char c : path) {
        // A quote or backslash inside the quoted word gets a backslash in front; a blank needs
        // nothing more than the quotes.
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

server_switch server_switch_of(const std::vector<std::string>& arguments)
{
    // Here case and position count: "-embedding", or "-Embedding" as the second argument, does not
    // select the server.
    if (!arguments.empty() && arguments.front() == "-Embedding") return server_switch::embedding;
    for (const std::string& a : arguments) {
        if (a.size() < 2 || (a[0] != '/' && a[0] != '-')) continue;
        const std::string word = lower(a.substr(1));
        if (word == "regserver") return server_switch::regserver;
        if (word == "unregserver") return server_switch::unregserver;
    }
    return server_switch::none;
}

std::string service_file_path()
{
    std::string data;
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask for an absolute path; HOME is
    // tried next.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/')
        data = x;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::string(home) + "/.local/share";
    else
        data = "/tmp";
    return data + "/dbus-1/services/" + automation_bus_name + ".service";
}

std::string service_file_text(const std::string& program_path)
{
    return std::string("[D-BUS Service]\nName=") + automation_bus_name + "\nExec=" + exec_word(program_path) +
           " -Embedding\n";
}

std::optional<std::string> register_server(const std::string& program_path)
{
    namespace fs = std::filesystem;
    const fs::path file = service_file_path();
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) return "Cannot create " + file.parent_path().string() + ": " + error.message();
    try {
        platform::write_file_atomically(file.string(), service_file_text(program_path));
    } catch (const platform::stream_error& e) {
        return e.what();
    }
    return std::nullopt;
}

std::optional<std::string> unregister_server()
{
    std::error_code error;
    // remove sets no error when the file does not exist, so unregistering twice succeeds.
    std::filesystem::remove(service_file_path(), error);
    if (error) return "Cannot remove " + service_file_path() + ": " + error.message();
    return std::nullopt;
}

} // namespace application
