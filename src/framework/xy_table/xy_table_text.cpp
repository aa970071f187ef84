/*
 * Turns text files into table pairs and table pairs into text. On import the file's bytes are
 * split into lines, each line is parsed by itself, and the table is touched once enough pairs are
 * known. On export the whole text is built in memory from the table and its column formats and
 * then written in one call. The standard format is the x-y text with a four-line head in front.
 */
#include "framework/xy_table/xy_table_text.h"

#include <algorithm>
#include <span>

#include "framework/text/number_text.h"
#include "platform/config_stream.h"
#include "platform/dialogs.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace framework {
namespace {

std::optional<float> number_of(std::string_view text)
{
    const auto v = platform::parse_double(text);
    // The range is checked before the cast, since converting a double beyond the float range is
    // undefined.
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

/// A column of the text exports; widths beyond a byte and runaway decimal counts (from a damaged
/// configuration) are held to 255.
std::string column(float v, std::int32_t size, std::int32_t decimals)
{
    // Without the clamp the cast to a byte would wrap, turning a width of 300 into 44. Decimals
    // are bounded from above alone, because negative values select scientific notation.
    return real_to_string(v, static_cast<std::uint8_t>(std::clamp(size, 0, 255)), std::min(decimals, 255));
}

void write_text(const std::string& file_name, const std::string& text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    platform::write_file_atomically(file_name, std::span<const std::uint8_t>(p, text.size()));
}

} // namespace

std::optional<std::pair<float, float>> parse_xy_table_line(std::string_view line)
{
    std::string s(line);
    std::replace(s.begin(), s.end(), '\t', ' ');
    s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
    std::size_t sep = s.find(',');
    // A comma takes precedence over a blank, so "1, 2" splits at the comma. In "1   2" the first
    // blank separates, and the trim below removes the other two from the y text.
    if (sep == std::string::npos) sep = s.find(' ');
    if (sep == std::string::npos) return std::nullopt;
    const auto x = number_of(std::string_view(s).substr(0, sep));
    const auto y = number_of(platform::trim_blanks(std::string_view(s).substr(sep + 1)));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

std::vector<std::pair<float, float>> parse_xy_table_text(std::string_view text)
{
    std::vector<std::pair<float, float>> pairs;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Headings, empty lines and other text that gives no pair are skipped without a message.
        if (auto p = parse_xy_table_line(line)) pairs.push_back(*p);
        // The last line may lack an LF. Going on would compute npos + 1, which wraps to 0, remove
        // nothing and loop for ever.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return pairs;
}

bool import_xy(const std::string& file_name, xy_table& table)
{
    const auto stream = platform::config_stream::from_file(file_name);
    const auto& b = stream.bytes();
    const auto pairs =
        parse_xy_table_text(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    if (pairs.size() < 2) {
        platform::message_box("Not enough data points", "error", platform::message_buttons::ok,
                              platform::message_kind::error);
        return false;
    }
    // Sizes both arrays before they are written by index. The pairs keep their file order, so a
    // caller that wants to interpolate has to sort the table afterwards.
    table.change_no_points(static_cast<std::int32_t>(pairs.size()));
    for (std::size_t j = 0; j < pairs.size(); ++j) {
        table.x_values()[j] = pairs[j].first;
        table.y_values()[j] = pairs[j].second;
    }
    return true;
}

std::string xy_table_text(const xy_table& table)
{
    const auto& f = table.formats;
    std::string out;
    for (std::size_t i = 0; i < table.x_values().size(); ++i) {
        out += column(table.x_values()[i], f.x_column_size, f.x_column_decimals);
        out += ' ';
        out += column(table.y_values()[i], f.y_column_size, f.y_column_decimals);
        out += "\r\n";
    }
    return out;
}

std::string xy_table_standard_text(const xy_table& table, std::string_view comment)
{
    // For three pairs the head reads "0.0", "0.0", "3 1" and the comment, each on its own line.
    return "0.0\r\n0.0\r\n" + std::to_string(table.no_points()) + " 1\r\n" +
           platform::utf8_to_cp1252(comment) + "\r\n" + xy_table_text(table);
}

void export_xy(const std::string& file_name, const xy_table& table)
{
    write_text(file_name, xy_table_text(table));
}

void export_standard(const std::string& file_name, const xy_table& table, std::string_view comment)
{
    write_text(file_name, xy_table_standard_text(table, comment));
}

} // namespace framework
