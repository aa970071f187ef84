// The SOPRA text format: four "name: value" header lines, then one line per point.
#include <limits>
#include <string_view>

#include "layers/ellipsometry_files/ellipsometry_messages.h"
#include "layers/ellipsometry_files/ellipsometry_readers.h"
#include "layers/ellipsometry_files/text_cursor_impl.h"
#include "platform/strict_number.h"

namespace layers {

namespace {

namespace messages = ellipsometry_messages;
constexpr std::size_t header_lines = 4;

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view drop_blanks(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The text up to the next blank; `text` keeps what follows it.
std::string_view take_field(std::string_view& text)
{
    std::size_t end = 0;
    while (end < text.size() && !is_blank(text[end]))
        ++end;
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    return field;
}

// A header value: the line after its first ":", trimmed; nullopt for a line without ":".
std::optional<std::string_view> header_value(std::string_view line)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return platform::trim_blanks(line.substr(colon + 1));
}

std::optional<float> header_float(std::string_view line)
{
    const auto value = header_value(line);
    return value ? detail::float_of(*value) : std::nullopt;
}

// A message shown at most once per file.
struct once
{
    std::string_view text;
    bool shown = false;
    void show(framework::import_ui& ui)
    {
        if (!shown) ui.message(text);
        shown = true;
    }
};

} // namespace

void read_ellipsometry_sopra(file_bytes bytes, ellipsometry_record& record, framework::import_ui& ui)
{
    record.changed = true;
    if (!bytes) {
        ui.message(messages::sopra_failed);
        return;
    }
    const std::string_view text = detail::as_text(*bytes);
    const auto lines = detail::text_lines(text);
    const auto count_text = lines.empty() ? std::nullopt : header_value(lines[0]);
    const auto count = count_text ? platform::parse_int(*count_text) : std::nullopt;
    // Each point has a line of its own: a count beyond the lines after the header is wrong.
    const std::size_t point_lines = lines.size() > header_lines ? lines.size() - header_lines : 0;
    // ... and holds at least a number and a line end: blank lines are no points.
    const std::size_t point_bytes =
        point_lines > 0 ? text.size() - static_cast<std::size_t>(lines[header_lines].data() - text.data()) : 0;
    const std::int64_t announced = count.value_or(0); // no count reads as 0, which is refused
    if (announced < 1 || static_cast<std::uint64_t>(announced) > point_lines ||
        static_cast<std::uint64_t>(announced) > (point_bytes + 1) / 2) {
        ui.message(messages::sopra_count);
        return;
    }
    const std::size_t n = static_cast<std::size_t>(announced);

    float minimum = record.exp_min, maximum = record.exp_max, angle = record.angle;
    const struct
    {
        float* target;
        std::string_view message;
    } header[] = {{&minimum, messages::sopra_minimum},
                  {&maximum, messages::sopra_maximum},
                  {&angle, messages::sopra_angle}};
    for (std::size_t i = 0; i < std::size(header); ++i) {
        if (const auto value = header_float(lines[i + 1]))
            *header[i].target = *value;
        else
            ui.message(header[i].message);
    }
    // A grid between equal limits has no spacing.
    if (minimum == maximum) {
        ui.message(messages::no_extent);
        return;
    }
    record.change_no_exp_points(static_cast<std::int32_t>(n));
    record.exp_min = minimum;
    record.exp_max = maximum;
    record.angle = angle;

    once psi_failed{messages::sopra_psi};
    once delta_failed{messages::sopra_delta};
    for (std::size_t k = 0; k < n; ++k) {
        std::string_view rest = drop_blanks(lines[header_lines + k]);
        take_field(rest); // x: the points are equidistant
        rest = drop_blanks(rest);
        if (const auto psi = detail::float_of(take_field(rest)))
            record.psi_exp[k] = *psi;
        else
            psi_failed.show(ui);
        if (const auto delta = detail::float_of(platform::trim_blanks(rest)))
            record.delta_exp[k] = *delta;
        else
            delta_failed.show(ui);
    }
}

} // namespace layers
