// Explicit (x, real, imaginary) triples of the complex imports, ordered and resampled onto the field's
// equidistant grid.
#pragma once
#include <cstdint>
#include <vector>

#include "framework/complex_field/complex_field_data.h"

namespace framework {

struct complex_triple
{
    float x = 0;
    float re = 0;
    float im = 0;
};

/// Puts the triples onto an n-point grid from their smallest to their largest x: descending data
/// (first x above the last) are reversed, then sorted stably by x; point 0 takes the first sorted
/// triple, point j both parts interpolated linearly at (xmax - xmin) j / (n - 1) + xmin, the search
/// walking the data once; a grid point that falls on a triple takes its values exactly. Returns false
/// and changes nothing for fewer than 2 triples, n below 2, or when all x are equal (the grid would
/// have no extent).
bool resample_triples(std::vector<complex_triple> triples, std::int32_t n, complex_field_data& data);

} // namespace framework
