// Names shared by the .xlsx reader and writer of the spreadsheet.
#pragma once

namespace platform::detail {

/// Prefix of the custom document property that keeps the real name of sheet n when the file holds a
/// legal substitute.
inline constexpr const char* sheet_name_property = "zento_sheet_";

} // namespace platform::detail
