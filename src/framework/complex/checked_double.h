// Storing an extended result into a 64-bit float as the floating-point unit does it: a value beyond the
// double range is an error, not an infinity.
#pragma once
#include <cmath>

#include "platform/errors.h"

namespace framework::detail {

inline bool fits_float64(long double value) noexcept
{
    return std::isfinite(static_cast<double>(value));
}

/// The value rounded to a double; throws platform::computation_error when it does not fit.
inline double to_float64(long double value)
{
    const double d = static_cast<double>(value);
    if (!std::isfinite(d)) throw platform::computation_error("Floating point overflow");
    return d;
}

} // namespace framework::detail
