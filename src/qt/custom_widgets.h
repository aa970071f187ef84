// Widgets for control families defined above the platform (control_kind::custom), found by the
// family's type name. A family registers its widget once, before its first form is shown.
#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/control.h"

namespace qt {

class form_window;

struct custom_widget_family
{
    /// Makes the widget of a control of the family.
    std::function<QWidget*(form_window&, platform::control&, QWidget* parent)> make;
    /// Brings the widget up to date (bounds, visibility and enabled state are done before).
    std::function<void(QWidget&, platform::control&)> update;
    /// True when the widget takes its mouse and keys through the form's model, as drawn controls do;
    /// false for a native widget with its own input handling.
    bool drawn = false;
};

class custom_widget_registry
{
  public:
    /// Registers (or replaces) the family of a type name.
    void add(std::string type_name, custom_widget_family family);
    /// The family of a type name, or nullptr.
    const custom_widget_family* find(std::string_view type_name) const;

  private:
    std::map<std::string, custom_widget_family, std::less<>> families_;
};

/// The backend's registry of custom control widgets.
custom_widget_registry& custom_widgets();

} // namespace qt
