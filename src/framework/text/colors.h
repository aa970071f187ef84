// Colours as the object records store them: 0x00BBGGRR, or a system colour 0x80000000 | index.
#pragma once
#include <cstdint>

namespace framework {

struct rgb_bytes
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

/// The colour's red, green and blue bytes; a system colour is first resolved to its RGB value (the
/// standard desktop defaults), red being the low byte.
rgb_bytes color_to_rgb_bytes(std::uint32_t colour);

} // namespace framework
