// The readers of files of x, Psi, Delta rows: the standard format, xy and mm302.
#include <algorithm>
#include <limits>
#include <string>

#include "layers/ellipsometry_files/ellipsometry_messages.h"
#include "layers/ellipsometry_files/ellipsometry_readers.h"
#include "layers/ellipsometry_files/ellipsometry_resampling.h"
#include "layers/ellipsometry_files/text_cursor_impl.h"
#include "platform/strict_number.h"

namespace layers {

namespace {

namespace messages = ellipsometry_messages;

// Every number takes a character and a separator (the last one may end the file): `rows` of
// `per_row` numbers beyond that cannot be in the file. Also keeps the row count within int32.
bool file_holds(std::int64_t rows, std::int64_t per_row, std::size_t remaining)
{
    const std::uint64_t numbers = (static_cast<std::uint64_t>(remaining) + 1) / 2;
    return rows >= 1 && per_row >= 1 && static_cast<std::uint64_t>(per_row) <= numbers &&
           static_cast<std::uint64_t>(rows) <= numbers / static_cast<std::uint64_t>(per_row) &&
           rows <= std::numeric_limits<std::int32_t>::max();
}

// Asked until the answer is a column of the file; Cancel gives the default, which is one.
std::int32_t ask_column(framework::import_ui& ui, std::int64_t columns, const char* part, const char* default_answer)
{
    const std::string prompt = std::to_string(columns) + " columns in the file. Read " + part + " part from column ";
    for (;;) {
        const auto value = platform::parse_int(
            platform::trim_blanks(ui.ask(messages::standard_caption, prompt, default_answer)));
        if (value && *value >= 1 && *value <= columns) return static_cast<std::int32_t>(*value);
    }
}

// Rows of x (when `with_x`) and `columns` values, the Psi and Delta values at their 1-based columns,
// the rest of each line skipped. nullopt at the first number that cannot be read.
std::optional<std::vector<ellipsometry_row>> read_rows(detail::text_cursor& in, std::int64_t count, bool with_x,
                                                        std::int64_t columns, std::int64_t psi_column,
                                                        std::int64_t delta_column)
{
    std::vector<ellipsometry_row> rows(static_cast<std::size_t>(count));
    for (ellipsometry_row& row : rows) {
        if (with_x) row.x = in.read_float().value_or(0.0f);
        for (std::int64_t c = 1; c <= columns && !in.failed(); ++c) {
            const float v = in.read_float().value_or(0.0f);
            if (c == psi_column) row.psi = v;
            if (c == delta_column) row.delta = v;
        }
        if (in.failed()) return std::nullopt;
        in.skip_line();
    }
    return rows;
}

void input_failed(framework::import_ui& ui)
{
    ui.message(messages::input_failed);
}

/// Puts the rows onto the measured grid when their x have an extent; else says so and changes nothing.
void resampled(std::vector<ellipsometry_row> rows, ellipsometry_record& record, framework::import_ui& ui)
{
    const auto [low, high] = std::minmax_element(rows.begin(), rows.end(),
                                                 [](const auto& a, const auto& b) { return a.x < b.x; });
    if (rows.empty() || !(low->x < high->x)) {
        ui.message(messages::no_extent);
        return;
    }
    ellipsometry_resampling(std::move(rows), record);
}

} // namespace

void read_ellipsometry_standard(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui)
{
    record.changed = true;
    if (!bytes) return input_failed(ui);
    detail::text_cursor in(detail::as_text(*bytes));
    const auto first = in.read_float();
    in.skip_line();
    const auto last = in.read_float();
    in.skip_line();
    const auto n = in.read_integer();
    const auto c = in.read_integer();
    in.skip_line();
    in.skip_line(); // the comment
    if (in.failed()) return input_failed(ui);
    const bool equidistant = *first != *last;
    if (*n < 2 || *c < 2 || *c == std::numeric_limits<std::int64_t>::max() ||
        !file_holds(*n, *c + (equidistant ? 0 : 1), in.remaining())) {
        ui.message(messages::incorrect_file);
        return;
    }
    std::int64_t psi_column = 1;
    std::int64_t delta_column = 2;
    if (*c >= 3) {
        psi_column = ask_column(ui, *c, "real", "1");
        delta_column = ask_column(ui, *c, "imaginary", "2");
    }
    auto rows = read_rows(in, *n, !equidistant, *c, psi_column, delta_column);
    if (!rows) return input_failed(ui);
    if (!equidistant) return resampled(std::move(*rows), record, ui);
    record.exp_min = *first;
    record.exp_max = *last;
    record.change_no_exp_points(static_cast<std::int32_t>(*n));
    for (std::size_t i = 0; i < rows->size(); ++i) {
        record.psi_exp[i] = (*rows)[i].psi;
        record.delta_exp[i] = (*rows)[i].delta;
    }
}

void read_ellipsometry_xy(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui)
{
    record.changed = true;
    if (!bytes) return input_failed(ui);
    const std::string_view text = detail::as_text(*bytes);
    auto lines = detail::text_lines(text);
    while (!lines.empty() && platform::trim_blanks(lines.back()).empty())
        lines.pop_back();
    if (lines.size() < 2) {
        ui.message(messages::incorrect_file);
        return;
    }
    detail::text_cursor in(text);
    auto rows = read_rows(in, static_cast<std::int64_t>(lines.size()), true, 2, 1, 2);
    if (!rows) return input_failed(ui);
    resampled(std::move(*rows), record, ui);
}

void read_ellipsometry_mm302(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui)
{
    constexpr std::size_t header_lines = 6;
    record.changed = true;
    if (!bytes) return input_failed(ui);
    const std::string_view text = detail::as_text(*bytes);
    const std::size_t lines = detail::text_lines(text).size();
    // The lines after the first, less the header: the file's last line is never read as a row.
    if (lines < 1 || lines - 1 <= header_lines) {
        ui.message(messages::incorrect_file);
        return;
    }
    detail::text_cursor in(text);
    for (std::size_t i = 0; i < header_lines; ++i)
        in.skip_line();
    auto rows = read_rows(in, static_cast<std::int64_t>(lines - 1 - header_lines), true, 2, 1, 2);
    if (!rows) return input_failed(ui);
    resampled(std::move(*rows), record, ui);
}

} // namespace layers
