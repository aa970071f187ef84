// What a layer stack and its included-stack rows need of the list that owns the stacks: the stacks by
// 0-based index, the index of a stack, their number.
#pragma once
#include <cstdint>

namespace layers {

class Tlayer_controller;

class layer_stack_owner
{
  public:
    virtual ~layer_stack_owner() = default;
    virtual std::int32_t stack_count() const = 0;
    /// The stack at a 0-based index, or nullptr outside the list.
    virtual Tlayer_controller* stack_at(std::int32_t index) const = 0;
    /// The 0-based index of the stack, or -1 when the list does not hold it.
    virtual std::int32_t index_of_stack(const Tlayer_controller* stack) const = 0;
};

} // namespace layers
