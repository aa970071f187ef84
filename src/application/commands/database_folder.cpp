#include "application/commands/database_folder.h"

#include "framework/objects/database_root.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/input_dialogs.h"

namespace application {

namespace {
constexpr const char* subfolders[] = {"materials", "coatings", "substrates"};

const char* first_missing_subfolder(const std::string& folder)
{
    for (const char* sub : subfolders)
        if (!platform::directory_exists(platform::join_path(folder, sub))) return sub;
    return nullptr;
}
} // namespace

bool check_database_structure(const std::string& folder)
{
    const char* missing = first_missing_subfolder(folder);
    if (!missing) return true;
    platform::message_box("Incorrect database structure\n\rSubfolder " +
                          platform::join_path(folder, missing) + " not found.");
    return false;
}

bool database_structure_ok()
{
    return !framework::database_root().empty() && !first_missing_subfolder(framework::database_root());
}

void settle_database_path()
{
    if (framework::database_root().empty())
        framework::set_database_root(platform::join_path(platform::program_folder(), "database"));
    if (!database_structure_ok()) framework::set_database_root({});
}

bool choose_database_folder()
{
    std::string folder = framework::database_root();
    if (!platform::select_directory("Select database directory", "", folder)) return false;
    if (!check_database_structure(folder)) {
        framework::set_database_root({});
        return false;
    }
    framework::set_database_root(folder);
    return true;
}

} // namespace application
