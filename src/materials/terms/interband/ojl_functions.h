// The special functions of the OJL terms, in extended precision.
#pragma once

namespace materials {

/// erfc(z) by the ten-coefficient Chebyshev fit (fractional error below 1.2e-7).
long double ojl_erfc(long double z);
/// F(y) = (√pi/2) erfc(√y) + √y exp(−y), y >= 0 (a negative y throws platform::computation_error).
long double ojl_f(long double y);
/// P(y) = −((1 − 2y)/4) √(y − y²) − arcsin(1 − 2y)/8, an antiderivative of √(y (1 − y)); the arcsine as
/// arctan(v / √(1 − v²)), v = 1 − 2y.
long double ojl_p(long double y);
/// G(p, q) = P(1 − q) − P(p), the integral of √(y (1 − y)) from p to 1 − q.
inline long double ojl_g(long double p, long double q)
{
    return ojl_p(1 - q) - ojl_p(p);
}

} // namespace materials
