/*
 * Fits cubic pieces through knots and evaluates them. spline_coefficients turns spacings and
 * slopes into a tridiagonal system, solve_tridiagonal replaces its right side with the inner c
 * values, and b and d follow from those. spline_value needs the same knots with these
 * coefficients, the y values passed as a.
 */
#include "materials/spline/natural_spline.h"

#include "platform/float32.h"

namespace materials {

void solve_tridiagonal(std::span<double> sub, std::span<double> diag, std::span<double> super,
                       std::span<double> rhs, std::int32_t mode, std::int32_t m, std::int32_t& error)
{
    error = 0;
    if (mode < 1 || mode > 3 || m < 1 || static_cast<std::size_t>(m) > diag.size() ||
        static_cast<std::size_t>(m) > rhs.size() || static_cast<std::size_t>(m) > sub.size() ||
        static_cast<std::size_t>(m) > super.size()) {
        error = 1;
        return;
    }
    const auto n = static_cast<std::size_t>(m);
    if (mode != 3) {
        // Factor: diag becomes the pivots, sub the multipliers.
        for (std::size_t i = 1; i < n; ++i) {
            if (diag[i - 1] == 0) {
                error = 2;
                return;
            }
            sub[i] /= diag[i - 1];
            diag[i] -= sub[i] * super[i - 1];
        }
        if (diag[n - 1] == 0) {
            error = 2;
            return;
        }
    }
    if (mode == 2) return;
    for (std::size_t i = 1; i < n; ++i)
        rhs[i] -= sub[i] * rhs[i - 1];
    rhs[n - 1] /= diag[n - 1];
    // Goes from n - 2 down to 0, because an unknown needs the one after it; with a single unknown
    // the body is skipped.
    for (std::size_t i = n - 1; i-- > 0;)
        rhs[i] = (rhs[i] - super[i] * rhs[i + 1]) / diag[i];
}

void spline_coefficients(std::span<const float> x, std::span<const float> y, std::int32_t n, std::span<float> b,
                         std::span<float> c, std::span<float> d, std::int32_t& error)
{
    error = 0;
    if (n < min_spline_knots || n > max_spline_knots || x.size() < static_cast<std::size_t>(n) ||
        y.size() < static_cast<std::size_t>(n) || b.size() < static_cast<std::size_t>(n) ||
        c.size() < static_cast<std::size_t>(n) || d.size() < static_cast<std::size_t>(n)) {
        error = spline_knot_count_error;
        return;
    }
    std::array<double, max_spline_knots> h{};
    for (std::int32_t k = 0; k + 1 < n; ++k) {
        h[k] = static_cast<double>(x[k + 1]) - x[k];
        // The negated test also refuses a NaN spacing. Equal x at the first two knots gives k = 0
        // and error -2.
        if (!(h[k] > 0)) {
            error = -(k + 2);
            return;
        }
    }
    // Unknowns c_1 .. c_(n-2), at index k - 1.
    const std::int32_t m = n - 2;
    std::array<double, max_spline_knots> sub{}, diag{}, super{}, rhs{};
    for (std::int32_t k = 1; k <= m; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // The first sub and the last super entry would multiply the c of an end knot, which is 0;
        // the solver never reads them.
        sub[i] = h[k - 1];
        diag[i] = 2 * (h[k - 1] + h[k]);
        super[i] = h[k];
        rhs[i] = 3 * ((static_cast<double>(y[k + 1]) - y[k]) / h[k] - (static_cast<double>(y[k]) - y[k - 1]) / h[k - 1]);
    }
    std::int32_t solve_error = 0;
    solve_tridiagonal(sub, diag, super, rhs, 1, m, solve_error);
    if (solve_error != 0) {
        error = solve_error;
        return;
    }
    // Knots (0, 0), (0.5, 1), (1, 0) give diag 2 and rhs -12, so cc is 0, -6, 0. The first piece
    // gets b = 3 and d = -4 and reaches 3 * 0.5 - 4 * 0.125 = 1 at the middle knot.
    std::array<double, max_spline_knots> cc{};
    for (std::int32_t k = 1; k <= m; ++k)
        cc[k] = rhs[static_cast<std::size_t>(k - 1)];
    for (std::int32_t k = 0; k < n; ++k)
        c[k] = platform::to_float32(cc[k]);
    for (std::int32_t k = 0; k + 1 < n; ++k) {
        b[k] = platform::to_float32((static_cast<double>(y[k + 1]) - y[k]) / h[k] - (2 * cc[k] + cc[k + 1]) * h[k] / 3);
        d[k] = platform::to_float32((cc[k + 1] - cc[k]) / (3 * h[k]));
    }
    b[n - 1] = 0;
    d[n - 1] = 0;
}

float spline_value(std::int32_t n, std::span<const float> x, std::span<const float> a, std::span<const float> b,
                   std::span<const float> c, std::span<const float> d, float v)
{
    std::int32_t lo = 0, hi = n - 1;
    // Stops when lo and hi are neighbours. A v equal to an inner knot takes the piece that starts
    // there; at the last knot lo ends at n - 2, the start of the last piece.
    while (hi - lo > 1) {
        const std::int32_t mid = (lo + hi) / 2;
        if (v < x[mid])
            hi = mid;
        else
            lo = mid;
    }
    const double s = static_cast<double>(v) - x[lo];
    return platform::to_float32(((d[lo] * s + c[lo]) * s + b[lo]) * s + a[lo]);
}

} // namespace materials
