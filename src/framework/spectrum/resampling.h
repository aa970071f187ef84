// Putting non-equidistant x,y pairs onto an equidistant grid: the rule of every reader that delivers
// explicit x values.
#pragma once
#include <vector>

#include "framework/spectrum/equidistant_grid.h"

namespace framework {

struct xy_pair
{
    float x = 0;
    float y = 0;
};

/// Resamples m >= 2 pairs (in file order) onto m equidistant points between their smallest and largest
/// x: descending data (first x above the last) are reversed, then sorted stably by x; point 0 takes the
/// first sorted y, point j the linear interpolation at xmin + (xmax - xmin) j / (m - 1). Returns false,
/// leaving `grid` unchanged, for fewer than 2 pairs or when all x are equal (no grid can be built).
bool resample_onto_grid(std::vector<xy_pair> pairs, equidistant_grid& grid);

} // namespace framework
