/*
 * Turns comma-separated text into one spectrum: the title line gives the x values and one chosen
 * data line the y values. read_ultrascan drops blank lines at the end, finds the wavelength
 * columns in the title, settles the data line by the row argument or by asking the user, and pairs
 * its fields with the columns. The sorted pairs go to detail::take_points, whose status is
 * returned; a refusal before that point leaves the record untouched.
 */
#include <algorithm>
#include <string>

#include "framework/instruments/instrument_messages.h"
#include "framework/instruments/text_format_readers.h"
#include "framework/instruments/text_lines_impl.h"
#include "framework/text/spectral_units.h"

namespace framework::instruments {

namespace {

// The fields of a line: the texts between commas, every double quote removed.
std::vector<std::string> fields_of(std::string_view line)
{
    // Starting with one field makes the count commas plus one: an empty line gives one empty
    // field, and "a,,b" gives three. A comma between quotes splits as well.
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else if (c != '"')
            fields.back().push_back(c);
    }
    return fields;
}

struct wavelength_columns
{
    std::vector<float> x; ///< in column order
    std::size_t first = 0;
};

// "Sample,Temp,450 nm,500 nm" gives first = 2 and x = {450, 500}. Only the first index is kept, so
// read_ultrascan relies on the wavelength columns standing side by side.
wavelength_columns columns_of(std::string_view title)
{
    wavelength_columns w;
    const auto fields = fields_of(title);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t nm = fields[i].find(" nm");
        if (nm == std::string::npos) continue;
        if (const auto x = detail::number(std::string_view(fields[i]).substr(0, nm))) {
            if (w.x.empty()) w.first = i;
            w.x.push_back(*x);
        }
    }
    return w;
}

std::string entry_of(std::string_view line)
{
    const auto fields = fields_of(line);
    std::string entry;
    // There are always four parts, so a short line "A,B" still gets three separators.
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) entry += " | ";
        if (i < fields.size()) entry += fields[i];
    }
    return entry;
}

} // namespace

import_status read_ultrascan(file_bytes bytes, std::int32_t row, spectrum_record& record, import_ui& ui)
{
    auto lines = detail::file_lines(bytes);
    // Empty lines at the end of the file are no samples.
    while (!lines.empty() && detail::trim_controls(lines.back()).empty())
        lines.pop_back();
    const wavelength_columns columns = lines.empty() ? wavelength_columns{} : columns_of(lines.front());
    const std::size_t samples = lines.empty() ? 0 : lines.size() - 1;
    if (columns.x.empty() || samples == 0) {
        ui.message(instrument_messages::not_enough_points);
        return import_status::refused;
    }

    std::size_t chosen = 0; // 1-based data line
    // A row of 1 or more is taken without asking; 0 or a negative row lets the user choose.
    if (row >= 1) {
        if (static_cast<std::size_t>(row) > samples) {
            ui.message(instrument_messages::no_such_row);
            return import_status::refused;
        }
        chosen = static_cast<std::size_t>(row);
    } else {
        std::vector<std::string> entries;
        entries.reserve(samples);
        for (std::size_t i = 1; i < lines.size(); ++i)
            entries.push_back(entry_of(lines[i]));
        const auto pick = ui.choose(instrument_messages::ultrascan_caption, instrument_messages::ultrascan_prompt,
                                    entries);
        // Ending the choice without a pick refuses without a message.
        if (!pick || *pick >= samples) return import_status::refused;
        chosen = *pick + 1;
    }

    // The values stand in the wavelength columns; fields beyond them are no values.
    const auto fields = fields_of(lines[chosen]);
    std::vector<xy_pair> pairs;
    // A data line shorter than the title ends the pairs early, while a field that is no number
    // counts as 0 and keeps its wavelength.
    for (std::size_t k = 0; k < columns.x.size() && columns.first + k < fields.size(); ++k)
        pairs.push_back({columns.x[k], detail::number(fields[columns.first + k]).value_or(0.0f)});
    // Sorted by wavelength as they stand: the stable sort keeps the column order of equal wavelengths.
    std::stable_sort(pairs.begin(), pairs.end(), [](const xy_pair& a, const xy_pair& b) { return a.x < b.x; });
    return detail::take_points(std::move(pairs), 3, spectral_units::nanometre, record, ui);
}

} // namespace framework::instruments
