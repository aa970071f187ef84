/*
 * Keeps one master parameter's record and its grid edits. store and load must handle the fields in
 * the same order, with the colour last because streams up to version 2.25 end before it. set_cell
 * changes a field after its text has passed the checks, so a refused edit leaves the old value.
 */
#include "application/fitting/masters/master_parameter.h"

#include "application/fitting/fit_texts.h"
#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "platform/float32.h"
#include "platform/strict_number.h"

namespace application {

namespace {
constexpr std::size_t name_field = 31;
constexpr long double colour_version = 2.25L;
} // namespace

master_parameter::master_parameter()
{
    value = 0.0f;
    name = "Noname";
    digits = 2;
}

void master_parameter::store(platform::config_stream& stream)
{
    stream.write_float32(value);
    framework::write_short_string(stream, name, name_field);
    stream.write_int32(digits);
    if (framework::version_above(framework::write_version, colour_version))
        stream.write_int32(static_cast<std::int32_t>(color));
}

void master_parameter::load(platform::config_stream& stream)
{
    value = stream.read_float32();
    name = first_characters(framework::read_short_string(stream, name_field), framework::fit_parameter_name_length);
    digits = stream.read_int32();
    // Set first so that a record without a colour turns grey even if the object had another one.
    color = master_parameter_grey;
    if (framework::version_above(framework::read_version, colour_version))
        color = static_cast<std::uint32_t>(stream.read_int32());
}

bool master_parameter::set_cell(std::int32_t column, const std::string& text)
{
    const auto trimmed = platform::trim_blanks(text);
    switch (column) {
    case 1: {
        const auto v = platform::parse_double(trimmed);
        // Refuses numbers beyond the float range, such as 1e300, before the narrowing cast.
        if (!v || !platform::fits_float32(*v)) return false;
        value = static_cast<float>(*v);
        return true;
    }
    case 2:
        // Takes the untrimmed text, so blanks around a name are kept.
        name = first_characters(text, framework::fit_parameter_name_length);
        return true;
    case 3: {
        const auto n = platform::parse_int(trimmed);
        // The range test precedes the cast: 3000000000 is refused instead of wrapping.
        if (!n || *n < INT32_MIN || *n > INT32_MAX) return false;
        digits = static_cast<std::int32_t>(*n);
        return true;
    }
    default:
        return false;
    }
}

} // namespace application
