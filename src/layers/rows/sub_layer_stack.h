// A row that includes another layer stack: the inner layers of that stack (without its two halfspaces)
// take the row's place in the prepared list.
#pragma once
#include "layers/rows/generic_layer.h"

namespace layers {

class Tlayer_controller;
class layer_stack_owner;

inline constexpr const char* included_stack_text = "Included layer stack";

class sub_layer_stack : public generic_layer
{
  public:
    sub_layer_stack() : generic_layer(layer_type::sub_layer_stack, "Include layer stack") {}

    Tlayer_controller* stack = nullptr;
    layer_stack_owner* owner_list = nullptr; ///< the list that owns the including stack
    std::int32_t stored_index = -1;          ///< the stack reference of the last record read

    bool delete_ok(const framework::list_object* object) override;
    void load_config(platform::config_stream& stream) override;
    /// The 0-based index of the stack in the owner list, -1 without one; without an owner list
    /// "Error" is shown and -1 written.
    void store_config(platform::config_stream& stream) override;
    void prepare_wavenumber(float x) override;
    std::string cell_text(std::int32_t column) override;
    void update_after_loading() override;
    std::uint32_t cell_color() override;
};

} // namespace layers
