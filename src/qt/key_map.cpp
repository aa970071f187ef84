/*
 * Translates key and mouse input between Qt's codes and the platform's, by contiguous ranges first
 * and then by table search. Letters, digits and function keys are shifted by an offset; the rest
 * is looked up in two tables that serve both directions, so a row's place decides the way back
 * when several keys share a code. The keypad modifier tells keypad keys from main-block keys on
 * the way in and is put back on the way out.
 */
#include "qt/key_map.h"

#include <array>

namespace qt {

namespace {
// One row read both ways: vk_of searches by `qt`, qt_key_of by `vk`, and both take the first
// match. Where a code repeats, the earlier row is its way back: 0xBB gives Qt::Key_Equal, not
// Qt::Key_Plus, so reordering rows changes shortcuts.
struct key_pair
{
    int qt;
    platform::key_code vk;
};

// Keys that are the same on the keypad and off it come first with their main-block codes.
constexpr std::array<key_pair, 43> plain_keys{{
    {Qt::Key_Backspace, platform::vk::back},
    {Qt::Key_Tab, platform::vk::tab},
    {Qt::Key_Backtab, platform::vk::tab},
    {Qt::Key_Return, platform::vk::enter},
    {Qt::Key_Enter, platform::vk::enter},
    {Qt::Key_Shift, platform::vk::shift},
    {Qt::Key_Control, platform::vk::control},
    {Qt::Key_Alt, platform::vk::alt},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, platform::vk::escape},
    {Qt::Key_Space, platform::vk::space},
    {Qt::Key_PageUp, platform::vk::page_up},
    {Qt::Key_PageDown, platform::vk::page_down},
    {Qt::Key_End, platform::vk::end},
    {Qt::Key_Home, platform::vk::home},
    {Qt::Key_Left, platform::vk::left},
    {Qt::Key_Up, platform::vk::up},
    {Qt::Key_Right, platform::vk::right},
    {Qt::Key_Down, platform::vk::down},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, platform::vk::insert},
    {Qt::Key_Delete, platform::vk::del},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // The punctuation keys of a US keyboard (the OEM codes of the desktop).
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
}};

// Searched ahead of the plain table when the keypad modifier is set, since keys such as Plus sit
// in both: add here, 0xBB there. Decimal comes back as Period, the earlier of its two rows.
constexpr std::array<key_pair, 6> keypad_keys{{
    {Qt::Key_Asterisk, platform::vk::multiply},
    {Qt::Key_Plus, platform::vk::add},
    {Qt::Key_Minus, platform::vk::subtract},
    {Qt::Key_Period, platform::vk::decimal},
    {Qt::Key_Comma, platform::vk::decimal},
    {Qt::Key_Slash, platform::vk::divide},
}};
} // namespace

platform::key_code vk_of(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // A keypad key with no row here falls through to the tests below, so keypad Enter or Home
    // still gets its main-block code.
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return static_cast<platform::key_code>(platform::vk::numpad0 + (key - Qt::Key_0));
        for (const auto& k : keypad_keys)
            if (k.qt == key) return k.vk;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<platform::key_code>('A' + (key - Qt::Key_A));
    // Keypad digits have returned already, so this sees main-block digits only: Qt::Key_7 gives
    // '7', against numpad0 + 7 with the keypad modifier.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<platform::key_code>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<platform::key_code>(platform::vk::f1 + (key - Qt::Key_F1));
    for (const auto& k : plain_keys)
        if (k.qt == key) return k.vk;
    return platform::vk::none;
}

platform::shift_state shift_of(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    platform::shift_state s = platform::ss::none;
    if (modifiers.testFlag(Qt::ShiftModifier)) s |= platform::ss::shift;
    if (modifiers.testFlag(Qt::ControlModifier)) s |= platform::ss::ctrl;
    if (modifiers.testFlag(Qt::AltModifier)) s |= platform::ss::alt;
    if (buttons.testFlag(Qt::LeftButton)) s |= platform::ss::left;
    if (buttons.testFlag(Qt::RightButton)) s |= platform::ss::right;
    if (buttons.testFlag(Qt::MiddleButton)) s |= platform::ss::middle;
    return s;
}

QKeyCombination qt_key_of(platform::key_code vk)
{
    if (vk >= 'A' && vk <= 'Z') return QKeyCombination(static_cast<Qt::Key>(Qt::Key_A + (vk - 'A')));
    if (vk >= '0' && vk <= '9') return QKeyCombination(static_cast<Qt::Key>(Qt::Key_0 + (vk - '0')));
    if (vk >= platform::vk::numpad0 && vk <= platform::vk::numpad9)
        return QKeyCombination(Qt::KeypadModifier,
                               static_cast<Qt::Key>(Qt::Key_0 + (vk - platform::vk::numpad0)));
    // The upper bound is exclusive: f1 + 23 is F24, the last function key vk_of accepts.
    if (vk >= platform::vk::f1 && vk < platform::vk::f1 + 24)
        return QKeyCombination(static_cast<Qt::Key>(Qt::Key_F1 + (vk - platform::vk::f1)));
    for (const auto& k : keypad_keys)
        if (k.vk == vk) return QKeyCombination(Qt::KeypadModifier, static_cast<Qt::Key>(k.qt));
    for (const auto& k : plain_keys)
        if (k.vk == vk) return QKeyCombination(static_cast<Qt::Key>(k.qt));
    return QKeyCombination(Qt::Key_unknown);
}

QKeySequence sequence_of(const platform::shortcut& s)
{
    if (s.empty()) return {};
    const QKeyCombination key = qt_key_of(s.key);
    // A code with no Qt key yields an empty sequence, not a shortcut made of modifiers on
    // Key_unknown.
    if (key.key() == Qt::Key_unknown) return {};
    // Starts from the keypad modifier qt_key_of may have set, so a shortcut on keypad add stays
    // distinct from one on the main-block key.
    Qt::KeyboardModifiers m = key.keyboardModifiers();
    if (s.shift & platform::ss::shift) m |= Qt::ShiftModifier;
    if (s.shift & platform::ss::ctrl) m |= Qt::ControlModifier;
    if (s.shift & platform::ss::alt) m |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(m, key.key()));
}

platform::mouse_button button_of(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton:
        return platform::mouse_button::right;
    case Qt::MiddleButton:
        return platform::mouse_button::middle;
    // Any other button, side buttons and Qt::NoButton included, counts as left.
    default:
        return platform::mouse_button::left;
    }
}

} // namespace qt
