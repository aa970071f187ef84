// The widgets of the platform's controls: made for a control, updated from it, and wired so that the
// user's input goes back through the model's user-input entry points.
#pragma once
#include <QWidget>

#include "platform/control.h"

namespace qt {

class form_window;

/// Makes the widget of a control (not yet updated from it).
QWidget* make_control_widget(form_window& window, platform::control& c, QWidget* parent);
/// Brings a control's widget up to date: bounds, visibility, enabled state, hint and the kind's state.
void update_control_widget(QWidget& w, platform::control& c);

} // namespace qt
