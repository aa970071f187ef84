/*
 * Keeps type names and item constructors in a vector searched from the front, so names must match
 * exactly, including case.
 */
#include "framework/objects/list_item_factory.h"

namespace framework {

void list_item_factory::add(std::string type_name, creator make)
{
    for (auto& [name, entry] : entries_)
        if (name == type_name) {
            // Replacing in place keeps the name unique and at its first position in type_names().
            entry = std::move(make);
            return;
        }
    entries_.emplace_back(std::move(type_name), std::move(make));
}

// The result points into entries_; adding a new name may invalidate it.
const list_item_factory::creator* list_item_factory::find(std::string_view type_name) const
{
    for (const auto& [name, entry] : entries_)
        if (name == type_name) return &entry;
    return nullptr;
}

std::vector<std::string> list_item_factory::type_names() const
{
    std::vector<std::string> names;
    for (const auto& entry : entries_)
        names.push_back(entry.first);
    return names;
}

list_item_factory& base_list_factory()
{
    static list_item_factory table;
    return table;
}

} // namespace framework
