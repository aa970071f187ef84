// The factory of view elements: the type names that pages and view-item files store, mapped to the
// element classes. Each family adds its members with its own register_<family> function.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "views/base/generic_view.h"

namespace views {

class view_factory
{
  public:
    using creator = std::function<std::unique_ptr<generic_view>()>;

    /// Adds a type name; a name added again replaces the earlier constructor.
    void add(std::string type_name, creator make);
    /// The constructor of exactly this type name (case-sensitive), or nullptr.
    const creator* find(std::string_view type_name) const;
    std::vector<std::string> type_names() const;

    /// Adds an element class made by its default constructor under its own type name.
    template <class Element> void add_class()
    {
        auto probe = std::make_unique<Element>();
        add(probe->type_name(), [] { return std::make_unique<Element>(); });
    }

  private:
    std::vector<std::pair<std::string, creator>> entries_;
};

/// The element table of the program, filled by register_view_elements on first use.
const view_factory& view_elements();

/// Every element family; one line per family.
void register_view_elements(view_factory& factory);

} // namespace views
