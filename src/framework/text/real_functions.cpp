/*
 * Both functions compute in long double and round their result to a 32-bit float.
 */
#include "framework/text/real_functions.h"

#include <cmath>
#include <numbers>

#include "platform/float32.h"

namespace framework {

float sinc(float x)
{
    // At 0 the quotient would be 0/0; this close to it, sin(x)/x differs from 1 by only about
    // x*x/6.
    if (std::fabs(x) < 1e-6f) return 1.0f;
    const long double v = x;
    return platform::to_float32(std::sin(v) / v);
}

float tan_degrees(float x)
{
    const long double angle =
        platform::to_float32(static_cast<long double>(x) * std::numbers::pi_v<long double> / 180.0L);
    return platform::to_float32(std::sin(angle) / std::cos(angle));
}

} // namespace framework
