// Putting measured rows of x, Psi and Delta onto the equidistant measured grid.
#pragma once
#include <vector>

#include "layers/ellipsometry_files/ellipsometry_record.h"

namespace layers {

struct ellipsometry_row
{
    float x = 0;
    float psi = 0;
    float delta = 0;
};

/// ellipsometry_resampling: N >= 1 rows in file order become N measured points from the smallest to
/// the largest x. Rows whose first x exceeds the last are reversed, then sorted stably by x; point 0
/// takes row 0, point k the linear interpolation at exp_min + (exp_max - exp_min) k / (N - 1) between
/// the neighbouring rows; where those have the same x, the later row's values. No rows: nothing changes.
void ellipsometry_resampling(std::vector<ellipsometry_row> rows, ellipsometry_record& record);

} // namespace layers
