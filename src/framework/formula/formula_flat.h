// The flat form of a formula tree: its nodes in the order the evaluation visits them, as steps on a stack.
#pragma once
#include <vector>

#include "framework/formula/formula_tree.h"

namespace framework::detail {

/// The steps of the tree below `root`, in the order and with the short cuts of the tree's evaluation; false
/// (and no steps) when they would need more than formula_tree::formula_stack_limit values at once.
bool flatten_formula(const std::vector<formula_node>& nodes, const std::vector<formula_operand>& operands,
                     std::int32_t root, std::vector<formula_step>& steps);

} // namespace framework::detail
