// Complex 2- and 3-vectors and 2 x 2 and 4 x 4 matrices of dcomplex, stored row after row: element
// (i, j) of an n x n matrix (1-based) is m[(i − 1)·n + (j − 1)].
#pragma once
#include <array>
#include <string_view>

#include "framework/complex/dcomplex.h"

namespace framework {

using cvector2 = std::array<dcomplex, 2>;
using cvector3 = std::array<dcomplex, 3>;
using cmatrix2 = std::array<dcomplex, 4>;
using cmatrix4 = std::array<dcomplex, 16>;

/// √(|q1|² + |q2|² + |q3|²), the moduli taken as doubles.
double cv3_norm(const cvector3& q);

/// (p2 q3 − p3 q2, p3 q1 − p1 q3, p1 q2 − p2 q1), without conjugation.
cvector3 cv3_cross(const cvector3& p, const cvector3& q);

/// Divides q by its norm when that exceeds 1e-10; otherwise q stays as it is.
void cv3_normalize(cvector3& q);

/// M·q.
cvector2 cm2_apply(const cmatrix2& m, const cvector2& q);

/// A·B, each element summed over k in increasing order from the first product.
cmatrix2 cm2_mul(const cmatrix2& a, const cmatrix2& b);
cmatrix4 cm4_mul(const cmatrix4& a, const cmatrix4& b);

/// Shows the heading and the four elements (two to a line) in a message box.
void show_cm2(const cmatrix2& m, std::string_view heading);

} // namespace framework
