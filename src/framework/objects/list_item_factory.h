// The factory of a list window: type names, as streams store them, mapped to the constructors of the
// items. A family adds its members with an explicit register_<family>(list_item_factory&) call.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/objects/list_object.h"

namespace framework {

class Tgeneric_list;

class list_item_factory
{
  public:
    /// Creates an item owned by the list (a window gets the list as its owner).
    using creator = std::function<std::unique_ptr<list_object>(Tgeneric_list& owner)>;

    /// Adds a type name; a name added again replaces the earlier constructor.
    void add(std::string type_name, creator make);
    /// The constructor of exactly this type name, or nullptr.
    const creator* find(std::string_view type_name) const;
    /// The type names in the order they were added.
    std::vector<std::string> type_names() const;

  private:
    std::vector<std::pair<std::string, creator>> entries_;
};

/// The table of the base list window (the spectrum field classes register here).
list_item_factory& base_list_factory();

} // namespace framework
