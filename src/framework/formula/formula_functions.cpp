// Function values of the formula language with their domain rules.
#include "framework/formula/formula_functions.h"

#include <cmath>
#include <numbers>

#include "framework/formula/formula_state.h"

namespace framework::detail {

namespace {
constexpr long double pi = std::numbers::pi_v<long double>;

// Gives the arcsine through the arctangent: for a = 0.5 it is atan(0.5 / sqrt(0.75)) = π/6. The
// argument must lie strictly between -1 and 1, since the divisor is 0 at ±1 and the root has no
// real value beyond; both callers settle those cases first.
long double arcsine_ratio(long double a)
{
    return std::atan(a / std::sqrt(1 - a * a));
}
} // namespace

// Outside a function's domain the value is fixed and nothing is reported: ASIN and ACOS 0 for |a| > 1
// (ASIN(±1) = ±π/2, ACOS(-1) = π, ACOS(1) = 0), EXP 0 for |a| >= 3000, LN and LOG 0 for a <= 0,
// SQRT 0 for a < 0, SI 1 at 0, TAN 0 where cos a = 0, COT 0 where sin a = 0.
long double apply_formula_function(formula_function function, long double a)
{
    switch (function) {
    case formula_function::group:
        return a;
    case formula_function::abs:
        return std::fabs(a);
    case formula_function::atan:
        return std::atan(a);
    case formula_function::asin:
        if (a == 1) return pi / 2;
        if (a == -1) return -pi / 2;
        return std::fabs(a) > 1 ? 0 : arcsine_ratio(a);
    case formula_function::acos:
        if (a == 1) return 0;
        if (a == -1) return pi;
        // Arccosine as the complement of the arcsine: 0.5 gives π/2 - π/6 = π/3.
        return std::fabs(a) > 1 ? 0 : pi / 2 - arcsine_ratio(a);
    case formula_function::cos:
        return std::cos(a);
    case formula_function::exp:
        return std::fabs(a) >= 3000 ? 0 : std::exp(a);
    case formula_function::frac:
        // Truncation goes towards zero, so the fraction keeps the sign of a: -1.25 gives -0.25.
        return a - std::trunc(a);
    case formula_function::int_part:
        return std::trunc(a);
    case formula_function::ln:
        return a <= 0 ? 0 : std::log(a);
    case formula_function::sin:
        return std::sin(a);
    case formula_function::si:
        return a == 0 ? 1 : std::sin(a) / a;
    case formula_function::log:
        return a <= 0 ? 0 : std::log(a) / std::log(10.0L);
    case formula_function::sqr:
        return a * a;
    case formula_function::sqrt:
        return a < 0 ? 0 : std::sqrt(a);
    case formula_function::tan: {
        const long double c = std::cos(a);
        return c == 0 ? 0 : std::sin(a) / c;
    }
    case formula_function::sinh:
        return (std::exp(a) - std::exp(-a)) / 2;
    case formula_function::cosh:
        return (std::exp(a) + std::exp(-a)) / 2;
    case formula_function::tanh: {
        const long double p = std::exp(a), m = std::exp(-a);
        return (p - m) / (p + m);
    }
    case formula_function::rect:
        // Both edges count as inside, whereas STEP below is still 0 at a = 0.
        return std::fabs(a) <= 0.5L ? 1 : 0;
    case formula_function::step:
        return a > 0 ? 1 : 0;
    case formula_function::cot: {
        const long double s = std::sin(a);
        return s == 0 ? 0 : std::cos(a) / s;
    }
    case formula_function::rnd:
        // Spreads the draw from [0, 1) over [-a, a) for positive a. Each call advances the
        // thread's generator, so the number of evaluations affects later values.
        return 2 * a * (formula_random_uniform() - 0.5L);
    }
    return a;
}

// Works through exp(e·ln|b|) and restores the sign at the end. The order of the tests matters: e
// == 0 comes before b == 0 so that 0^0 is 1, and b == 0 must be gone before the logarithm. Zero to
// a negative exponent therefore gives 0.
long double formula_power(long double b, long double e)
{
    if (e > 3000 || e < -3000) return 0;
    if (e == 0) return 1;
    if (b == 0) return 0;
    const long double t = e * std::log(std::fabs(b));
    if (t > 3000 || t < -3000) return 0;
    const long double magnitude = std::exp(t);
    // (-2)^3 has half = 1.5 and becomes -8, (-2)^2 has half = 1 and stays 4. A fractional exponent
    // also keeps the sign: (-4)^0.5 gives -2.
    const long double half = e / 2;
    return b < 0 && half != std::trunc(half) ? -magnitude : magnitude;
}

} // namespace framework::detail
