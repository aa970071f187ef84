// What a drag of a list row carries when its object can be shown by a new view element and asked for
// in user functions: the main window's picture and the view pages create the element, the user-function
// list the functions.
#pragma once
#include <string>
#include <vector>

#include "framework/objects/list_object.h"
#include "platform/drag_drop.h"

namespace application {

/// The type name of the drag data (its object is a view_source_drag).
inline constexpr const char* view_source_drag_type = "View source drag";

struct view_source_drag
{
    std::string element_type;                 ///< the type name of the view element to create
    framework::list_object* source = nullptr; ///< the dragged object; nullptr: no row was selected
    std::vector<std::string> function_texts;  ///< the requests of new user functions
};

/// The drag a drop carries, or nullptr.
inline const view_source_drag* view_source_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != view_source_drag_type) return nullptr;
    return static_cast<const view_source_drag*>(data.object);
}

} // namespace application
