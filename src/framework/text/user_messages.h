// The plain message box of the object windows and the date-and-time text of reports.
#pragma once
#include <string>
#include <string_view>

namespace framework {

/// A modal box with an OK button, shown through the platform host (from a worker thread it is
/// carried out on the GUI thread). Body and title are each cut to 80 characters.
void message_box(std::string_view body, std::string_view title = "");

/// The current date in the user's short date format, two blanks, the current time in the user's long
/// time format.
std::string date_time_text();

} // namespace framework
