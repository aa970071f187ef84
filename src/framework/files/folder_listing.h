// The files of one folder, as the file list box of the database scans shows them.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace framework::detail {

/// The names (without folder) of the regular files in `folder`, sorted without regard to case; nothing
/// when the folder cannot be read.
std::optional<std::vector<std::string>> list_folder_files(const std::string& folder);

} // namespace framework::detail
