/*
 * Evaluates the closed forms behind the OJL terms. ojl_f builds on ojl_erfc, while ojl_p serves
 * the inline ojl_g as an antiderivative taken at two points.
 */
#include "materials/terms/interband/ojl_functions.h"

#include <cmath>
#include <numbers>

#include "materials/terms/real_checked.h"

namespace materials {

long double ojl_erfc(long double z)
{
    const long double t = 1 / (1 + 0.5L * std::fabs(z));
    const long double poly =
        -1.26551223L +
        t * (1.00002368L +
             t * (0.37409196L +
                  t * (0.09678418L +
                       t * (-0.18628806L +
                            t * (0.27886807L +
                                 t * (-1.13520398L + t * (1.48851587L + t * (-0.82215223L + t * 0.17087277L))))))));
    const long double y = t * std::exp(-z * z + poly);
    // The fit is made for |z|; a negative z is mirrored by erfc(z) = 2 − erfc(−z).
    return z >= 0 ? y : 2 - y;
}

long double ojl_f(long double y)
{
    const long double root = checked_root(y);
    return std::sqrt(std::numbers::pi_v<long double>) / 2 * ojl_erfc(root) + root * std::exp(-y);
}

long double ojl_p(long double y)
{
    // y must lie strictly between 0 and 1: at either end v is ±1, the root is 0 and
    // checked_quotient throws.
    const long double v = 1 - 2 * y;
    const long double arcsin = std::atan(checked_quotient(v, checked_root(1 - v * v)));
    return -(v / 4) * checked_root(y - y * y) - arcsin / 8;
}

} // namespace materials
