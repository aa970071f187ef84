// The grid and values that the SPC and SP readers fill and the writers take: n values on the
// equidistant grid xmin .. xmax of a spectrum window.
#pragma once
#include <cstdint>
#include <vector>

namespace framework::spc {

struct equidistant_values
{
    std::int32_t no_points = 0;
    float xmin = 0;
    float xmax = 0;
    std::vector<float> y_values; ///< always no_points long

    bool operator==(const equidistant_values&) const = default;
};

} // namespace framework::spc
