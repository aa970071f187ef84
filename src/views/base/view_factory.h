// The factory of view elements: the type names that pages and view-item files store, mapped to the
// element classes. Each family adds its members with its own register_<family> function.
#pragma once
#include <memory>
#include <string>

#include "framework/objects/list_item_factory.h"
#include "views/base/generic_view.h"

namespace views {

/// The table of element classes; every constructor in it makes a generic_view.
using view_factory = framework::list_item_factory;

/// Adds an element class made by its default constructor under its own type name.
template <class Element> void add_view_class(view_factory& factory)
{
    factory.add(Element().type_name(),
                [](framework::Tgeneric_list&) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<Element>();
                });
}

/// The element table of the program, filled by register_view_elements on first use.
const view_factory& view_elements();

/// Every element family; one line per family.
void register_view_elements(view_factory& factory);

/// A new element of the type name with its class defaults, or nullptr for a name no class carries.
std::unique_ptr<generic_view> make_view_element(const std::string& type_name, framework::Tgeneric_list& page);

} // namespace views
