// With an empty page list there is no page to load: "<", ">" and the page choice then do nothing.
#include "application/view_area/presentation_pages.h"

#include <iterator>

#include "platform/config_stream.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/input_dialogs.h"
#include "platform/text_codec.h"

namespace application {

std::optional<std::vector<std::string>> read_presentation_list(const std::string& path)
{
    std::string bytes;
    try {
        bytes = platform::read_file_text(path);
    } catch (const platform::stream_error&) {
        // An unreadable file gives no value, which the caller can tell from a readable file
        // without entries.
        return std::nullopt;
    }
    const std::string text = platform::cp1252_to_utf8(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The text "a", CR, LF, "b" has 4 characters: the first pass ends at 2 and yields "a" once the
    // CR is dropped, the second starts at 3 and yields "b", and start becomes 5, which ends the
    // loop. A final line feed leads to one more pass with an empty line, which is dropped.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

presentation_pages::presentation_pages(controls c, std::string& folder, hooks h)
    : controls_(c), folder_(folder), hooks_(std::move(h))
{
}

bool presentation_pages::shown() const
{
    return controls_.pages && controls_.pages->visible();
}

void presentation_pages::show_presentation()
{
    // The dialog works on a copy, so cancelling keeps the current folder.
    std::string folder = folder_;
    if (!platform::select_directory("Select directory", "", folder)) return;
    folder_ = folder;
    // The controls appear before the list is read and stay visible when reading fails. The toolbar
    // is arranged after this loop so that it can take them into account.
    for (platform::control* c :
         {static_cast<platform::control*>(controls_.previous),
          static_cast<platform::control*>(controls_.pages), static_cast<platform::control*>(controls_.next)})
        if (c) c->show();
    if (hooks_.arrange_toolbar) hooks_.arrange_toolbar();
    if (!controls_.pages) return;
    const std::string list_path = platform::join_path(folder_, presentation_list_file);
    const auto lines = read_presentation_list(list_path);
    // A failed read empties the list as well, so no entries of the former folder remain to be
    // loaded from the new one.
    controls_.pages->set_items(lines ? *lines : std::vector<std::string>{});
    if (!lines) {
        platform::message_box("Cannot open file " + list_path);
        return;
    }
    if (!has_pages()) return;
    controls_.pages->set_item_index(0);
    update_presentation();
}

void presentation_pages::update_presentation()
{
    if (!has_pages()) return;
    const int index = controls_.pages->item_index();
    // A negative index, as with no selection, loads nothing.
    if (index < 0 || index >= static_cast<int>(controls_.pages->items().size())) return;
    const std::string file =
        platform::join_path(folder_, platform::normalize_separators(controls_.pages->items()[index]));
    if (hooks_.load_configuration) hooks_.load_configuration(file);
    if (hooks_.page_loaded) hooks_.page_loaded();
}

void presentation_pages::previous_page()
{
    if (!has_pages()) return;
    const int index = controls_.pages->item_index();
    // Index 0 stays where it is, so the update below loads the first page again.
    if (index > 0) controls_.pages->set_item_index(index - 1);
    update_presentation();
}

void presentation_pages::next_page()
{
    if (!has_pages()) return;
    const int index = controls_.pages->item_index();
    // With 3 pages index 1 becomes 2, while index 2 stays and its page is loaded again. The size
    // is cast to int so that a negative index compares correctly and moves to 0.
    if (index < static_cast<int>(controls_.pages->items().size()) - 1)
        controls_.pages->set_item_index(index + 1);
    update_presentation();
}

void presentation_pages::page_chosen()
{
    // The page list already holds the new index, so it only needs to be loaded.
    update_presentation();
}

} // namespace application
