// Real arithmetic of the model terms that raises the floating-point faults as errors: a zero divisor or
// the root of a negative number stops the recalculation instead of giving an infinity or a NaN.
#pragma once
#include <cmath>

#include "platform/errors.h"

namespace materials {

/// a / b in extended precision; b = 0 throws platform::computation_error.
inline long double checked_quotient(long double a, long double b)
{
    if (b == 0) throw platform::computation_error("Floating point division by zero");
    return a / b;
}

/// √a in extended precision; a < 0 throws platform::computation_error (invalid operation).
inline long double checked_root(long double a)
{
    if (a < 0 || std::isnan(a)) throw platform::computation_error("Invalid floating point operation");
    return std::sqrt(a);
}

} // namespace materials
