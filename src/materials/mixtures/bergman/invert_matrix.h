// Gauss-Jordan inversion with full pivoting of the upper-left n x n block of a 10 x 10 matrix.
#pragma once
#include <array>
#include <cstdint>

namespace materials {

using matrix_10 = std::array<double, 100>; ///< row-major

/// Replaces the n x n block (1 <= n <= 10) by its inverse and returns its determinant. A pivot below
/// 1e-30 in modulus makes the block singular: det = 0 and the matrix unchanged (the elimination works
/// on a copy). n outside 1 to 10 counts as singular.
double invert_matrix(matrix_10& a, std::int32_t n);

} // namespace materials
