/*
 * Builds the term table on first use and makes terms from it by type name, giving the caller
 * ownership.
 */
#include "materials/core/term_factory.h"

namespace materials {

framework::list_item_factory& term_factory()
{
    static framework::list_item_factory table = [] {
        framework::list_item_factory t;
        // Fills the local table: a register function that called term_factory() would re-enter
        // this initialisation.
        register_terms(t);
        return t;
    }();
    return table;
}

std::unique_ptr<susceptibility> make_term(std::string_view type_name, framework::Tgeneric_list& owner)
{
    const auto* make = term_factory().find(type_name);
    if (!make) return nullptr;
    std::unique_ptr<framework::list_object> item = (*make)(owner);
    // Checked before the release, so an item of another class is still freed by its unique_ptr.
    if (dynamic_cast<susceptibility*>(item.get()) == nullptr) return nullptr;
    return std::unique_ptr<susceptibility>(static_cast<susceptibility*>(item.release()));
}

} // namespace materials
