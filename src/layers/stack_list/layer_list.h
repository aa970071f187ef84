// The list of weighted stacks "Layer list" of the layer-average spectra: entries made by dropping
// stacks from the stack list, each with a weight.
#pragma once
#include <cstdint>
#include <string>

#include "framework/objects/generic_list.h"

namespace layers {

class Tlayer_controller;
class layer_stack_owner;

struct tlayer_entry : framework::list_object
{
    Tlayer_controller* stack = nullptr;
    float weight = 1.0f;
    std::int32_t stored_index = -1; ///< the stack reference of the last record read or written
    /// An entry holds on to its stack.
    bool delete_ok(const framework::list_object* object) override;
};

class Tlayer_list : public framework::Tgeneric_list
{
  public:
    explicit Tlayer_list(platform::form* owner = nullptr);

    layer_stack_owner* stack_list = nullptr; ///< the stacks the entries refer to

    tlayer_entry* entry(std::size_t index) const;

    // New operations, in this order.
    /// The weight of entry i (1-based); 0 outside the entries.
    virtual float get_weight(std::int32_t i);
    /// "Weight of " and the entry's stack caption; empty outside the entries.
    virtual std::string get_stack_name(std::int32_t i);
    /// Ignored outside the entries.
    virtual void set_weight(std::int32_t i, float weight);

    /// Appends an entry without stack, weight 1.
    void new_item(const std::string& type_name) override;
    /// Column 2 takes a number as the weight.
    void gridSetEditText(int column, int row, const std::string& text) override;
    std::string column_name(int column) override;
    std::string cell_name(int row, int column) override;
    std::uint32_t cell_color(int row, int column) override;
    /// The entry's stack_ref (its stack's index in stack_list, -1 none) and weight.
    void store_action(int index, platform::config_stream& stream) override;
    /// A reference outside the stack list leaves the entry without a stack.
    void load_action(int index, platform::config_stream& stream) override;
};

} // namespace layers
