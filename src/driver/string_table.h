#pragma once
// The library's string table: the text of each driver status.

namespace vexdrv::detail {

/// The text of a status, or null when the table has none.
const char* status_text(int status);

}  // namespace vexdrv::detail
