/*
 * Splits text lines into numbers or into tab-separated items, stored in fixed arrays of the
 * caller. Both return how many entries they filled; entries beyond that count keep their old
 * content. They treat excess differently: surplus numbers are reported and skipped, surplus items
 * throw.
 */
#include "framework/text/number_lines.h"

#include <stdexcept>

#include "platform/dialogs.h"
#include "platform/strict_number.h"

namespace framework {

std::string cut_comment(std::string_view text, bool& something_left)
{
    // Without a "#", find gives npos and substr keeps the whole text.
    std::string kept(text.substr(0, text.find('#')));
    something_left = !kept.empty();
    return kept;
}

std::string comma_to_point(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c == ',') c = '.';
    return out;
}

std::size_t read_numbers(std::string_view line, std::array<double, read_numbers_limit>& numbers)
{
    bool something_left = false;
    const std::string text = cut_comment(line, something_left);
    auto separator = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && separator(text[i]))
            ++i;
        if (i == text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && !separator(text[i]))
            ++i;
        // The comma is replaced token by token, so "1,5 2" gives 1.5 and 2; a comma never
        // separates numbers.
        const auto value =
            platform::parse_double(comma_to_point(std::string_view(text).substr(start, i - start)));
        if (!value || count == numbers.size()) {
            platform::message_box("Not able to read line!");
            // The index already stands behind the token, so the loop goes on with the next one.
            // Each skipped token shows its own box.
            continue;
        }
        numbers[count++] = *value;
    }
    return count;
}

std::size_t split_at_tabs(std::string_view line, std::array<std::string, split_at_tabs_limit>& items)
{
    auto control_or_blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!line.empty() && control_or_blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && control_or_blank(line.back()))
        line.remove_suffix(1);
    std::size_t count = 0;
    while (true) {
        while (!line.empty() && control_or_blank(line.front()))
            line.remove_prefix(1);
        if (line.empty()) break;
        const auto tab = line.find('\t');
        // Tested before storing, so the 52nd item throws while the first 51 are already in the
        // array.
        if (count == items.size()) throw std::out_of_range("Range check error");
        // Blanks before the tab stay in the item: "a \tb" gives "a " and "b".
        items[count++] = std::string(line.substr(0, tab));
        if (tab == std::string_view::npos) break;
        // The tab itself stays in front and is removed by the trimming at the top of the loop,
        // along with any tabs after it: "a\t\tb" gives two items.
        line.remove_prefix(tab);
    }
    return count;
}

} // namespace framework
