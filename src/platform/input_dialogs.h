// Small standard dialogs: a text input and the choice of a folder. All run through the host on the GUI
// thread, also when called from a worker thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Asks for a text; returns the text on OK and `default_text` on Cancel.
std::string input_box(std::string_view caption, std::string_view prompt, std::string_view default_text);
/// Asks for a text starting from `value`; true on OK (value then holds the text), false on Cancel
/// (value unchanged).
bool input_query(std::string_view caption, std::string_view prompt, std::string& value);
/// Asks for one of `items`, starting with item `index` selected; true on OK (index then holds the
/// choice, 0-based), false on Cancel (index unchanged). An empty list gives false without a dialog.
bool choose_item(std::string_view caption, std::string_view prompt, const std::vector<std::string>& items,
                 int& index);
/// Asks for a folder, starting at `directory`, below `root` when given; true on OK (directory then holds
/// the choice).
bool select_directory(std::string_view caption, std::string_view root, std::string& directory);

} // namespace platform
