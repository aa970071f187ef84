// What drags of layer rows and of whole stacks carry. The targets (the fit-parameter list, view pages,
// spectra, other stacks) build their drops from these.
#pragma once
#include "platform/drag_drop.h"

namespace layers {

class Tlayer_controller;
class Tlayer_stack_list;
class generic_layer;

/// The type name of the drag data of a row dragged from a stack's grid (its object is a layer_drag).
inline constexpr const char* layer_drag_type = "Layer drag";
/// The type name of the drag data of a stack dragged from the stack list (its object is a stack_drag).
inline constexpr const char* stack_drag_type = "Layer stack drag";

struct layer_drag
{
    Tlayer_controller* stack = nullptr;
    generic_layer* layer = nullptr; ///< nullptr: nothing is dragged
};

struct stack_drag
{
    Tlayer_stack_list* list = nullptr;
    Tlayer_controller* stack = nullptr; ///< nullptr: nothing is dragged
};

/// The row a drop carries, or nullptr.
inline const layer_drag* layer_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != layer_drag_type) return nullptr;
    const auto* d = static_cast<const layer_drag*>(data.object);
    return d && d->layer ? d : nullptr;
}

/// The stack a drop carries, or nullptr.
inline const stack_drag* stack_drag_of(const platform::drag_data& data)
{
    if (data.what != platform::drag_data::kind::object || data.type_name != stack_drag_type) return nullptr;
    const auto* d = static_cast<const stack_drag*>(data.object);
    return d && d->stack ? d : nullptr;
}

} // namespace layers
