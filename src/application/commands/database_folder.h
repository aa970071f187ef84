// The root folder of the material database: its structure test, the "Database" command's choice and
// the default beside the program.
#pragma once
#include <string>

namespace application {

/// The subfolders "materials", "coatings" and "substrates" of `folder` exist (tested in this order);
/// the first missing one is reported.
bool check_database_structure(const std::string& folder);
/// The same test on the database root, without a message.
bool database_structure_ok();
/// An empty root becomes the folder "database" beside the program; a root without the structure
/// becomes empty.
void settle_database_path();
/// The "Database" command's folder choice: a folder with the structure becomes the root (true: the
/// lists must re-read their database views); one without it empties the root. Cancel changes nothing.
bool choose_database_folder();

} // namespace application
