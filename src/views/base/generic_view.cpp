/*
 * Holds an element's rectangle as int32 view units and converts only at the edges: records carry
 * the raw numbers, the grid shows and takes percent text, and mouse pixels are divided by the page
 * scales. load_config and store_config have to mirror each other read for write, and derived
 * elements call them before handling their own fields. Results that could leave int32 are formed
 * in a wider type and then rejected, for grid entries, or saturated, for mouse drags.
 */
#include "views/base/generic_view.h"

#include <cmath>
#include <limits>
#include <optional>

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/stream_strings.h"
#include "platform/locale_info.h"
#include "platform/strict_number.h"

namespace views {

generic_view::generic_view(std::string type_name) : type_name_(framework::stored_type_name(type_name)) {}

void generic_view::load_config(platform::config_stream& stream)
{
    name = framework::read_long_string(stream);
    // The record puts top before left, while the grid columns run left, top; swapping these reads
    // would exchange the two in existing files.
    top = stream.read_int32();
    left = stream.read_int32();
    width = stream.read_int32();
    height = stream.read_int32();
    // An older record has no colour, so nothing is read, the present colour stays and the stream
    // is left at the next field.
    if (framework::version_at_least(framework::read_version, 2.27L))
        color = static_cast<std::uint32_t>(stream.read_int32());
}

void generic_view::store_config(platform::config_stream& stream)
{
    framework::write_long_string(name, stream);
    stream.write_int32(top);
    stream.write_int32(left);
    stream.write_int32(width);
    stream.write_int32(height);
    if (framework::version_at_least(framework::write_version, 2.27L))
        stream.write_int32(static_cast<std::int32_t>(color));
}

std::optional<std::int32_t> percent_entry_to_units(const std::string& text)
{
    const std::optional<double> number = platform::parse_double(text);
    // The entry itself must fit, not only its nearest float (21474837 would pass as 21474836).
    if (!number || !std::isfinite(*number * 100.0) ||
        *number * 100.0 > std::numeric_limits<std::int32_t>::max() ||
        *number * 100.0 < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    // "12.34" becomes a float slightly above 12.34, times 100 about 1234.00002, and rounds to
    // 1234.
    const float stored = static_cast<float>(*number);
    const double units = round_half_even(static_cast<double>(stored) * 100.0);
    // Narrowing to float can move the value, so the range is tested again; casting a double
    // outside int32 would be undefined.
    if (!std::isfinite(units) || units > std::numeric_limits<std::int32_t>::max() ||
        units < std::numeric_limits<std::int32_t>::min())
        return std::nullopt;
    return static_cast<std::int32_t>(units);
}

std::string units_to_percent_text(std::int32_t units)
{
    return platform::general_float_text(units / 100.0, ".");
}

bool generic_view::set_cell_text(int column, const std::string& text)
{
    if (column == 1) {
        name = text;
        return true;
    }
    if (column < 2 || column > 5) return false;
    const std::optional<std::int32_t> units = percent_entry_to_units(text);
    if (!units) return false;
    // The order here is the column order from 2 on: "20" in column 4 picks index 2 and sets width
    // to 2000. A refused text has already returned, so the old value stays.
    std::int32_t* fields[] = {&left, &top, &width, &height};
    *fields[column - 2] = *units;
    return true;
}

std::string generic_view::cell_name(int column)
{
    switch (column) {
    case 1:
        return name;
    case 2:
        return units_to_percent_text(left);
    case 3:
        return units_to_percent_text(top);
    case 4:
        return units_to_percent_text(width);
    case 5:
        return units_to_percent_text(height);
    case 7:
        return type_name_;
    default:
        return {};
    }
}

bool generic_view::hit_test(int x, int y, const view_scales& scales) const
{
    if (!scales.usable()) return false;
    const double u = x / static_cast<double>(scales.x);
    const double v = y / static_cast<double>(scales.y);
    // The far edges are summed in double because left + width could overflow int32. With left
    // 1000, width 2000 and a scale of 0.08, pixel 160 is about unit 2000 and hits.
    const double right = static_cast<double>(left) + width;
    const double bottom = static_cast<double>(top) + height;
    return left < u && u < right && top < v && v < bottom;
}

void generic_view::shift_object(int x0, int y0, int x1, int y1, const view_scales& scales)
{
    if (!scales.usable()) return;
    // Only the distance of the drag counts: 20 pixels at a scale of 0.08 move the element by 250
    // units, wherever it was grabbed.
    const std::int64_t dx = to_view_units(static_cast<double>(x1) - x0, scales.x);
    const std::int64_t dy = to_view_units(static_cast<double>(y1) - y0, scales.y);
    left = saturate_units(left + dx);
    top = saturate_units(top + dy);
}

void generic_view::size_object(int, int y0, int y1)
{
    // The factor applies to the present size, so successive calls multiply: a drag from 100 to 150
    // gives 1.5 and turns 2000 into 3000. The difference is taken in 64 bits so that it cannot
    // overflow.
    float f = static_cast<float>((static_cast<std::int64_t>(y1) - y0 + 100) * 0.01);
    if (f < 0.1f) f = 0.01f;
    const auto scaled = [f](std::int32_t v) {
        const double r = round_half_even(static_cast<double>(v) * static_cast<double>(f));
        if (!(r < 2147483647.0)) return std::numeric_limits<std::int32_t>::max();
        if (!(r > -2147483648.0)) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(r);
    };
    width = scaled(width);
    height = scaled(height);
}

platform::rect generic_view::pixel_bounds(const view_scales& scales) const
{
    return pixel_rect(left, top, width, height, scales);
}

} // namespace views
