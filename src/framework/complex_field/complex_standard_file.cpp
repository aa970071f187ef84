#include "framework/complex_field/complex_standard_file.h"

#include <vector>

#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_number_columns_impl.h"
#include "framework/complex_field/complex_triples.h"
#include "framework/spectrum/text_reading_impl.h"
#include "framework/text/user_messages.h"
#include "platform/config_stream.h"
#include "platform/desktop.h"
#include "platform/input_dialogs.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace framework {

namespace {

namespace msg = complex_field_messages;
constexpr std::string_view line_end = "\r\n";

// The column question for files of more than two value columns: asked until the answer is a column of
// the file; Cancel asks again.
std::int32_t ask_column(std::int32_t columns, std::string_view part, std::int32_t in_force)
{
    std::string prompt =
        std::to_string(columns) + " columns in the file. Read " + std::string(part) + " part from column ";
    if (prompt.size() > 90) prompt.resize(90);
    for (;;) {
        std::string answer = std::to_string(in_force);
        if (!platform::input_query(msg::column_caption, prompt, answer)) continue;
        const auto value = platform::parse_int(platform::trim_blanks(answer));
        if (value && *value >= 1 && *value <= columns) return static_cast<std::int32_t>(*value);
    }
}

struct value_columns
{
    std::int32_t count = 2;
    std::int32_t re = 1;
    std::int32_t im = 2;
};

// Reads the value columns of one row into re and im, each as it is read. A chosen value must fit a
// 32-bit float; the others are read as numbers and dropped. Values missing at the end of the text
// are 0. Returns false when a token failed.
bool read_values(detail::token_reader& in, const value_columns& columns, float& re, float& im)
{
    if (columns.count == 2) {
        re = in.read_float().value_or(0.0f);
        if (in.failed()) return false;
        im = in.read_float().value_or(0.0f);
        return !in.failed();
    }
    for (std::int32_t column = 1; column <= columns.count; ++column) {
        if (in.at_end()) {
            // Nothing left: the remaining numbers of the row, and of every later row, read as 0.
            if (column <= columns.re) re = 0;
            if (column <= columns.im) im = 0;
            break;
        }
        if (column == columns.re || column == columns.im) {
            const float v = in.read_float().value_or(0.0f);
            if (in.failed()) return false;
            if (column == columns.re) re = v;
            if (column == columns.im) im = v;
        } else {
            in.read_real();
            if (in.failed()) return false;
        }
    }
    return true;
}

} // namespace

void read_complex_standard(std::optional<std::span<const std::uint8_t>> bytes, complex_field_data& data,
                           std::string& comment, std::string_view caption)
{
    auto input_failed = [&] {
        message_box(msg::input_failed);
        comment = std::string(msg::bad_data_comment);
    };
    if (!bytes) {
        input_failed();
        return;
    }
    detail::token_reader in(detail::as_text(*bytes));
    const float xmin_f = in.read_float().value_or(0.0f);
    in.skip_line();
    const float xmax_f = in.read_float().value_or(0.0f);
    in.skip_line();
    const std::int32_t n = in.read_integer().value_or(0);
    const std::int32_t c = in.read_integer().value_or(0);
    in.skip_line();
    const std::string file_comment = platform::cp1252_to_utf8(in.read_line());
    if (in.failed()) {
        input_failed();
        return;
    }
    // Every value takes at least one character and a separator: a count that the rest of the file
    // cannot hold is as wrong as one below 2.
    if (n < 2 || c < 2 || static_cast<std::size_t>(n) > (in.remaining() + 1) / 2) {
        message_box(msg::incorrect_file, caption);
        return;
    }
    value_columns columns{c, 1, 2};
    if (c > 2) {
        columns.re = ask_column(c, "real", 1);
        columns.im = ask_column(c, "imaginary", 2);
    }

    if (xmin_f != xmax_f) {
        data.xmin = xmin_f;
        data.xmax = xmax_f;
        comment = file_comment;
        data.change_no_points(n);
        auto re = data.re_values();
        auto im = data.im_values();
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            if (!read_values(in, columns, re[i], im[i])) break;
            in.skip_line();
        }
    } else {
        comment = file_comment;
        std::vector<complex_triple> triples;
        triples.reserve(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            complex_triple t;
            t.x = in.read_float().value_or(0.0f);
            if (in.failed() || !read_values(in, columns, t.re, t.im)) break;
            triples.push_back(t);
            in.skip_line();
        }
        // After a read error the triples read before it are resampled: what was read stays.
        if (!resample_triples(std::move(triples), n, data) && !in.failed())
            message_box(msg::not_enough_points);
    }
    if (in.failed()) input_failed();
}

void import_complex_standard(const std::string& path, complex_field_data& data, std::string& comment,
                             std::string_view caption)
{
    platform::hourglass busy;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = platform::config_stream::from_file(path).bytes();
    } catch (const platform::stream_error&) {
        bytes.reset();
    }
    if (bytes)
        read_complex_standard(std::span<const std::uint8_t>(*bytes), data, comment, caption);
    else
        read_complex_standard(std::nullopt, data, comment, caption);
}

std::string complex_standard_text(const complex_field_data& data, std::string_view comment)
{
    const std::int32_t n = data.no_points();
    std::string out = "0.0";
    out += line_end;
    out += "0.0";
    out += line_end;
    out += std::to_string(n) + " 2";
    out += line_end;
    out += platform::utf8_to_cp1252(comment);
    out += line_end;
    if (n == 1) complex_field_detail::throw_fault("Floating point division by zero");
    const auto& f = data.formats;
    const auto re = data.re_values();
    const auto im = data.im_values();
    for (std::int32_t i = 0; i < n; ++i) {
        const long double x = (static_cast<long double>(data.xmax) - data.xmin) * i / (n - 1) + data.xmin;
        out += complex_field_detail::default_real_text(x);
        out += ' ';
        out += complex_field_detail::column_text(re[static_cast<std::size_t>(i)], f.re_column_size,
                                                 f.re_column_decimals);
        out += ' ';
        out += complex_field_detail::column_text(im[static_cast<std::size_t>(i)], f.im_column_size,
                                                 f.im_column_decimals);
        out += ' ';
        out += line_end;
    }
    return out;
}

void write_complex_standard(const std::string& path, const complex_field_data& data, std::string_view comment)
{
    platform::hourglass busy;
    const std::string text = complex_standard_text(data, comment);
    platform::write_file_atomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace framework
