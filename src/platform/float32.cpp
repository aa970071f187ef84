#include "platform/float32.h"

#include <cmath>

namespace platform {

bool fits_float32(long double value) noexcept
{
    if (!std::isfinite(value)) return false;
    // Values that round to FLT_MAX are still representable; anything that rounds beyond it overflows.
    const float f = static_cast<float>(value);
    return std::isfinite(f);
}

float to_float32(long double value)
{
    if (!fits_float32(value)) throw computation_error("Floating point overflow");
    return static_cast<float>(value);
}

} // namespace platform
