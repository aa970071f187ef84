/*
 * Lets one row stand for another stack, held as a plain pointer. Records carry its index in
 * owner_list; load_config keeps only that number, and update_after_loading turns it into the
 * pointer once the owner list can answer. Until then the row behaves as unlinked.
 */
#include "layers/rows/sub_layer_stack.h"

#include "framework/text/user_messages.h"
#include "layers/stack/layer_controller.h"
#include "layers/stack/layer_stack_owner.h"

namespace layers {

bool sub_layer_stack::delete_ok(const framework::list_object* object)
{
    // A row without a stack objects to no deletion.
    return !stack || object != static_cast<const framework::list_object*>(stack);
}

void sub_layer_stack::store_config(platform::config_stream& stream)
{
    generic_layer::store_config(stream);
    std::int32_t index = -1;
    if (!owner_list)
        framework::message_box("Error");
    else if (stack)
        index = owner_list->index_of_stack(stack);
    // Written in every case, -1 included, because load_config reads the number unconditionally.
    stream.write_int32(index);
}

void sub_layer_stack::load_config(platform::config_stream& stream)
{
    generic_layer::load_config(stream);
    stored_index = stream.read_int32();
    stack = nullptr;
}

void sub_layer_stack::update_after_loading()
{
    stack = owner_list ? owner_list->stack_at(stored_index) : nullptr;
}

void sub_layer_stack::prepare_wavenumber(float x)
{
    if (stack) stack->prepare_wavenumber(x);
}

std::string sub_layer_stack::cell_text(std::int32_t column)
{
    if (column == layer_column::type) return included_stack_text;
    if (column == layer_column::variation) return stack ? stack->caption() : std::string();
    return {};
}

std::uint32_t sub_layer_stack::cell_color()
{
    return stack ? stack->object_color : layer_grey;
}

} // namespace layers
