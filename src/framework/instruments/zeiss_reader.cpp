/*
 * Reads a spectrum from a text header followed directly by binary values. read_header walks the
 * header line by line and notes where the binary part begins. read_zeiss then checks that the
 * announced count fits into the remaining bytes and reads either x and y blocks, which are
 * resampled, or y values alone between the header's limits. The work is done on a copy that
 * replaces the caller's record only after the last check.
 */
#include "framework/instruments/zeiss_reader.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "framework/instruments/instrument_bytes_impl.h"
#include "framework/instruments/instrument_messages.h"
#include "framework/spectrum/resampling.h"
#include "framework/spectrum/text_reading_impl.h"
#include "platform/float32.h"
#include "platform/strict_number.h"
#include "platform/text_codec.h"

namespace framework::instruments {

namespace {

// Only this many characters of a header line are looked at; the next line still starts after the
// real line end.
constexpr std::size_t line_limit = 255;
constexpr std::size_t skipped_between = 10; // bytes between the x and the y values

struct zeiss_header
{
    std::int64_t typ = 0;
    // Optional, so that a missing or unreadable entry is told apart from a real 0.
    std::optional<float> first_x, last_x;
    std::optional<std::int64_t> npoint;
    std::optional<std::string> x_units, y_units;
    // Has a meaning only when data_line is set.
    std::size_t data_start = 0; ///< the byte after the data line's end
    bool data_line = false;
};

// Later equals signs stay in the value: "XUNITS=a=b" gives "a=b". A line without one gives an
// empty text, which the number parsers are then handed.
std::string_view after_first_equals(std::string_view line)
{
    const std::size_t e = line.find('=');
    return e == std::string_view::npos ? std::string_view{} : line.substr(e + 1);
}

// The range is checked before the cast, because converting a double outside the float range is
// undefined. Such a value counts as missing.
std::optional<float> header_float(std::string_view text)
{
    const auto v = platform::parse_double(platform::trim_blanks(text));
    if (!v || !platform::fits_float32(*v)) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<std::int64_t> header_integer(std::string_view text)
{
    return platform::parse_int(platform::trim_blanks(text));
}

// When a key is repeated the last line wins, even if its value is unreadable and so clears the
// earlier one. A text that ends before the data line returns with data_line false.
zeiss_header read_header(std::string_view text)
{
    zeiss_header h;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view line = text.substr(at, next - at);
        // The line feed goes first and then the carriage return, so both "\n" and "\r\n" endings
        // leave a bare line.
        if (line.ends_with('\n')) line.remove_suffix(1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = line.substr(0, line_limit);
        at = next;
        // Six characters are compared, so "LASTX=" already holds its equals sign, while "FIRSTX",
        // "NPOINT" and the unit keys need after_first_equals to find theirs.
        const std::string_view key = line.substr(0, 6);
        if (key == "XYDATA" || key == "XDATA=") {
            // The values begin right after this line, wherever its end lies.
            h.data_line = end != std::string_view::npos;
            h.data_start = next;
            return h;
        }
        if (line.starts_with("TYP=")) {
            h.typ = header_integer(line.substr(4)).value_or(0);
        } else if (key == "FIRSTX") {
            h.first_x = header_float(after_first_equals(line));
        } else if (key == "LASTX=") {
            h.last_x = header_float(line.substr(6));
        } else if (key == "NPOINT") {
            h.npoint = header_integer(after_first_equals(line));
        } else if (key == "XUNITS") {
            h.x_units = platform::cp1252_to_utf8(after_first_equals(line));
        } else if (key == "YUNITS") {
            h.y_units = platform::cp1252_to_utf8(after_first_equals(line));
        }
    }
    return h;
}

bool finite_values(const std::vector<float>& v)
{
    for (const float x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

std::vector<float> floats_at(const detail::checked_bytes& b, std::size_t at, std::size_t n)
{
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = b.f32(at + 4 * i);
    return v;
}

} // namespace

import_status read_zeiss(std::optional<std::span<const std::uint8_t>> bytes, spectrum_record& record,
                         import_ui& ui)
{
    if (!bytes) {
        ui.message(instrument_messages::unreadable_file);
        return import_status::refused;
    }
    const zeiss_header h = read_header(framework::detail::as_text(*bytes));
    // Stands before the general checks, so a count of 1 or less stays silent even when FIRSTX or
    // LASTX is missing. Past both checks the count is at least 2, so the cast to unsigned below
    // cannot wrap.
    if (h.npoint && *h.npoint <= 1 && h.data_line) return import_status::refused; // nothing to read
    auto refuse = [&ui] {
        ui.message(instrument_messages::zeiss_refused);
        return import_status::refused;
    };
    if (!h.data_line || !h.npoint || !h.first_x || !h.last_x) return refuse();

    const detail::checked_bytes b(*bytes);
    const bool with_x = h.typ == 4;
    const std::size_t available = b.size() - h.data_start;
    // For 100 points the values take 400 bytes, or 8 * 100 + 10 = 810 with x values. The check
    // below divides first, so 8 * n is formed only for a count already bounded by the file size
    // and cannot overflow.
    const std::uint64_t n = static_cast<std::uint64_t>(*h.npoint);
    // Each value takes 4 bytes: a count the file cannot hold is refused before anything is allocated.
    if (n > available / (with_x ? 8 : 4) || (with_x && 8 * n + skipped_between > available)) return refuse();

    // The copy keeps what the file does not give, such as the unit, or an axis text whose header
    // line is missing.
    spectrum_record result = record;
    if (h.x_units) result.x_axis_text = *h.x_units;
    if (h.y_units) result.y_axis_text = *h.y_units;
    if (with_x) {
        const std::vector<float> x = floats_at(b, h.data_start, n);
        // With 100 points the y block starts 4 * 100 + 10 = 410 bytes after data_start.
        const std::vector<float> y = floats_at(b, h.data_start + 4 * n + skipped_between, n);
        if (!finite_values(x) || !finite_values(y)) return refuse();
        std::vector<xy_pair> pairs(n);
        for (std::size_t i = 0; i < n; ++i)
            pairs[i] = {x[i], y[i]};
        if (!resample_onto_grid(std::move(pairs), result.grid)) return refuse(); // all x equal
    } else {
        // Equal limits would give a grid of no width.
        if (*h.first_x == *h.last_x) return refuse();
        std::vector<float> y = floats_at(b, h.data_start, n);
        if (!finite_values(y)) return refuse();
        result.grid.xmin = *h.first_x;
        result.grid.xmax = *h.last_x;
        result.grid.y_values = std::move(y);
        // FIRSTX may be the larger limit, as in 800 to 400, so the limits and the values are all
        // put in place before they are brought into ascending order together.
        result.grid.make_ascending();
    }
    record = std::move(result);
    return import_status::read;
}

} // namespace framework::instruments
