// Qt keys and modifiers as the platform's Windows virtual-key codes and shift states, and back.
#pragma once
#include <QKeySequence>
#include <Qt>

#include "platform/keys.h"

namespace qt {

/// The virtual-key code of a Qt key (keypad keys by the keypad modifier); 0 for keys without one.
platform::key_code vk_of(int qt_key, Qt::KeyboardModifiers modifiers);
/// The shift state of modifiers and held mouse buttons.
platform::shift_state shift_of(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
/// The Qt key of a virtual-key code (with the keypad modifier for keypad keys); 0 when there is none.
QKeyCombination qt_key_of(platform::key_code vk);
/// A menu shortcut as a key sequence (empty for none).
QKeySequence sequence_of(const platform::shortcut& s);
/// The platform's mouse button of a Qt button.
platform::mouse_button button_of(Qt::MouseButton b);

} // namespace qt
