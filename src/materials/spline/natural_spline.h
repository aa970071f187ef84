// The natural cubic spline through a handful of knots: its coefficients (a tridiagonal system for the
// second-derivative terms, zero at both end knots) and its value by bisection over the knots.
#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace materials {

/// A spline holds at least 3 and at most 200 knots.
inline constexpr std::int32_t min_spline_knots = 3;
inline constexpr std::int32_t max_spline_knots = 200;

using knot_array = std::array<float, max_spline_knots>;

/// Error of spline_coefficients for fewer than three knots (or more than the arrays hold).
inline constexpr std::int32_t spline_knot_count_error = 1;

/// Gaussian elimination without pivoting on a tridiagonal system of m unknowns; the solution
/// overwrites rhs. mode 1 factors and solves, 2 only factors, 3 only solves with a factored system.
/// error: 0, 1 for a mode outside 1 to 3 or m < 1, 2 for a pivot that is exactly 0.
void solve_tridiagonal(std::span<double> sub, std::span<double> diag, std::span<double> super,
                       std::span<double> rhs, std::int32_t mode, std::int32_t m, std::int32_t& error);

/// The natural cubic spline through n knots: on [x_k, x_k+1], S = y_k + b_k s + c_k s^2 + d_k s^3 with
/// s = x - x_k and c = 0 at both end knots. Knots must have strictly increasing x: otherwise error is
/// -(k + 2) for the first interval k that is not positive. On any error the coefficients stay as they
/// were.
void spline_coefficients(std::span<const float> x, std::span<const float> y, std::int32_t n,
                         std::span<float> b, std::span<float> c, std::span<float> d, std::int32_t& error);

/// The spline at v, for x_0 <= v <= x_(n-1): the interval that begins at or below v (the last one at
/// the last knot).
float spline_value(std::int32_t n, std::span<const float> x, std::span<const float> a, std::span<const float> b,
                   std::span<const float> c, std::span<const float> d, float v);

} // namespace materials
