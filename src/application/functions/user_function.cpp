/*
 * Stores and loads one user function and takes over edits of its grid cells. Both stream methods
 * handle value, text, decimals and, above a certain version, colour in that same order, which has
 * to stay identical in the two.
 */
#include "application/functions/user_function.h"

#include <limits>

#include "framework/objects/stream_version.h"
#include "framework/text/stream_strings.h"
#include "platform/strict_number.h"

namespace application {

namespace {
// The colour field came with this version.
constexpr long double color_version = 2.26L;
} // namespace

void user_function::load(platform::config_stream& stream)
{
    value = stream.read_float32();
    text = framework::read_long_string(stream);
    decimals = stream.read_int32();
    // Older records end after the decimals, so the colour falls back to grey and nothing more is
    // read.
    color = framework::version_above(framework::read_version, color_version) ? stream.read_int32() : 0xC0C0C0;
}

void user_function::store(platform::config_stream& stream)
{
    stream.write_float32(value);
    framework::write_long_string(text, stream);
    stream.write_int32(decimals);
    if (framework::version_above(framework::write_version, color_version)) stream.write_int32(color);
}

bool user_function::set_cell(std::int32_t column, const std::string& cell_text)
{
    if (column == 2) {
        text = cell_text;
        return true;
    }
    if (column == 3) {
        const auto number = platform::parse_int(platform::trim_blanks(cell_text));
        // The range is checked before narrowing: 3000000000 is refused and the old decimals
        // remain, instead of a wrapped number being stored.
        if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max())
            return false;
        decimals = static_cast<std::int32_t>(*number);
        return true;
    }
    // Other columns are refused, among them the value, which is computed and not typed.
    return false;
}

} // namespace application
