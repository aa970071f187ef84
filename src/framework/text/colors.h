// Colours as the object records store them: 0x00BBGGRR, or a system colour 0x80000000 | index.
#pragma once
#include <cstdint>

#include "platform/colors.h"

namespace framework {

struct rgb_bytes
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

/// The colour's red, green and blue bytes, red being the low byte. A system colour is first resolved
/// to its RGB value: the desktop's theme colour where the host knows it, else the standard default.
rgb_bytes color_to_rgb_bytes(platform::color colour);

} // namespace framework
