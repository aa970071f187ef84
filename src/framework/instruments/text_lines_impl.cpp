/*
 * Provides the steps from a file's bytes to a filled grid that the text readers combine. A reader
 * splits the file into lines, finds its first data line by a marker or a fixed count, turns lines
 * into pairs and ends with take_points, which decides between success and refusal. Lines lacking
 * their fields can be gathered in a bad_line_report, which has to be shown after the last line has
 * been added. The lines are views that own no text, so the file's bytes must outlive them.
 */
#include "framework/instruments/text_lines_impl.h"

#include "framework/instruments/instrument_messages.h"
#include "framework/spectrum/text_reading_impl.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework::instruments::detail {

std::vector<std::string_view> file_lines(file_bytes bytes)
{
    if (!bytes) return {};
    return framework::detail::split_lines(framework::detail::as_text(*bytes));
}

std::string_view short_text(std::string_view line)
{
    return line.substr(0, 255);
}

std::string_view drop_leading_blanks(std::string_view t)
{
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    return t;
}

std::string_view trim_controls(std::string_view t)
{
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32)
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32)
        t.remove_suffix(1);
    return t;
}

std::optional<float> number(std::string_view text)
{
    const auto v = platform::parse_double(platform::trim_blanks(text));
    // The range is tested before the cast, since converting a double outside the range of float is
    // undefined.
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

// The order of the separators decides, not their place in the text: for "1 2,3" with comma before
// blank the result is 3, the comma, although the blank comes first.
std::size_t first_separator(std::string_view t, std::string_view separators)
{
    for (const char c : separators) {
        const std::size_t p = t.find(c);
        if (p != std::string_view::npos) return p;
    }
    return std::string_view::npos;
}

std::optional<xy_pair> separated_pair(std::string_view line, std::string_view separators)
{
    const std::string_view t = drop_leading_blanks(short_text(line));
    const std::size_t sep = first_separator(t, separators);
    if (sep == std::string_view::npos) return std::nullopt;
    const auto x = number(t.substr(0, sep));
    // Everything after the separator must be one number, so a third column makes the line fail.
    const auto y = number(t.substr(sep + 1));
    if (!x || !y) return std::nullopt;
    return xy_pair{*x, *y};
}

std::optional<std::size_t> after_marker(const std::vector<std::string_view>& lines, std::string_view marker)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == marker) return i + 1;
    return std::nullopt;
}

void bad_line_report::add(std::string_view text, std::size_t point)
{
    // The count rises for each line, but text and number are kept from the first one only. The
    // text is copied, so it does not depend on the view passed in.
    if (count_++ == 0) {
        first_ = std::string(text);
        point_ = point;
    }
}

void bad_line_report::show(import_ui& ui) const
{
    if (count_ == 0) return;
    std::string text = std::string(instrument_messages::format_differs) + "\n" +
                       std::string(instrument_messages::problem_string) + first_ + "\n" +
                       std::string(instrument_messages::data_point) + std::to_string(point_);
    // The first line is already quoted in full, so it is not counted again: 4 bad lines give "3
    // further lines".
    if (count_ > 1) text += "\n" + std::to_string(count_ - 1) + std::string(instrument_messages::bad_lines_after);
    ui.message(text);
}

import_status take_points(std::vector<xy_pair> pairs, std::size_t minimum, std::optional<spectral_unit> unit,
                          spectrum_record& record, import_ui& ui)
{
    // The minimum is tested first, so too few points never reach the resampling; a failed
    // resampling gives the same message.
    if (pairs.size() < minimum || !resample_onto_grid(std::move(pairs), record.grid)) {
        ui.message(instrument_messages::not_enough_points);
        return import_status::refused;
    }
    // Set only after the resampling has succeeded; without a given unit the record keeps its own.
    if (unit) record.unit = *unit;
    return import_status::read;
}

} // namespace framework::instruments::detail
