// Checked conversions into the 32-bit floats in which values are stored.
#pragma once
#include <limits>

#include "platform/errors.h"

namespace platform {

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the 80-bit extended type");

/// The value as a 32-bit float, rounded to nearest; a non-finite value or one beyond the float range
/// throws computation_error, as storing it would have raised a floating-point error.
float to_float32(long double value);

/// True when the value can be stored as a 32-bit float without an error.
bool fits_float32(long double value) noexcept;

} // namespace platform
