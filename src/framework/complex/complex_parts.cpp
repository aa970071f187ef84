/*
 * Does complex arithmetic on separate real and imaginary parts, for 32-bit floats and for doubles,
 * with long double in between. Outputs are written only once both parts are known, so an output
 * may be the same variable as an input, and a throw leaves the outputs untouched. The divisions
 * differ in their answer to a zero divisor: complex_div gives (1, 0), complex_div_checked throws
 * and complex_div_double gives (1e10, 1e10). The roots work in polar form and share complex_arg.
 */
#include "framework/complex/complex_parts.h"

#include <cmath>
#include <numbers>

#include "framework/complex/checked_double.h"
#include "platform/float32.h"

namespace framework {

using platform::to_float32;

namespace {
constexpr long double pi = std::numbers::pi_v<long double>;
} // namespace

void complex_add(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im)
{
    const float re = to_float32(static_cast<long double>(x_re) + y_re);
    const float im = to_float32(static_cast<long double>(x_im) + y_im);
    z_re = re;
    z_im = im;
}

void complex_sub(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im)
{
    const float re = to_float32(static_cast<long double>(x_re) - y_re);
    const float im = to_float32(static_cast<long double>(x_im) - y_im);
    z_re = re;
    z_im = im;
}

void complex_mul(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im)
{
    const long double a = x_re, b = x_im, c = y_re, d = y_im;
    const float re = to_float32(a * c - b * d);
    const float im = to_float32(a * d + b * c);
    z_re = re;
    z_im = im;
}

void complex_div(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im)
{
    const long double a = x_re, b = x_im, c = y_re, d = y_im;
    // Rounding |y|² to a double may overflow, dividing by it may fail: every such fault gives (1, 0).
    const double m2 = static_cast<double>(c * c + d * d);
    if (m2 == 0 || !std::isfinite(m2)) {
        z_re = 1.0f;
        z_im = 0.0f;
        return;
    }
    // The fraction is expanded with the conjugate of y. For (1, 2) / (3, 4), m2 is 25, re is (3 +
    // 8) / 25 = 0.44 and im is (6 - 4) / 25 = 0.08.
    const long double re = (a * c + b * d) / m2;
    const long double im = (c * b - a * d) / m2;
    if (!platform::fits_float32(re) || !platform::fits_float32(im)) {
        z_re = 1.0f;
        z_im = 0.0f;
        return;
    }
    z_re = static_cast<float>(re);
    z_im = static_cast<float>(im);
}

void complex_div_checked(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im)
{
    const long double a = x_re, b = x_im, c = y_re, d = y_im;
    // Same quotient as complex_div, but an overflow or a zero divisor reaches the caller as
    // computation_error instead of a substitute value.
    const double m2 = detail::to_float64(c * c + d * d);
    if (m2 == 0) throw platform::computation_error("Floating point division by zero");
    const float re = to_float32((a * c + b * d) / m2);
    const float im = to_float32((c * b - a * d) / m2);
    z_re = re;
    z_im = im;
}

// Gives the angle counted from 0 up to 2π, not from -π to π; the square roots rely on this, since
// their branch follows from halving it. The angle of (0, 0) is 0.
long double complex_arg(float re, float im)
{
    if (re != 0) {
        long double phi = std::atan(static_cast<long double>(im) / re);
        // atan covers only the right half plane, so a negative re needs a half turn. For (-1, -1),
        // atan gives π/4, this step makes it -3π/4 and the next one 5π/4.
        if (re < 0) phi += im >= 0 ? pi : -pi;
        if (phi < 0) phi += 2 * pi;
        return phi;
    }
    // On the imaginary axis the quotient im / re does not exist, so the angle is set directly. It
    // is rounded to a 32-bit float, unlike the angles above, and roots of purely imaginary numbers
    // carry that rounding.
    if (im > 0) return static_cast<float>(pi / 2);
    if (im < 0) return static_cast<float>(3 * pi / 2);
    return 0;
}

void complex_sqrt(float re, float im, float& z_re, float& z_im)
{
    // r is the modulus of the root, not of the number. For (-3, 4) the modulus is 5, r is about
    // 2.236, and half the angle leads to the root (1, 2).
    const long double r = std::sqrt(std::hypot(static_cast<long double>(re), static_cast<long double>(im)));
    if (r == 0) {
        z_re = 0;
        z_im = 0;
        return;
    }
    const long double phi = complex_arg(re, im) / 2;
    const float out_re = to_float32(r * std::cos(phi));
    const float out_im = to_float32(r * std::sin(phi));
    z_re = out_re;
    z_im = out_im;
}

void complex_add_double(double x_re, double x_im, double y_re, double y_im, double& z_re, double& z_im)
{
    const double re = detail::to_float64(static_cast<long double>(x_re) + y_re);
    const double im = detail::to_float64(static_cast<long double>(x_im) + y_im);
    z_re = re;
    z_im = im;
}

void complex_mul_double(double x_re, double x_im, double y_re, double y_im, double& z_re, double& z_im)
{
    const long double a = x_re, b = x_im, c = y_re, d = y_im;
    const double re = detail::to_float64(a * c - b * d);
    const double im = detail::to_float64(a * d + b * c);
    z_re = re;
    z_im = im;
}

void complex_div_double(double x_re, double x_im, double y_re, double y_im, double& z_re, double& z_im)
{
    const long double a = x_re, b = x_im, c = y_re, d = y_im;
    const double m2 = detail::to_float64(c * c + d * d);
    // m2 can also be 0 for a divisor that is not: parts of 1e-200 have squares near 1e-400, which
    // round to 0 as a double.
    if (!(m2 > 0)) {
        z_re = 1e10;
        z_im = 1e10;
        return;
    }
    const double re = detail::to_float64((a * c + b * d) / m2);
    const double im = detail::to_float64((c * b - a * d) / m2);
    z_re = re;
    z_im = im;
}

void complex_sqrt_double(double re, double im, double& z_re, double& z_im)
{
    const long double r = std::sqrt(std::hypot(static_cast<long double>(re), static_cast<long double>(im)));
    if (r == 0) {
        z_re = 0;
        z_im = 0;
        return;
    }
    // complex_arg takes 32-bit parts, so the angle has that precision while r is formed from the
    // full doubles. A part beyond the 32-bit range, such as 1e39, throws here.
    const long double phi = complex_arg(to_float32(re), to_float32(im)) / 2;
    const double out_re = detail::to_float64(r * std::cos(phi));
    const double out_im = detail::to_float64(r * std::sin(phi));
    z_re = out_re;
    z_im = out_im;
}

} // namespace framework
