/*
 * Checks the narrowing of long double to float: a value is either rounded to a finite float or
 * refused with computation_error, and fits_float32 must agree with to_float32 on every row.
 */
#include "platform/float32.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

namespace {

struct float_case {
    const char* what;
    long double value;
    std::optional<float> stored; // nullopt: the conversion throws
};

TEST(float32, stores_what_fits_and_refuses_the_rest)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    // The midpoint lies halfway between FLT_MAX, 0x1.fffffep127, and 2^128. Ties go to the even
    // neighbour, here upwards, so it is refused, while a value just below it rounds down to
    // FLT_MAX. Underflow is no error: 1e-50 becomes zero.
    const float_case cases[] = {
        {"FLT_MAX", FLT_MAX, FLT_MAX},
        {"-FLT_MAX", -static_cast<long double>(FLT_MAX), -FLT_MAX},
        {"just below the rounding midpoint", 0x1.fffffefffffffp127L, FLT_MAX},
        {"the midpoint rounds to infinity", 0x1.ffffffp127L, std::nullopt},
        {"1e39", 1e39L, std::nullopt},
        {"-1e39", -1e39L, std::nullopt},
        {"double maximum", static_cast<long double>(DBL_MAX), std::nullopt},
        {"infinity", inf, std::nullopt},
        {"minus infinity", -inf, std::nullopt},
        {"nan", std::numeric_limits<long double>::quiet_NaN(), std::nullopt},
        {"underflow is zero", 1e-50L, 0.0f},
        {"rounded to nearest", 0.1L, 0.1f},
        {"zero", 0.0L, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::fits_float32(c.value), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(platform::to_float32(c.value), *c.stored);
        } else {
            EXPECT_THROW(platform::to_float32(c.value), platform::computation_error);
        }
    }
}

} // namespace
