/*
 * Keeps one shared table of widget families by type name, where adding a name again replaces its
 * family.
 */
#include "qt/custom_widgets.h"

namespace qt {

void custom_widget_registry::add(std::string type_name, custom_widget_family family)
{
    families_[std::move(type_name)] = std::move(family);
}

const custom_widget_family* custom_widget_registry::find(std::string_view type_name) const
{
    const auto it = families_.find(type_name);
    return it == families_.end() ? nullptr : &it->second;
}

custom_widget_registry& custom_widgets()
{
    // Built at the first call, so families can register even during static initialization.
    static custom_widget_registry registry;
    return registry;
}

} // namespace qt
