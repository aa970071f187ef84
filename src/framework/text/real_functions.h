// Small real functions of the optics: sinc and the tangent of an angle in degrees.
#pragma once

namespace framework {

/// sin(x) / x, and 1 when |x| < 1e-6.
float sinc(float x);

/// The tangent of x degrees: the angle in radians is rounded to a 32-bit float, then sin / cos of it.
float tan_degrees(float x);

} // namespace framework
