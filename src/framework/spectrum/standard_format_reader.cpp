#include "framework/spectrum/standard_format_reader.h"

#include <string>

#include "framework/spectrum/resampling.h"
#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/text_reading_impl.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace framework {

namespace {

// The column question, repeated until the answer is a column of the file. Cancel gives the default,
// which is always valid.
std::int32_t ask_column(import_ui& ui, std::int32_t ncol, bool equidistant)
{
    const std::string count = std::to_string(ncol);
    const std::string prompt =
        "The file has " + count +
        (equidistant ? " data columns. Read from column:" : " data columns. Read from column ");
    const std::string default_answer = equidistant ? count : "1";
    for (;;) {
        const std::string answer = ui.ask("Standard file import", prompt, default_answer);
        const auto value = platform::parse_int(answer);
        if (value && *value >= 1 && *value <= ncol) return static_cast<std::int32_t>(*value);
    }
}

// Skips the c - 1 numbers before the wanted column; each skip consumes text, and the end of the text
// or a failure ends the loop, so a huge column number costs nothing.
void skip_columns(detail::token_reader& in, std::int32_t column)
{
    for (std::int32_t k = 1; k < column && !in.at_end() && !in.failed(); ++k)
        in.skip_token();
}

} // namespace

import_status read_standard_format(std::optional<std::span<const std::uint8_t>> bytes,
                                   std::optional<std::int32_t> column, spectrum_record& record,
                                   import_ui& ui)
{
    record.changed = true;
    auto input_failed = [&] {
        ui.message(spectrum_messages::input_failed);
        record.comment = std::string(spectrum_messages::bad_data_comment);
    };
    if (!bytes) {
        input_failed();
        return import_status::refused;
    }
    detail::token_reader in(detail::as_text(*bytes));
    const float xmin = in.read_float().value_or(0.0f);
    in.skip_line();
    const float xmax = in.read_float().value_or(0.0f);
    in.skip_line();
    const std::int32_t n = in.read_integer().value_or(0);
    const std::int32_t ncol = in.read_integer().value_or(0);
    in.skip_line();
    const std::string comment = platform::cp1252_to_utf8(in.read_line());
    if (in.failed()) {
        // The header did not read: nothing of it is taken.
        input_failed();
        return import_status::refused;
    }
    // Every value takes at least one character and a separator: a count the rest of the file cannot
    // hold is as wrong as one below 2.
    if (n < 2 || static_cast<std::size_t>(n) > (in.remaining() + 1) / 2) {
        ui.message(spectrum_messages::count_incorrect);
        return import_status::refused;
    }

    const bool equidistant = xmin != xmax;
    const std::int32_t c = column ? *column : (ncol > 1 ? ask_column(ui, ncol, equidistant) : 1);
    bool taken = true;
    record.comment = comment;
    if (equidistant) {
        record.grid.xmin = xmin;
        record.grid.xmax = xmax;
        record.grid.change_no_points(n);
        for (std::int32_t i = 0; i < n && !in.failed(); ++i) {
            skip_columns(in, c);
            const auto y = in.read_float();
            if (in.failed()) break;
            record.grid.y_values[static_cast<std::size_t>(i)] = y.value_or(0.0f); // missing at the end: 0
            in.skip_line();
        }
    } else {
        // Only the rows the file holds are points: a row the file does not reach (or one after a read
        // error) would stand at x = 0 and stretch the grid to it. A row cut after its x reads y as 0.
        std::vector<xy_pair> pairs;
        pairs.reserve(static_cast<std::size_t>(n));
        for (std::int32_t row = 0; row < n && !in.failed() && !in.at_end(); ++row) {
            xy_pair pair;
            pair.x = in.read_float().value_or(0.0f);
            skip_columns(in, c);
            pair.y = in.read_float().value_or(0.0f);
            if (in.failed()) break;
            pairs.push_back(pair);
            in.skip_line();
        }
        if (!resample_onto_grid(std::move(pairs), record.grid)) {
            ui.message(spectrum_messages::not_enough_points);
            taken = false;
        }
    }
    if (in.failed()) input_failed();
    return read_if(taken);
}

} // namespace framework
