/*
 * Inverts in place on a working copy: each step moves the largest remaining element to the
 * diagonal and eliminates its row and column, and a final pass undoes the exchanges.
 */
#include "materials/mixtures/bergman/invert_matrix.h"

#include <cmath>
#include <utility>

namespace materials {

double invert_matrix(matrix_10& a, std::int32_t n)
{
    if (n < 1 || n > 10) return 0;
    matrix_10 m = a;
    const auto at = [&m](std::int32_t i, std::int32_t j) -> double& { return m[static_cast<std::size_t>(i * 10 + j)]; };
    std::array<std::int32_t, 10> pivot_row{}, pivot_col{};
    double det = 1;
    for (std::int32_t k = 0; k < n; ++k) {
        std::int32_t r = k, c = k;
        double largest = 0;
        for (std::int32_t i = k; i < n; ++i)
            for (std::int32_t j = k; j < n; ++j)
                if (std::fabs(at(i, j)) > largest) {
                    largest = std::fabs(at(i, j));
                    r = i;
                    c = j;
                }
        pivot_row[static_cast<std::size_t>(k)] = r;
        pivot_col[static_cast<std::size_t>(k)] = c;
        // One of the two exchanged rows changes sign, which keeps the determinant unchanged; the
        // column exchange does the same. For rows (0, 2) and (1, 0) the pivots are 2 and -1, and
        // their product -2 is already the determinant.
        if (r != k)
            for (std::int32_t j = 0; j < n; ++j) {
                const double h = -at(k, j);
                at(k, j) = at(r, j);
                at(r, j) = h;
            }
        if (c != k)
            for (std::int32_t i = 0; i < n; ++i) {
                const double h = -at(i, k);
                at(i, k) = at(i, c);
                at(i, c) = h;
            }
        const double pivot = at(k, k);
        if (std::fabs(pivot) < 1e-30) return 0;
        // The order matters: the update below needs the column already divided by -pivot but the
        // pivot row still undivided.
        for (std::int32_t i = 0; i < n; ++i)
            if (i != k) at(i, k) /= -pivot;
        for (std::int32_t i = 0; i < n; ++i)
            for (std::int32_t j = 0; j < n; ++j)
                if (i != k && j != k) at(i, j) += at(i, k) * at(k, j);
        for (std::int32_t j = 0; j < n; ++j)
            if (j != k) at(k, j) /= pivot;
        det *= pivot;
        at(k, k) = 1 / pivot;
    }
    // Exchanges are undone last to first, with rows and columns swapping roles because the matrix
    // is now an inverse. The last step had a single candidate, so the pass starts at n - 2.
    for (std::int32_t k = n - 2; k >= 0; --k) {
        const std::int32_t r = pivot_row[static_cast<std::size_t>(k)];
        const std::int32_t c = pivot_col[static_cast<std::size_t>(k)];
        if (r != k)
            for (std::int32_t i = 0; i < n; ++i) {
                const double h = at(i, k);
                at(i, k) = -at(i, r);
                at(i, r) = h;
            }
        if (c != k)
            for (std::int32_t j = 0; j < n; ++j) {
                const double h = at(k, j);
                at(k, j) = -at(c, j);
                at(c, j) = h;
            }
    }
    a = m;
    return det;
}

} // namespace materials
