// The factory of the model terms: the type names that term records carry, mapped to the term classes.
// Each family of terms adds its members in its own register_<family>(list_item_factory&) function,
// called from register_terms.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/objects/list_item_factory.h"
#include "materials/core/susceptibility.h"

namespace materials {

/// The term table, filled by register_terms on first use.
framework::list_item_factory& term_factory();

/// Calls the register function of every term family; one line per family.
void register_terms(framework::list_item_factory& factory);

/// Adds a term class under its type name: the term is made with its default constructor, which sets
/// its type name.
template <class Term>
void add_term(framework::list_item_factory& factory, std::string type_name)
{
    factory.add(std::move(type_name),
                [](framework::Tgeneric_list&) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<Term>();
                });
}

/// A new term of exactly this type name, or nullptr when no family registered it.
std::unique_ptr<susceptibility> make_term(std::string_view type_name, framework::Tgeneric_list& owner);

} // namespace materials
