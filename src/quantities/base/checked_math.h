// The arithmetic of the quantities as a floating-point unit with its exceptions unmasked would do it: a
// zero divisor, a logarithm of a non-positive number or a result beyond the float range is an error.
#pragma once
#include <cmath>

#include "platform/errors.h"
#include "platform/float32.h"

namespace quantities {

/// a / b stored as a float; b = 0 throws platform::computation_error.
inline float divide(long double a, long double b)
{
    if (b == 0) throw platform::computation_error("Division by zero");
    return platform::to_float32(a / b);
}

/// ln x; x <= 0 throws platform::computation_error.
inline long double checked_log(long double x)
{
    if (!(x > 0)) throw platform::computation_error("Invalid floating point operation");
    return std::log(x);
}

/// The cube root as exp(ln(x) / 3).
inline float cube_root(long double x)
{
    return platform::to_float32(std::exp(checked_log(x) / 3));
}

/// A result stored as a float (non-finite or out of range throws).
inline float stored(long double x)
{
    return platform::to_float32(x);
}

} // namespace quantities
