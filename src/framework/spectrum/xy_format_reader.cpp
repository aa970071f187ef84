/*
 * Collects points from text lines and hands them to the resampling that fills the record's grid.
 * The two-column reader silently drops a line that is not wholly a point, while the multi-column
 * reader is more lenient with y and tells the user about rows it cannot split. Both end in the
 * same helper, which refuses the import with a warning when the points do not suffice. An
 * unreadable file takes the same way with no points at all.
 */
#include "framework/spectrum/xy_format_reader.h"

#include <vector>

#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/text_reading_impl.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework {

namespace {

constexpr char no_break_space = '\xA0'; // in the files' 8-bit code page
constexpr std::size_t xy_line_limit = 255;

void drop_leading(std::string_view& t, char c)
{
    while (!t.empty() && t.front() == c)
        t.remove_prefix(1);
}

void drop_trailing(std::string_view& t, char c)
{
    while (!t.empty() && t.back() == c)
        t.remove_suffix(1);
}

std::optional<float> complete_float(std::string_view text)
{
    const auto value = platform::parse_double(text);
    // The range test keeps the cast to float defined; a number too large for a float counts as no
    // number.
    if (!value || !platform::fits_float32(*value)) return std::nullopt;
    return static_cast<float>(*value);
}

// The first separator of a multi-column row: a comma, else a tab, else a blank.
std::size_t column_separator(std::string_view t)
{
    // The kind of separator decides, not its place: in "1 2,3" the comma at index 3 is found,
    // although the blank comes earlier.
    for (const char c : {',', '\t', ' '}) {
        const std::size_t p = t.find(c);
        if (p != std::string_view::npos) return p;
    }
    return std::string_view::npos;
}

import_status resample_or_warn(std::vector<xy_pair> pairs, spectrum_record& record, import_ui& ui)
{
    // The count is tested first, so resampling never sees fewer than 3 points. It can still fail
    // by itself, and both cases give the same message.
    if (pairs.size() < 3 || !resample_onto_grid(std::move(pairs), record.grid)) {
        ui.message(spectrum_messages::not_enough_points);
        return import_status::refused;
    }
    return import_status::read;
}

} // namespace

std::optional<xy_pair> parse_xy_line(std::string_view line)
{
    // The limit applies before blanks are removed, so leading blanks use up part of the 255
    // characters.
    std::string_view t = line.substr(0, xy_line_limit);
    drop_leading(t, ' ');
    drop_leading(t, no_break_space);
    std::size_t sep = std::string_view::npos;
    // Tries one kind of separator over the whole line before the next. "400, 0.5" splits at the
    // comma, leaving " 0.5" to be trimmed; "400\t0,5" also splits at its comma, not at the tab.
    for (const char c : {',', '\t', ' ', no_break_space}) {
        sep = t.find(c);
        if (sep != std::string_view::npos) break;
    }
    if (sep == std::string_view::npos) return std::nullopt;
    // A separator at the very end is allowed: the start then equals the size and substr gives an
    // empty view.
    std::string_view y_text = t.substr(sep + 1);
    drop_leading(y_text, ' ');
    drop_leading(y_text, no_break_space);
    drop_trailing(y_text, ' ');
    drop_trailing(y_text, no_break_space);
    const auto x = complete_float(t.substr(0, sep));
    const auto y = complete_float(y_text);
    if (!x || !y) return std::nullopt;
    return xy_pair{*x, *y};
}

import_status read_xy_format(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                             import_ui& ui)
{
    std::vector<xy_pair> pairs;
    if (bytes) {
        for (const std::string_view line : detail::split_lines(detail::as_text(*bytes)))
            if (const auto pair = parse_xy_line(line)) pairs.push_back(*pair);
    }
    return resample_or_warn(std::move(pairs), record, ui);
}

import_status read_multi_xy_format(std::optional<std::span<const std::uint8_t>> bytes, std::int32_t column,
                                   spectrum_record& record, import_ui& ui)
{
    std::vector<xy_pair> pairs;
    const auto lines = bytes ? detail::split_lines(detail::as_text(*bytes)) : std::vector<std::string_view>{};
    // Each kind of damage is reported once per file: a file of many such rows would otherwise hold the
    // user in a box per row.
    bool told_xy = false, told_columns = false;
    // The flag is passed by reference, so each kind of message keeps its own.
    auto tell = [&ui](bool& told, std::string_view text) {
        if (!told) ui.message(text);
        told = true;
    };
    for (std::string_view row : lines) {
        drop_leading(row, ' ');
        // Blank rows must leave here, or they would be reported as rows without a separator.
        if (row.empty()) continue;
        const std::size_t sep = column_separator(row);
        if (sep == std::string_view::npos) {
            tell(told_xy, spectrum_messages::no_xy_separator);
            continue;
        }
        const auto x = complete_float(row.substr(0, sep));
        if (!x) continue; // a header or comment line
        std::string_view rest = row.substr(sep + 1);
        drop_leading(rest, ' ');
        drop_trailing(rest, ' ');
        // Runs of blanks between columns are not merged: each blank separates.
        for (std::int32_t k = 1; k < column; ++k) {
            const std::size_t next = column_separator(rest);
            if (next == std::string_view::npos) {
                tell(told_columns, spectrum_messages::no_column_separator);
                // The last column found then supplies y, so the row still gives a point.
                break; // the rest stays: further columns cannot be found either
            }
            rest = rest.substr(next + 1);
        }
        // Cuts off the columns after the wanted one; for column 2 above, "2,3" becomes "2".
        const std::size_t end = column_separator(rest);
        if (end != std::string_view::npos) rest = rest.substr(0, end);
        // Unlike x, y need not convert completely: "0.5abc" counts as 0.5, and text without a
        // leading number gives 0 but keeps the point.
        const double y = detail::leading_number(rest);
        pairs.push_back({*x, platform::fits_float32(y) ? static_cast<float>(y) : 0.0f});
    }
    return resample_or_warn(std::move(pairs), record, ui);
}

} // namespace framework
