/*
 * Thin wrappers over the platform's file calls. The views are copied into a std::string first, and
 * an empty path is how temp_file_name reports failure to its caller.
 */
#include "framework/text/program_files.h"

#include "platform/dialogs.h"
#include "platform/files.h"

namespace framework {

std::string temp_file_name()
{
    if (auto name = platform::make_temp_file("zen", ".tmp")) return *name;
    platform::message_box("Warning - creation of temporary file failed");
    return {};
}

std::string program_file_path(std::string_view name)
{
    return platform::program_folder() + std::string(name);
}

bool file_exists(std::string_view name)
{
    return platform::file_exists(std::string(name));
}

} // namespace framework
