// The one layout of the Qt front end: every visible control gets a place of its own in its window, and
// the window is at least large enough to show them all.
#pragma once
#include <QSize>

namespace platform {
class control;
class form;
} // namespace platform

namespace qt {

class form_window;

/// Gives each visible control that has no free place (it overlaps an earlier sibling or lies outside
/// its parent's left and top edges) the next free place in reading order, sizes such controls to their
/// text, grows strips (aligned panels) to hold their controls and returns the smallest client size of
/// the form that shows every control and its menu bar. Controls already placed apart keep their places.
QSize lay_out_controls(form_window& window, platform::form& f);

/// The size a control's widget asks for (its text and frame), or an empty size for drawn areas.
QSize natural_size(form_window& window, const platform::control& c);

} // namespace qt
