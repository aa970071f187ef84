// The summary lines of the model terms: a heading, parameters as fixed-width numbers, the name.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/text/number_text.h"
#include "materials/core/susceptibility.h"

namespace materials {

/// heading, then each value by real_to_string(value, width, decimals), then two blanks and the name;
/// cut to the summary field.
inline std::string summary_line(std::string_view heading, std::initializer_list<float> values, std::uint8_t width,
                                std::int32_t decimals, std::string_view name)
{
    std::string text(heading);
    for (const float v : values)
        text += framework::real_to_string(v, width, decimals);
    text += "  ";
    text += name;
    return cut_to_characters(text, term_info_length);
}

} // namespace materials
