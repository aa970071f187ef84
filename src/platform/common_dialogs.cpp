/*
 * Runs the common dialogs on the GUI thread through the current host, and parses the file dialogs'
 * filter strings. The file, colour and print dialogs hand the host a copy of themselves and take
 * it over on OK, so a cancel leaves the caller's object as it was. The input functions send a
 * request and let the host fill a separate result, which reaches the caller's variable only after
 * success.
 */
#include <filesystem>

#include "platform/color_dialog.h"
#include "platform/file_dialogs.h"
#include "platform/gui_call_impl.h"
#include "platform/host.h"
#include "platform/input_dialogs.h"
#include "platform/print_dialogs.h"

namespace platform {

// Splits at each bar and pairs the parts as name and patterns: "Text|*.txt;*.log|All|*" gives Text
// with two patterns and All with one. A last name without patterns is dropped; an empty text gives
// no filters.
std::vector<file_filter> parse_file_filter(std::string_view text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (!text.empty()) {
        const std::size_t bar = text.find('|', start);
        parts.emplace_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::vector<file_filter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        file_filter f{parts[i], {}};
        std::string_view patterns = parts[i + 1];
        std::size_t p = 0;
        // After a final semicolon p equals the size, where substr is still valid and gives an
        // empty pattern, which is skipped.
        while (p <= patterns.size()) {
            const std::size_t semi = patterns.find(';', p);
            const std::string_view one =
                patterns.substr(p, semi == std::string_view::npos ? std::string_view::npos : semi - p);
            if (!one.empty()) f.patterns.emplace_back(one);
            if (semi == std::string_view::npos) break;
            p = semi + 1;
        }
        filters.push_back(std::move(f));
    }
    return filters;
}

// Strips one leading star, then one dot: "*.txt" and ".txt" both become "txt". If a wildcard is
// left, as in "*.*", the result is empty and with_extension adds nothing.
std::string file_dialog::clean_default_ext() const
{
    std::string_view e = default_ext;
    if (e.starts_with("*")) e.remove_prefix(1);
    if (e.starts_with(".")) e.remove_prefix(1);
    if (e.find_first_of("*?") != std::string_view::npos) return {};
    return std::string(e);
}

namespace {
// "report" with "txt" becomes "report.txt"; a name with its own extension or a final slash stays
// unchanged.
std::string with_extension(const std::string& name, const std::string& ext)
{
    if (ext.empty() || name.empty()) return name;
    const std::filesystem::path p(name);
    if (p.has_extension() || name.back() == '/') return name;
    return name + "." + ext;
}
} // namespace

bool file_dialog::execute()
{
    file_dialog copy = *this;
    const bool ok = detail::on_gui_thread([&] { return current_host().run_file_dialog(copy); });
    if (!ok) return false;
    const std::string ext = clean_default_ext();
    copy.file_name = with_extension(copy.file_name, ext);
    // Completes files when the host gave just the name. That name has been through with_extension
    // already, so the loop below leaves it unchanged.
    if (copy.files.empty() && !copy.file_name.empty()) copy.files.push_back(copy.file_name);
    for (auto& f : copy.files)
        f = with_extension(f, ext);
    if (!copy.files.empty() && copy.file_name.empty()) copy.file_name = copy.files.front();
    // Dialogs edit a copy; the choice is taken over only when the user confirmed.
    *this = std::move(copy);
    return true;
}

bool color_dialog::execute()
{
    color_dialog copy = *this;
    if (!detail::on_gui_thread([&] { return current_host().run_color_dialog(copy); })) return false;
    *this = std::move(copy);
    return true;
}

bool print_dialog::execute()
{
    print_dialog copy = *this;
    if (!detail::on_gui_thread([&] { return current_host().run_print_dialog(copy); })) return false;
    *this = copy;
    return true;
}

bool printer_setup_dialog::execute()
{
    return detail::on_gui_thread([&] { return current_host().run_printer_setup(*this); });
}

// A cancel returns default_text, which the caller cannot tell from an OK without edits.
std::string input_box(std::string_view caption, std::string_view prompt, std::string_view default_text)
{
    std::string value(default_text);
    input_query(caption, prompt, value);
    return value;
}

bool input_query(std::string_view caption, std::string_view prompt, std::string& value)
{
    const input_request request{std::string(caption), std::string(prompt), value};
    std::string result = value;
    if (!detail::on_gui_thread([&] { return current_host().input_query(request, result); })) return false;
    value = std::move(result);
    return true;
}

bool choose_item(std::string_view caption, std::string_view prompt, const std::vector<std::string>& items,
                 int& index)
{
    if (items.empty()) return false;
    // An index outside the list, such as -1, presets the first item, which exists because an empty
    // list has already returned.
    const int start = index >= 0 && static_cast<std::size_t>(index) < items.size() ? index : 0;
    const choice_request request{std::string(caption), std::string(prompt), items, start};
    int result = start;
    if (!detail::on_gui_thread([&] { return current_host().choose_item(request, result); })) return false;
    // A host answer outside the list is no choice.
    if (result < 0 || static_cast<std::size_t>(result) >= items.size()) return false;
    index = result;
    return true;
}

bool select_directory(std::string_view caption, std::string_view root, std::string& directory)
{
    const directory_request request{std::string(caption), std::string(root), directory};
    std::string result = directory;
    if (!detail::on_gui_thread([&] { return current_host().select_directory(request, result); }))
        return false;
    directory = std::move(result);
    return true;
}

} // namespace platform
