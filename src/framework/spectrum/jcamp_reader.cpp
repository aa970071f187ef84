#include "framework/spectrum/jcamp_reader.h"

#include <optional>
#include <string_view>
#include <vector>

#include "framework/spectrum/spectrum_messages.h"
#include "framework/spectrum/text_reading_impl.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace framework {

namespace {

constexpr std::size_t line_limit = 255;

// Removes characters of code 32 or below at both ends.
std::string_view trim(std::string_view t)
{
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32)
        t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32)
        t.remove_suffix(1);
    return t;
}

// A header number: blanks around it and a "$$" comment after it are allowed; anything else is 0.
std::string_view number_text(std::string_view value)
{
    const std::size_t comment = value.find("$$");
    if (comment != std::string_view::npos) value = value.substr(0, comment);
    return trim(value);
}

std::optional<double> header_real(std::string_view value)
{
    return platform::parse_double(number_text(value));
}

std::optional<float> header_float(std::string_view value)
{
    const auto v = header_real(value);
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<std::int64_t> header_integer(std::string_view value)
{
    return platform::parse_int(number_text(value));
}

// A header label as read: absent, or present with its value when that converts.
template <typename T> struct header_value
{
    bool present = false;
    std::optional<T> value;
    void set(std::optional<T> v)
    {
        present = true;
        value = v;
    }
};

// The separator of the "4.24" data lines: the earliest of the first "+" and the first "-" that neither
// stand first (the sign of the first number) nor follow an exponent letter, the first tab and the
// first blank; npos when there is none.
std::size_t separator_424(std::string_view t)
{
    std::size_t best = std::string_view::npos;
    for (std::size_t p = 1; p < t.size() && p < best; ++p) {
        const char c = t[p];
        if (c == '\t' || c == ' ')
            best = p;
        else if ((c == '+' || c == '-') && t[p - 1] != 'E' && t[p - 1] != 'e')
            best = p;
    }
    return best;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a data line holds a character of the compressed forms: SQZ digits (@, A-I, a-i), DIF digits
// (%, J-R, j-r) or DUP counts (S-Z, s). An E or e between a digit (or point) and a sign or digit is
// the exponent of a plain number; read as SQZ it would need further SQZ digits elsewhere in the data,
// which this check finds. A "$$" comment is not data.
bool compressed(std::string_view line)
{
    line = line.substr(0, line.find("$$"));
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == 'E' || c == 'e') {
            const bool after_number = i > 0 && (is_digit(line[i - 1]) || line[i - 1] == '.');
            const bool before_exponent =
                i + 1 < line.size() && (is_digit(line[i + 1]) || line[i + 1] == '+' || line[i + 1] == '-');
            if (after_number && before_exponent) continue;
            return true;
        }
        if (c == '@' || c == '%' || c == 's' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'r')) return true;
    }
    return false;
}

struct ordinate_sink
{
    std::vector<float>& values;
    long double factor;
    std::size_t count = 0;
    bool any_converted = false;

    bool full() const { return count >= values.size(); }
    // Stores a number at the next place; a text that does not convert (or leaves the float range when
    // scaled) stores 0, so that no value of the spectrum before the import stays among the new ones.
    void put(std::string_view text)
    {
        if (!full()) {
            const auto number = platform::parse_double(text);
            const long double scaled = number ? *number * factor : 0.0L;
            values[count] = number && platform::fits_float32(scaled) ? static_cast<float>(scaled) : 0.0f;
            any_converted = any_converted || number.has_value();
        }
        ++count;
    }
};

void read_line_424(std::string_view line, ordinate_sink& sink)
{
    std::string_view t = trim(line);
    if (t.empty()) {
        sink.put({});
        return;
    }
    std::size_t sep = separator_424(t);
    if (sep != std::string_view::npos) t = trim(t.substr(sep)); // the abscissa
    do {
        sep = separator_424(t);
        sink.put(t.substr(0, sep));
        if (sep != std::string_view::npos) t = trim(t.substr(sep));
    } while (sep != std::string_view::npos);
}

// The other dialect: the abscissa up to the first blank is dropped; the ordinates after it are
// separated by blanks, tabs or commas (the plain AFFN form, "X Y Y Y") or by the sign that begins the
// next number (the packed form, "X +Y+Y-Y"). A sign behind an exponent letter belongs to its number;
// "$$" starts a comment.
void read_line_plus(std::string_view line, ordinate_sink& sink)
{
    std::string_view t = line.substr(0, line_limit);
    t = trim(t.substr(0, t.find("$$"))); // a comment is no ordinate
    const std::size_t blank = t.find_first_of(" \t");
    if (blank == std::string_view::npos) return; // all abscissa
    t = t.substr(blank + 1);
    const auto is_gap = [](char c) { return c == ' ' || c == '\t' || c == ','; };
    std::size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && is_gap(t[i]))
            ++i;
        if (i >= t.size()) break;
        std::size_t end = i + 1;
        while (end < t.size() && !is_gap(t[end]) &&
               !((t[end] == '+' || t[end] == '-') && t[end - 1] != 'E' && t[end - 1] != 'e'))
            ++end;
        sink.put(t.substr(i, end - i));
        i = end;
    }
}

} // namespace

import_status read_jcamp(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                         import_ui& ui)
{
    if (!bytes) {
        ui.message(spectrum_messages::input_failed);
        return import_status::refused;
    }
    const std::string_view text = detail::as_text(*bytes);
    const auto lines = detail::split_lines(text);

    spectrum_record result = record;
    header_value<double> y_factor; // missing: the neutral factor 1
    header_value<float> first_x, last_x;
    header_value<std::int64_t> npoints;
    std::string version;
    std::size_t line_index = 0;
    bool data_follows = false;
    while (line_index < lines.size() && !data_follows) {
        const std::string_view line = lines[line_index++].substr(0, line_limit);
        const std::string_view key = line.substr(0, 8);
        if (key == "##XYDATA") {
            data_follows = true;
            break;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view value = line.substr(equals + 1);
        if (key == "##XFACTO") {
            // read for completeness; the abscissae of the data lines are not used
        } else if (key == "##YFACTO") {
            y_factor.set(header_real(value));
        } else if (key == "##FIRSTX") {
            first_x.set(header_float(value));
        } else if (key == "##LASTX=") {
            last_x.set(header_float(value));
        } else if (key == "##NPOINT") {
            npoints.set(header_integer(value));
        } else if (key == "##JCAMP-") {
            // "$$" starts a comment here as in every value: "4.24 $$ converted" is the 4.24 dialect.
            version = std::string(number_text(value));
        } else if (key == "##XUNITS") {
            result.x_axis_text = platform::cp1252_to_utf8(value);
        } else if (key == "##YUNITS") {
            result.y_axis_text = platform::cp1252_to_utf8(value);
        }
    }

    // Each ordinate takes at least one byte of what follows the header.
    if (npoints.value) {
        const std::size_t consumed = line_index < lines.size()
                                         ? static_cast<std::size_t>(lines[line_index].data() - text.data())
                                         : text.size();
        const std::size_t data_bytes = text.size() - consumed;
        if (*npoints.value < 2 || static_cast<std::uint64_t>(*npoints.value) > data_bytes) {
            ui.message(spectrum_messages::count_incorrect);
            return import_status::refused;
        }
    }
    if (!data_follows) {
        ui.message(spectrum_messages::no_values_read);
        return import_status::refused;
    }
    // The grid comes from the header alone: without one of its labels, or with one that is no number,
    // the spectrum would keep a range or a count of the one before.
    struct needed
    {
        const char* label;
        bool present, converts;
    };
    const needed labels[] = {
        {"##FIRSTX=", first_x.present, first_x.value.has_value()},
        {"##LASTX=", last_x.present, last_x.value.has_value()},
        {"##NPOINTS=", npoints.present, npoints.value.has_value()},
        {"##YFACTOR=", true, !y_factor.present || y_factor.value.has_value()},
    };
    for (const needed& n : labels) {
        if (n.converts) continue;
        ui.message(n.present ? spectrum_messages::jcamp_label_no_number(n.label)
                             : spectrum_messages::jcamp_label_missing(n.label));
        return import_status::refused;
    }
    result.grid.xmin = *first_x.value;
    result.grid.xmax = *last_x.value;
    result.grid.change_no_points(static_cast<std::int32_t>(*npoints.value));

    // A grid without extent has no spacing: every lookup on it would divide by zero.
    if (result.grid.xmin == result.grid.xmax) {
        ui.message(spectrum_messages::equal_x_limits);
        return import_status::refused;
    }

    // With no ordinate that converts the file would leave zeros on a new grid: it is refused.
    const bool dialect_424 = version == "4.24";
    ordinate_sink sink{result.grid.y_values, y_factor.value.value_or(1.0)};
    // Storing stops at the count; the line that reaches it is the last one read.
    while (!sink.full() && line_index < lines.size()) {
        const std::string_view line = lines[line_index++];
        // Label lines (##END= after a short block) are no data of either form.
        if (!line.starts_with("##") && compressed(line)) {
            ui.message(spectrum_messages::jcamp_compressed);
            return import_status::refused;
        }
        if (dialect_424)
            read_line_424(line, sink);
        else if (!line.starts_with("##"))
            read_line_plus(line, sink);
    }
    // A file that ends early gives 0 for the points not read (a "4.24" file reads as empty lines there,
    // each an ordinate 0).
    for (std::size_t i = sink.count; i < result.grid.y_values.size(); ++i)
        result.grid.y_values[i] = 0;
    const bool any_converted = sink.any_converted;
    if (!any_converted) {
        ui.message(spectrum_messages::no_values_read);
        return import_status::refused;
    }
    result.grid.make_ascending();
    record = std::move(result);
    return import_status::read;
}

} // namespace framework
