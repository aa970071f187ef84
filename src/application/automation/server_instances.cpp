/*
 * Writes and reads the command line that ties one server process to one client. The writer and the
 * parser share one five-word form, so they must change together. The parser takes that exact form
 * and answers nullopt to anything else, just as it does to an ordinary start. Both names in it are
 * checked for their syntax before an instance is returned.
 */
#include "application/automation/server_instances.h"

#include <algorithm>
#include <string_view>

#include "application/automation/service_registration.h"

namespace application {

namespace {

bool name_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

/// A well-known bus name: elements of letters, digits and "_", none empty or starting with a digit.
bool is_well_known_name(std::string_view name)
{
    if (name.empty() || name.size() > 255) return false;
    std::size_t start = 0;
    while (true) {
        // With no dot left, find gives npos and min turns it into the end of the name, so the last
        // element is checked like the others. "a..b" fails in the second round, where start and
        // end are both 2.
        const std::size_t end = std::min(name.find('.', start), name.size());
        if (end == start || (name[start] >= '0' && name[start] <= '9')) return false;
        for (std::size_t i = start; i < end; ++i)
            if (!name_char(name[i])) return false;
        if (end == name.size()) return true;
        start = end + 1;
    }
}

/// A unique connection name as the bus gives it: ":" and elements of letters, digits, "_" and "-".
bool is_unique_name(std::string_view name)
{
    if (name.size() < 2 || name.size() > 255 || name[0] != ':') return false;
    for (char c : name.substr(1))
        if (!name_char(c) && c != '-' && c != '.') return false;
    return true;
}

} // namespace

std::optional<server_instance> server_instance_of(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 5 || arguments[0] != "-Embedding" || arguments[1] != "-Instance" ||
        arguments[3] != "-Client")
        return std::nullopt;
    const std::string prefix = std::string(automation_bus_name) + ".";
    const std::string& name = arguments[2];
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        !is_well_known_name(name))
        return std::nullopt;
    if (!is_unique_name(arguments[4])) return std::nullopt;
    return server_instance{name, arguments[4]};
}

std::vector<std::string> server_instance_arguments(const server_instance& instance)
{
    return {"-Embedding", "-Instance", instance.bus_name, "-Client", instance.client};
}

std::string server_instance_name(std::int64_t process_id, std::int32_t n)
{
    // Process 4711 with n = 2 gives "zento_98.zentoole.p4711_2". The "p" is needed because
    // is_well_known_name refuses an element that starts with a digit.
    return std::string(automation_bus_name) + ".p" + std::to_string(process_id) + "_" + std::to_string(n);
}

} // namespace application
