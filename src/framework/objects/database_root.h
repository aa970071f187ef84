// The root folder of the material database, held here for the material list and the layer stacks; the
// main window sets it when a configuration is loaded or a folder is chosen.
#pragma once
#include <string>

namespace framework {

/// The root folder; empty means no database.
const std::string& database_root();
void set_database_root(std::string root);

} // namespace framework
