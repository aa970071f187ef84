// Colours: 32-bit Windows COLORREF values, laid out 0x00BBGGRR (red in the lowest byte), as files store them.
#pragma once
#include <cstdint>

namespace platform {

/// A colour as 0x00BBGGRR: red = bits 0-7, green = bits 8-15, blue = bits 16-23, the top byte 0.
using color = std::uint32_t;

constexpr color rgb(int r, int g, int b)
{
    return static_cast<color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int green_of(color c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue_of(color c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

/// "No colour of its own": a control or form with it takes the default colour of its kind.
constexpr color default_color = 0xFFFFFFFF;

namespace colors {
constexpr color black = rgb(0, 0, 0);
constexpr color white = rgb(255, 255, 255);
constexpr color red = rgb(255, 0, 0);
constexpr color lime = rgb(0, 255, 0);
constexpr color green = rgb(0, 128, 0);
constexpr color blue = rgb(0, 0, 255);
constexpr color yellow = rgb(255, 255, 0);
constexpr color aqua = rgb(0, 255, 255);
constexpr color fuchsia = rgb(255, 0, 255);
constexpr color silver = rgb(192, 192, 192);
constexpr color gray = rgb(128, 128, 128);
} // namespace colors

/// The desktop's theme colours; the host gives their values (system_color_value in desktop.h).
enum class system_color {
    button_face,
    button_shadow,
    button_highlight,
    button_text,
    window,
    window_text,
    highlight,
    highlight_text,
    gray_text,
    info_background,
};

} // namespace platform
