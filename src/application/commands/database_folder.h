// The "Database" command's choice of the material database's root folder and its structure test.
#pragma once
#include <string>

namespace application {

/// The subfolders "materials", "coatings" and "substrates" of `folder` exist (tested in this order);
/// the first missing one is reported.
bool check_database_structure(const std::string& folder);

enum class database_choice { cancelled, chosen, refused };

/// The folder selection "Select database directory", starting at `database_path`: a folder with the
/// structure becomes `database_path` (chosen); one without it empties `database_path` (refused).
database_choice choose_database_folder(std::string& database_path);

} // namespace application
