/*
 * Handles the grid text and the stream records of the formula constants and formula texts.
 * Constants are numbered from 1 to 6 outside and stored from 0 inside, and the record has no
 * count, so store and load must run through the same array in the same order.
 */
#include "materials/terms/formula/formula_constants.h"

#include "framework/objects/stream_strings.h"
#include "framework/objects/stream_version.h"
#include "framework/text/number_text.h"
#include "framework/text/stream_strings.h"
#include "materials/core/term_dialog.h"

namespace materials {

namespace {
constexpr std::size_t old_formula_field = 256;
} // namespace

std::string formula_constants_of_term::cell_text(std::int32_t index) const
{
    // Without this test index 0 would wrap to a huge array position after the subtraction.
    if (!has(index)) return {};
    return framework::real_to_string(c[static_cast<std::size_t>(index - 1)], 8, 3);
}

void formula_constants_of_term::set_cell_text(std::int32_t index, const std::string& text)
{
    if (!has(index)) return;
    if (const auto number = term_number(text)) c[static_cast<std::size_t>(index - 1)] = *number;
}

void formula_constants_of_term::store(platform::config_stream& stream) const
{
    for (const float v : c)
        stream.write_float32(v);
}

void formula_constants_of_term::load(platform::config_stream& stream)
{
    for (float& v : c)
        v = stream.read_float32();
}

void write_formula_text(platform::config_stream& stream, const std::string& text, long double threshold)
{
    // The reader chooses by read_version in the same way, so both calls for a given text must pass
    // the same threshold; otherwise the reader takes one layout for the other.
    if (framework::version_at_least(framework::write_version, threshold))
        framework::write_long_string(text, stream);
    else
        framework::write_short_string(stream, text, old_formula_field);
}

std::string read_formula_text(platform::config_stream& stream, long double threshold)
{
    if (framework::version_at_least(framework::read_version, threshold)) return framework::read_long_string(stream);
    return framework::read_short_string(stream, old_formula_field);
}

} // namespace materials
