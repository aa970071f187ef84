// The three customer formats.
#include <algorithm>
#include <cctype>
#include <string>

#include "framework/instruments/instrument_messages.h"
#include "framework/instruments/instrument_record_impl.h"
#include "framework/instruments/text_format_readers.h"
#include "framework/instruments/text_lines_impl.h"
#include "framework/spectrum/text_reading_impl.h"

namespace framework::instruments {

namespace {

// Indices 0 to 14 are the header, so reading starts at index 15, the sixteenth line.
constexpr std::size_t customer_1_header_lines = 15;

// Only the line is folded to upper case, so the marker must be given in capitals: "File 12"
// matches "FILE", but no line containing letters there could match "file". The cast to unsigned
// char keeps toupper defined for bytes above 127.
bool starts_with_upper(std::string_view line, std::string_view marker)
{
    if (line.size() < marker.size()) return false;
    for (std::size_t i = 0; i < marker.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != marker[i]) return false;
    return true;
}

import_status unexpected_structure(import_ui& ui)
{
    ui.message(instrument_messages::unexpected_structure);
    return import_status::refused;
}

// The blank- or tab-separated words of a line.
std::vector<std::string_view> words_of(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && static_cast<unsigned char>(line[at]) <= 32)
            ++at;
        const std::size_t start = at;
        while (at < line.size() && static_cast<unsigned char>(line[at]) > 32)
            ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

} // namespace

import_status read_special_1(file_bytes bytes, spectrum_record& record, import_ui& ui)
{
    // An unreadable file gives no lines here, so it ends in take_points with the message about too
    // few points.
    const auto lines = detail::file_lines(bytes);
    std::vector<xy_pair> pairs;
    // A comma anywhere takes precedence over a blank: "1,5 2" splits into "1" and "5 2", and the
    // second part does not convert, so the line gives no point.
    for (std::size_t i = customer_1_header_lines; i < lines.size(); ++i)
        if (const auto pair = detail::separated_pair(lines[i], ", \t")) pairs.push_back(*pair);
    return detail::take_points(std::move(pairs), 2, std::nullopt, record, ui);
}

import_status read_special_2(file_bytes bytes, spectrum_record& record, import_ui& ui)
{
    if (!bytes) return unexpected_structure(ui);
    framework::detail::token_reader in(framework::detail::as_text(*bytes));
    // The matching line is consumed too, so the next read starts on the line after it. The search
    // runs forward only, which makes the order of the two markers in the file binding.
    auto skip_to = [&in](std::string_view marker) {
        while (!in.at_end())
            if (starts_with_upper(in.read_line(), marker)) return true;
        return false;
    };
    if (!skip_to("FILE")) return unexpected_structure(ui);
    const auto a = in.read_float();
    const auto b = in.read_float();
    // The third number is read only to move on to the count behind it.
    in.read_real();
    const auto n = in.read_integer();
    in.skip_line();
    if (in.failed() || !a || !b || !n) {
        ui.message(instrument_messages::bad_counts);
        return import_status::refused;
    }
    if (!skip_to("INTENSITY")) return unexpected_structure(ui);
    // n values, one a line: the file must hold n lines after the marker before anything is sized.
    std::vector<std::string_view> value_lines;
    // A negative count is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned limit.
    while (!in.at_end() && value_lines.size() < static_cast<std::size_t>(std::max(*n, 0)))
        value_lines.push_back(in.read_line());
    // The grid is sized only after this test, so a count larger than the file can back never
    // reaches set_range.
    if (*n < 2 || value_lines.size() < static_cast<std::size_t>(*n) || *a == *b) {
        ui.message(instrument_messages::bad_counts);
        return import_status::refused;
    }
    // The values go into a copy that replaces the record at the end.
    spectrum_record result = record;
    set_range(result, *n, spectral_units::nanometre, *a, *b);
    for (std::size_t i = 0; i < value_lines.size(); ++i) {
        const auto words = words_of(value_lines[i]);
        // Only the first word of a line counts. A blank or unconvertible line stores 0 instead of
        // being skipped, so the later values keep their index and with it their x.
        result.grid.y_values[i] = words.empty() ? 0.0f : detail::number(words.front()).value_or(0.0f);
    }
    record = std::move(result);
    return import_status::read;
}

import_status read_special_3(file_bytes bytes, spectrum_record& record, import_ui& ui)
{
    const auto lines = detail::file_lines(bytes);
    std::optional<std::size_t> marker;
    // The first match ends the search, and unlike the markers of read_special_2 this one is
    // case-sensitive.
    for (std::size_t i = 0; i < lines.size() && !marker; ++i)
        if (lines[i].starts_with("Lambda")) marker = i;
    if (!marker) return unexpected_structure(ui);
    // With the marker at index 20, reading starts at index 22. If the marker is the last line, the
    // loop does not run and take_points refuses the file.
    const std::size_t first = *marker + 2; // the line after the marker is skipped
    std::vector<xy_pair> pairs;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const auto words = words_of(lines[i]);
        // The sixth word is read below, so shorter lines are passed over without a report; words
        // beyond the sixth are ignored.
        if (words.size() < 6) continue;
        const auto x = detail::number(words[0]);
        const auto y = detail::number(words[5]);
        if (x && y) pairs.push_back({*x, *y});
    }
    return detail::take_points(std::move(pairs), 2, std::nullopt, record, ui);
}

} // namespace framework::instruments
