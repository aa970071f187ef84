/*
 * Tests a folder for the subfolders a material database needs and lets the user pick such a
 * folder, handing back one of three outcomes. The caller's path changes only when a folder was
 * really picked.
 */
#include "application/commands/database_folder.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/input_dialogs.h"

namespace application {

bool check_database_structure(const std::string& folder)
{
    for (const char* sub : {"materials", "coatings", "substrates"}) {
        const std::string path = platform::join_path(folder, sub);
        if (platform::directory_exists(path)) continue;
        platform::message_box("Incorrect database structure\n\rSubfolder " + path + " not found.");
        return false;
    }
    return true;
}

database_choice choose_database_folder(std::string& database_path)
{
    // The dialog works on a copy, so cancelling leaves the caller's path as it was.
    std::string folder = database_path;
    if (!platform::select_directory("Select database directory", "", folder))
        return database_choice::cancelled;
    if (!check_database_structure(folder)) {
        database_path.clear();
        return database_choice::refused;
    }
    database_path = folder;
    return database_choice::chosen;
}

} // namespace application
