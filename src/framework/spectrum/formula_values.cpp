/*
 * Evaluates a parsed formula once per grid point, with the point's x and its old value as inputs,
 * and exchanges the whole value array at the end.
 */
#include "framework/spectrum/formula_values.h"

#include <vector>

#include "framework/formula/formula_evaluate.h"
#include "platform/float32.h"

namespace framework {

bool apply_formula_to_values(std::string_view formula_text, formula_tree& tree, float xmin, float xmax,
                             std::vector<float>& y_values)
{
    // The caller's tree is replaced before the test, so a text that gives no tree also discards
    // the tree passed in.
    tree = parse_formula(formula_text);
    if (tree.empty()) return false;
    const std::size_t n = y_values.size();
    const long double step = (static_cast<long double>(xmax) - xmin) / (static_cast<long double>(n) - 1);
    std::vector<float> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        const long double x = step * static_cast<long double>(i) + xmin;
        values[i] = platform::to_float32(evaluate_formula(tree, x, y_values[i], 0, 0, 0));
    }
    y_values = std::move(values);
    return true;
}

} // namespace framework
