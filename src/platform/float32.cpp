#include "platform/float32.h"

#include <cmath>

namespace platform {

bool fits_float32(long double value) noexcept
{
    // Values that round to FLT_MAX are still representable; from the midpoint between FLT_MAX and the
    // next power of two on, rounding to nearest (ties to even) gives infinity. Compared before the
    // cast, which is undefined for values out of range.
    constexpr long double overflow_threshold = 0x1.ffffffp127L;
    return std::isfinite(value) && std::fabs(value) < overflow_threshold;
}

float to_float32(long double value)
{
    if (!fits_float32(value)) throw computation_error("Floating point overflow");
    return static_cast<float>(value);
}

} // namespace platform
