/*
 * Reads one folder without descending into subfolders and returns its regular files in a
 * repeatable order.
 */
#include "framework/files/folder_listing.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/workbook/upper_case.h"

namespace framework::detail {

std::optional<std::vector<std::string>> list_folder_files(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // An empty folder name means the current directory. The error code makes a failed open return
    // nothing instead of throwing.
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) return std::nullopt;
        // A separate error code keeps an entry whose type cannot be read from ending the listing;
        // it is just left out.
        std::error_code type_ec;
        if (it->is_regular_file(type_ec)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Names equal but for case are ordered by their exact spelling, so the result does not
        // depend on the directory's own order.
        const auto ua = upper_case(a), ub = upper_case(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

} // namespace framework::detail
