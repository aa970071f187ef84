#include "framework/spectrum/resampling.h"

#include <algorithm>

#include "platform/float32.h"

namespace framework {

bool resample_onto_grid(std::vector<xy_pair> pairs, equidistant_grid& grid)
{
    const std::size_t m = pairs.size();
    if (m < 2) return false;
    // The reversal comes before the stable sort, so equal x of descending data end in reverse file order.
    if (pairs.front().x > pairs.back().x) std::reverse(pairs.begin(), pairs.end());
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const xy_pair& a, const xy_pair& b) { return a.x < b.x; });
    const float xmin = pairs.front().x;
    const float xmax = pairs.back().x;
    if (!(xmin < xmax)) return false;

    std::vector<float> values(m);
    values[0] = pairs[0].y;
    std::size_t k = 1;
    for (std::size_t j = 1; j < m; ++j) {
        const float xg = platform::to_float32((static_cast<long double>(xmax) - xmin) * j / (m - 1) + xmin);
        // The last grid position is the largest x; the bound keeps rounding from passing the last pair.
        while (k < m - 1 && pairs[k].x < xg)
            ++k;
        const xy_pair& lo = pairs[k - 1];
        const xy_pair& hi = pairs[k];
        // A grid position on a data point takes its value exactly (the interpolation would round away a
        // tiny value beside a large one); equal x meet here only when grid positions round together.
        if (xg == hi.x || hi.x == lo.x) {
            values[j] = hi.y;
            continue;
        }
        const long double y = lo.y + (static_cast<long double>(hi.y) - lo.y) *
                                         (static_cast<long double>(xg) - lo.x) /
                                         (static_cast<long double>(hi.x) - lo.x);
        values[j] = platform::to_float32(y);
    }
    grid.xmin = xmin;
    grid.xmax = xmax;
    grid.y_values = std::move(values);
    return true;
}

} // namespace framework
