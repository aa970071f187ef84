/*
 * Converts between text tables of x, real and imaginary part and the points of a complex field.
 * Reading cuts the bytes into lines, parses each line into a triple and hands the triples to
 * resample_triples, the one step that changes the field, so a table rejected earlier leaves the
 * data as they were. Faults in the text go to message boxes, while an unusable point count throws.
 * Writing builds the whole text in memory first and only then replaces the file.
 */
#include "framework/complex_field/complex_table_file.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "framework/complex_field/complex_field_messages.h"
#include "framework/complex_field/complex_number_columns_impl.h"
#include "framework/complex_field/complex_triples.h"
#include "framework/spectrum/text_reading_impl.h"
#include "framework/text/user_messages.h"
#include "platform/config_stream.h"
#include "platform/desktop.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace framework {

namespace {

namespace msg = complex_field_messages;
constexpr std::size_t table_line_limit = 255;

// Blanks and control characters at both ends go.
std::string_view trimmed(std::string_view t)
{
    // Without the cast, bytes from 128 up are negative where char is signed and would be trimmed
    // as if they were blanks.
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32)
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32)
        t.remove_suffix(1);
    return t;
}

// The kind of character decides before its position: "400 1.5,0" gives 7, the comma, although a
// blank stands at 3.
std::size_t separator(std::string_view t)
{
    for (const char c : {',', '\t', ' '}) {
        const std::size_t p = t.find(c);
        if (p != std::string_view::npos) return p;
    }
    return std::string_view::npos;
}

// A number of the table, stored as a 32-bit float; a text that is no number (or beyond the float
// range) shows the conversion message and gives nothing.
std::optional<float> table_number(std::string_view text)
{
    const auto value = platform::parse_double(text);
    // The range test has to precede the cast, because converting a double outside the float range
    // is undefined.
    if (value && platform::fits_float32(*value)) return static_cast<float>(*value);
    message_box("Error converting the string " + platform::cp1252_to_utf8(text) +
                " to a floating point number!");
    return std::nullopt;
}

// One line: the triple when it has an x; its parts are 0 where they are missing or do not convert.
std::optional<complex_triple> parse_line(std::string_view line)
{
    const std::size_t first = separator(line);
    if (first == std::string_view::npos) {
        message_box(msg::no_x_separator);
        return std::nullopt;
    }
    const auto x = table_number(line.substr(0, first));
    complex_triple t;
    // Trimming again lets a run of blanks act as one separator: "1   2 3" leaves "2 3". Untrimmed,
    // the rest would start with a blank and the real part would be an empty text.
    const std::string_view rest = trimmed(line.substr(first + 1));
    const std::size_t second = separator(rest);
    if (second == std::string_view::npos) {
        // Both parts stay 0 here, even when one number follows x: "5 1.2" becomes (5, 0, 0).
        message_box(msg::no_im_separator);
    } else {
        t.re = table_number(rest.substr(0, second)).value_or(0.0f);
        t.im = table_number(trimmed(rest.substr(second + 1))).value_or(0.0f);
    }
    // A bad x is acted on only now, so the faults in the line's other parts have been shown too.
    if (!x) return std::nullopt;
    t.x = *x;
    return t;
}

} // namespace

void read_complex_table(std::span<const std::uint8_t> bytes, std::int32_t n, complex_field_data& data)
{
    if (n < 0 || n == 1) throw std::invalid_argument("a complex field needs at least 2 points");
    std::vector<std::string_view> lines;
    for (const std::string_view line : detail::split_lines(detail::as_text(bytes))) {
        // The cut comes before the trimming, so leading blanks use up part of the 255 characters.
        const std::string_view t = trimmed(line.substr(0, table_line_limit));
        if (!t.empty()) lines.push_back(t);
    }
    if (lines.size() <= 2) {
        message_box(msg::not_enough_points);
        return;
    }
    std::vector<complex_triple> triples;
    triples.reserve(lines.size());
    for (const std::string_view line : lines)
        if (const auto t = parse_line(line)) triples.push_back(*t);
    // Lines are counted, not triples: a heading that does not convert plus 100 good points gives a
    // grid of 101 points.
    const std::int32_t count = n >= 2 ? n : static_cast<std::int32_t>(lines.size());
    if (!resample_triples(std::move(triples), count, data)) message_box(msg::not_enough_points);
}

void import_complex_table(const std::string& path, std::int32_t n, complex_field_data& data)
{
    platform::hourglass busy;
    const auto stream = platform::config_stream::from_file(path);
    read_complex_table(stream.bytes(), n, data);
}

std::string complex_table_text(const complex_field_data& data)
{
    const auto& f = data.formats;
    std::string out;
    for (std::int32_t i = 0; i < data.no_points(); ++i) {
        out += complex_field_detail::column_text(data.xval(i), f.x_column_size, f.x_column_decimals);
        out += ' ';
        out += complex_field_detail::column_text(data.real_val(i), f.re_column_size, f.re_column_decimals);
        out += ' ';
        out += complex_field_detail::column_text(data.imag_val(i), f.im_column_size, f.im_column_decimals);
        out += " \r\n";
    }
    return out;
}

void write_complex_table(const std::string& path, const complex_field_data& data)
{
    platform::hourglass busy;
    // The span below only points into this string, so it must live until the write is done.
    const std::string text = complex_table_text(data);
    platform::write_file_atomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace framework
