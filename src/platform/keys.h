// Keys as Windows virtual-key codes with a shift state; the Qt backend maps its keys onto these.
#pragma once
#include <cstdint>

namespace platform {

using key_code = std::uint16_t;

/// Virtual-key codes. Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
namespace vk {
constexpr key_code none = 0;
constexpr key_code back = 0x08;
constexpr key_code tab = 0x09;
constexpr key_code enter = 0x0D;
constexpr key_code shift = 0x10;
constexpr key_code control = 0x11;
constexpr key_code alt = 0x12;
constexpr key_code escape = 0x1B;
constexpr key_code space = 0x20;
constexpr key_code page_up = 0x21;
constexpr key_code page_down = 0x22;
constexpr key_code end = 0x23;
constexpr key_code home = 0x24;
constexpr key_code left = 0x25;
constexpr key_code up = 0x26;
constexpr key_code right = 0x27;
constexpr key_code down = 0x28;
constexpr key_code insert = 0x2D;
constexpr key_code del = 0x2E;
constexpr key_code numpad0 = 0x60;
constexpr key_code numpad9 = 0x69;
constexpr key_code multiply = 0x6A;
constexpr key_code add = 0x6B; ///< numeric keypad +
constexpr key_code separator = 0x6C;
constexpr key_code subtract = 0x6D; ///< numeric keypad -
constexpr key_code decimal = 0x6E;
constexpr key_code divide = 0x6F;
constexpr key_code f1 = 0x70;
constexpr key_code f2 = 0x71;
constexpr key_code f3 = 0x72;
constexpr key_code f4 = 0x73;
constexpr key_code f5 = 0x74;
constexpr key_code f6 = 0x75;
constexpr key_code f7 = 0x76;
constexpr key_code f8 = 0x77;
constexpr key_code f9 = 0x78;
constexpr key_code f10 = 0x79;
constexpr key_code f11 = 0x7A;
constexpr key_code f12 = 0x7B;

/// The code of a letter or digit key ('a' and 'A' both give 0x41).
constexpr key_code letter(char c)
{
    return static_cast<key_code>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}
} // namespace vk

/// Modifier keys and mouse buttons held during an event, as bits.
using shift_state = unsigned;
namespace ss {
constexpr shift_state none = 0;
constexpr shift_state shift = 1;
constexpr shift_state alt = 2;
constexpr shift_state ctrl = 4;
constexpr shift_state left = 8;
constexpr shift_state right = 16;
constexpr shift_state middle = 32;
constexpr shift_state double_click = 64;
/// The modifier keys alone (without mouse buttons).
constexpr shift_state keys_only(shift_state s)
{
    return s & (shift | alt | ctrl);
}
} // namespace ss

enum class mouse_button { left, right, middle };

/// A menu shortcut: a key with modifiers (key 0: none).
struct shortcut
{
    key_code key = 0;
    shift_state shift = ss::none;
    bool empty() const { return key == 0; }
    friend bool operator==(const shortcut&, const shortcut&) = default;
};

} // namespace platform
