// Names shared by the .xlsx reader and writer of the spreadsheet.
#pragma once
#include <string_view>

namespace platform::detail {

/// Prefix of the custom document property that keeps the real name of sheet n when the file holds a
/// legal substitute.
inline constexpr const char* sheet_name_property = "zento_sheet_";

/// Whether an escape of the format, "_x" four hex digits "_", starts at `i`. Texts hold control
/// characters as such escapes; a literal underscore that would start one is written as _x005F_.
inline bool escape_at(std::string_view s, std::size_t i)
{
    if (i + 6 >= s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const char ch = s[k];
        if (!(ch >= '0' && ch <= '9') && !(ch >= 'A' && ch <= 'F') && !(ch >= 'a' && ch <= 'f')) return false;
    }
    return true;
}

} // namespace platform::detail
