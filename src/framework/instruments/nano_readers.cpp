// The NanoSpec DAT and NanoCalc readers.
#include "framework/instruments/text_format_readers.h"
#include "framework/instruments/text_lines_impl.h"
#include "framework/text/spectral_units.h"

namespace framework::instruments {

// The fields are cut off one blank at a time. For "1 400.0 0 0.52" the first cut leaves "400.0 0
// 0.52", x is "400.0", and after field 3 the rest "0.52" is y. Two blanks in a row enclose an
// empty field.
import_status read_nanospec(file_bytes bytes, spectrum_record& record, import_ui& ui)
{
    const auto lines = detail::file_lines(bytes);
    std::vector<xy_pair> pairs;
    detail::bad_line_report bad;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::string_view t = detail::drop_leading_blanks(detail::short_text(lines[i]));
        // The trimmed text serves only this test; the fields are cut from t itself.
        if (detail::trim_controls(t).empty()) continue; // an empty line holds no point
        // Counted from the first line after the header, starting at 0, with empty lines included.
        const std::size_t point = i - 2;
        // Field 1 and its blank, then x up to the next blank.
        const std::size_t first_blank = t.find(' ');
        t = first_blank == std::string_view::npos ? std::string_view{} : t.substr(first_blank + 1);
        const std::size_t x_end = t.find(' ');
        if (x_end == std::string_view::npos) {
            // Field 1 is already removed, so the report shows the text behind it.
            bad.add(t, point);
            continue;
        }
        const auto x = detail::number(t.substr(0, x_end));
        // Then field 3 and one blank; the rest is y.
        std::string_view rest = t.substr(x_end + 1);
        const std::size_t third_end = rest.find(' ');
        // Without a blank after field 3 there is no y field, and y is converted from an empty
        // text.
        rest = third_end == std::string_view::npos ? std::string_view{} : rest.substr(third_end + 1);
        const auto y = detail::number(rest);
        if (x && y) pairs.push_back({*x, *y});
    }
    bad.show(ui);
    return detail::take_points(std::move(pairs), 3, spectral_units::nanometre, record, ui);
}

import_status read_nanocalc(file_bytes bytes, spectrum_record& record, import_ui& ui)
{
    const auto lines = detail::file_lines(bytes);
    std::vector<xy_pair> pairs;
    detail::bad_line_report bad;
    // Without a line that is exactly "[data]" the start lies at the end, so no line is read and
    // take_points refuses the file.
    const std::size_t first = detail::after_marker(lines, "[data]").value_or(lines.size());
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string_view t = detail::trim_controls(lines[i]);
        if (t.empty()) continue;
        const std::size_t comma = t.find(',');
        if (comma == std::string_view::npos) {
            // The number is the distance from the first data line, so empty lines count here as
            // well.
            bad.add(t, i - first);
            continue;
        }
        const auto x = detail::number(t.substr(0, comma));
        const auto y = detail::number(detail::trim_controls(t.substr(comma + 1)));
        // A line that has its comma but a part that does not convert is dropped without being
        // reported.
        if (x && y) pairs.push_back({*x, *y});
    }
    // The report comes before the points are judged, so a refused file can show both messages.
    bad.show(ui);
    return detail::take_points(std::move(pairs), 3, spectral_units::nanometre, record, ui);
}

} // namespace framework::instruments
