/*
 * Reads the points that follow the "#DATA" line and passes them to take_points, which needs at
 * least 3 and leaves the unit alone. An unreadable file and one without the marker are refused
 * earlier, each with its own message.
 */
#include "framework/instruments/text_format_readers.h"
#include "framework/instruments/instrument_messages.h"
#include "framework/instruments/text_lines_impl.h"

namespace framework::instruments {

import_status read_pe_ascii(file_bytes bytes, spectrum_record& record, import_ui& ui)
{
    if (!bytes) {
        ui.message(instrument_messages::unreadable_file);
        return import_status::refused;
    }
    const auto lines = detail::file_lines(bytes);
    std::optional<std::size_t> first = detail::after_marker(lines, "#DATA");
    if (!first) {
        ui.message(instrument_messages::pe_ascii_no_data);
        return import_status::refused;
    }
    std::vector<xy_pair> pairs;
    // Lines that give no pair are skipped without a report.
    for (std::size_t i = *first; i < lines.size(); ++i)
        if (const auto pair = detail::separated_pair(lines[i], ",\t ")) pairs.push_back(*pair);
    return detail::take_points(std::move(pairs), 3, std::nullopt, record, ui);
}

} // namespace framework::instruments
