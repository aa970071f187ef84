#include "framework/text/colors.h"

#include <array>
#include <optional>

#include "platform/desktop.h"

namespace framework {

namespace {
// The default RGB values (0x00BBGGRR) of the system colours by their index in stored colours.
constexpr std::array<platform::color, 31> default_system_colors = {
    0xC8C8C8, // scroll bar
    0x000000, // background
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // application workspace
    0xFF9933, // highlight
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // grey text
    0x000000, // button text
    0x000000, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3-D dark shadow
    0xE3E3E3, // 3-D light
    0x000000, // info text
    0xE1FFFF, // info background
    0x000000, // (unused)
    0xCC6600, // hot light
    0xEAD1B9, // gradient active caption
    0xF2E4D7, // gradient inactive caption
    0xFF9933, // menu highlight
    0xF0F0F0, // menu bar
};

// The theme colours the host gives, by their index in stored colours.
std::optional<platform::system_color> theme_color(std::uint32_t index)
{
    using platform::system_color;
    switch (index) {
    case 5:
        return system_color::window;
    case 8:
        return system_color::window_text;
    case 13:
        return system_color::highlight;
    case 14:
        return system_color::highlight_text;
    case 15:
        return system_color::button_face;
    case 16:
        return system_color::button_shadow;
    case 17:
        return system_color::gray_text;
    case 18:
        return system_color::button_text;
    case 20:
        return system_color::button_highlight;
    case 24:
        return system_color::info_background;
    default:
        return std::nullopt;
    }
}
} // namespace

rgb_bytes color_to_rgb_bytes(platform::color colour)
{
    platform::color rgb = colour;
    if (colour & 0x80000000u) {
        const std::uint32_t index = colour & 0xFFu;
        if (const auto theme = theme_color(index))
            rgb = platform::system_color_value(*theme);
        else
            rgb = index < default_system_colors.size() ? default_system_colors[index] : 0;
    }
    return {static_cast<std::uint8_t>(platform::red_of(rgb)),
            static_cast<std::uint8_t>(platform::green_of(rgb)),
            static_cast<std::uint8_t>(platform::blue_of(rgb))};
}

} // namespace framework
