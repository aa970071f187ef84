#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "framework/spc/le_bytes_impl.h"
#include "framework/spc/sp_text_header_impl.h"
#include "framework/spc/spc_messages.h"
#include "platform/errors.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace framework::spc::detail {
namespace {

/// Lines of the header: every byte up to a carriage return, after which one more byte (the line
/// feed) is dropped. A line that the file ends inside is no line.
class line_reader
{
  public:
    line_reader(std::span<const std::uint8_t> b, std::size_t pos) : b_(b), pos_(std::min(pos, b.size())) {}

    std::optional<std::string> next()
    {
        const auto begin = b_.begin() + static_cast<std::ptrdiff_t>(pos_);
        const auto cr = std::find(begin, b_.end(), std::uint8_t{'\r'});
        if (cr == b_.end()) return std::nullopt;
        std::string line(begin, cr);
        pos_ = std::min(static_cast<std::size_t>(cr - b_.begin()) + 2, b_.size());
        return line;
    }
    std::size_t position() const { return pos_; }

  private:
    std::span<const std::uint8_t> b_;
    std::size_t pos_;
};

/// The 1-based position of the first character at which `text` stops being a number, as the
/// conversion's error code reports it (leading blanks are allowed before the number).
std::size_t error_position(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool any = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        any = digits() || any;
    }
    if (!any) return i + 1;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return i + 1;
    }
    return i + 1;
}

std::optional<long double> real_of(const std::string& line)
{
    const auto v = platform::parse_double(platform::trim_blanks(line));
    if (!v) return std::nullopt;
    return static_cast<long double>(*v);
}

std::string conversion_message(const char* name)
{
    return std::string("Error converting string ") + name + " to floating point number!";
}

} // namespace

sp_read_outcome read_sp_text_header(std::span<const std::uint8_t> b, const equidistant_values& current)
{
    sp_read_outcome out;
    const auto refuse = [&](const char* message) {
        out.values.reset();
        out.messages.emplace_back(message);
        return out;
    };

    static constexpr std::uint8_t marker[] = {'#', 'G', 'R'};
    const auto found = std::search(b.begin() + 3, b.end(), std::begin(marker), std::end(marker));
    if (found == b.end()) return refuse(messages::no_gr_block);
    line_reader lines(b, static_cast<std::size_t>(found - b.begin()) + 3 + 2);

    std::optional<std::string> g[9];
    for (int k = 1; k <= 8; ++k)
        if (!(g[k] = lines.next())) return refuse(messages::header_incomplete);

    long double factor = 0, offset = 0, step = 0, x_first = 0;
    if (auto v = real_of(*g[4]))
        factor = *v;
    else
        out.messages.push_back(conversion_message("G4") +
                               " Error code:" + std::to_string(error_position(*g[4])));
    if (auto v = real_of(*g[5]))
        offset = *v;
    else
        out.messages.push_back(conversion_message("G5"));
    if (auto v = real_of(*g[6]))
        x_first = *v;
    else
        out.messages.push_back(conversion_message("G6"));
    if (auto v = real_of(*g[7]))
        step = *v;
    else
        out.messages.push_back(conversion_message("G7"));
    const auto count = platform::parse_int(platform::trim_blanks(*g[8]));
    if (!count) out.messages.emplace_back("Error converting string G8 to integer!");

    equidistant_values v = current;
    try {
        // G6 is the x of the first value, the largest x; it is taken whether or not it converted.
        v.xmax = platform::to_float32(x_first);
        if (count) {
            if (*count < 2 || *count > std::numeric_limits<std::int32_t>::max())
                return refuse(messages::bad_point_count);
            v.no_points = static_cast<std::int32_t>(*count);
            v.xmin = platform::to_float32(x_first - (v.no_points - 1) * std::fabs(step));
        }
    } catch (const platform::computation_error&) {
        return refuse(messages::bad_x_range);
    }

    // A grid without extent has no spacing (a step of 0, or G6 on the kept xmin).
    if (v.xmin == v.xmax) return refuse(messages::equal_x_limits);

    std::optional<std::string> last;
    for (int k = 0; k < 4; ++k)
        if (!(last = lines.next())) return refuse(messages::header_incomplete);
    // Without the marker the values are not where the reader looks: a new grid with the old values
    // on it would be a misread.
    if (*last != "#DATA") return refuse(messages::no_data_marker);
    const std::size_t at = lines.position();
    const auto n = static_cast<std::size_t>(std::max(v.no_points, 0));
    if ((b.size() - at) / 4 < n) return refuse(messages::data_incomplete);
    v.y_values.resize(n, 0.0f);
    try {
        // The first value belongs to the largest x: the values fill the grid from its end.
        for (std::size_t i = 0; i < n; ++i)
            v.y_values[n - 1 - i] = platform::to_float32(i32_at(b, at + 4 * i) * factor + offset);
    } catch (const platform::computation_error&) {
        return refuse(messages::bad_values);
    }
    out.values = std::move(v);
    return out;
}

} // namespace framework::spc::detail
