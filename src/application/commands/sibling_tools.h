// The Tools menu: sibling programs started from the program folder.
#pragma once
#include <string_view>

namespace application {

struct sibling_tool
{
    const char* caption; ///< the menu item of the Tools menu
    const char* program; ///< the program beside this one, by its Windows file name
};

inline constexpr sibling_tool sibling_tools[] = {
    {"Morrow Kit", "Morrow_kit.exe"},
    {"Collect", "Gatherer.exe"},
    {"Convert", "Transmuter.exe"},
    {"Swiftnk", "Swiftnk.exe"},
};

/// Starts the tool's program; a missing or unstartable one is reported and nothing starts.
void start_sibling_tool(const sibling_tool& tool);

} // namespace application
