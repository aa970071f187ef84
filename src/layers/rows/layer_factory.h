// The factory of the layer rows: the type names that stack records carry, mapped to the row classes.
#pragma once
#include <memory>
#include <string>

#include "framework/objects/generic_list.h"
#include "framework/objects/list_item_factory.h"

namespace layers {

/// The row table, filled by register_layer_classes on first use.
framework::list_item_factory& layer_factory();

/// Adds every row class under its type name; one line per class.
void register_layer_classes(framework::list_item_factory& factory);

/// Adds a row class made by its default constructor.
template <class Row> void add_layer_class(framework::list_item_factory& factory, std::string type_name)
{
    factory.add(std::move(type_name),
                [](framework::Tgeneric_list&) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<Row>();
                });
}

/// Adds a row class whose windows the stack window owns.
template <class Row>
void add_windowed_layer_class(framework::list_item_factory& factory, std::string type_name)
{
    factory.add(std::move(type_name),
                [](framework::Tgeneric_list& stack) -> std::unique_ptr<framework::list_object> {
                    return std::make_unique<Row>(&stack);
                });
}

} // namespace layers
