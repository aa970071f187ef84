#include "framework/spectrum/formula_values.h"

#include <vector>

#include "framework/formula/formula_evaluate.h"
#include "platform/float32.h"

namespace framework {

bool apply_formula_to_values(std::string_view formula_text, formula_tree& tree, equidistant_grid& grid)
{
    tree = parse_formula(formula_text);
    if (tree.empty()) return false;
    const std::int32_t n = grid.no_points();
    const long double step = (static_cast<long double>(grid.xmax) - grid.xmin) / (static_cast<long double>(n) - 1);
    std::vector<float> values(grid.y_values.size());
    for (std::int32_t i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const long double x = step * i + grid.xmin;
        values[k] = platform::to_float32(evaluate_formula(tree, x, grid.y_values[k], 0, 0, 0));
    }
    grid.y_values = std::move(values);
    return true;
}

} // namespace framework
