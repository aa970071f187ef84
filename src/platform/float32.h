// Checked conversions into the 32-bit floats in which values are stored.
#pragma once
#include <cmath>
#include <limits>

#include "platform/errors.h"

namespace platform {

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the 80-bit extended type");

/// True when the value can be stored as a 32-bit float without an error.
inline bool fits_float32(long double value) noexcept
{
    // Values that round to FLT_MAX are still representable; from the midpoint between FLT_MAX and the
    // next power of two on, rounding to nearest (ties to even) gives infinity. Compared before the
    // cast, which is undefined for values out of range. Inline: the recalculations store every point.
    constexpr long double overflow_threshold = 0x1.ffffffp127L;
    return std::isfinite(value) && std::fabs(value) < overflow_threshold;
}

/// Throws the computation error of a value that does not fit.
[[noreturn]] void throw_float32_overflow();

/// The value as a 32-bit float, rounded to nearest; a non-finite value or one beyond the float range
/// throws computation_error, as storing it would have raised a floating-point error.
inline float to_float32(long double value)
{
    if (!fits_float32(value)) throw_float32_overflow();
    return static_cast<float>(value);
}

} // namespace platform
