// Recomputing a spectrum's values from a formula Y(X,Y): X the grid position in the spectrum's own unit,
// Y the value before the step.
#pragma once
#include <string_view>
#include <vector>

#include "framework/formula/formula_tree.h"
#include "framework/spectrum/equidistant_grid.h"

namespace framework {

/// Compiles `formula_text` into `tree` and, when it gives a tree, replaces every value y_i by the
/// formula's value at X = (xmax - xmin) / (n - 1) * i + xmin, Y = y_i (Z = REA = IMA = 0). The values
/// are computed into a separate array and replace the old ones only when every point succeeded: an
/// arithmetic fault (platform::computation_error, also for a value beyond the float range) propagates
/// with the values unchanged. Returns false, changing no value, when the text gives no tree.
bool apply_formula_to_values(std::string_view formula_text, formula_tree& tree, float xmin, float xmax,
                             std::vector<float>& y_values);
inline bool apply_formula_to_values(std::string_view formula_text, formula_tree& tree, equidistant_grid& grid)
{
    return apply_formula_to_values(formula_text, tree, grid.xmin, grid.xmax, grid.y_values);
}

} // namespace framework
