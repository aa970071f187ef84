/*
 * Does complex arithmetic by widening the parts to long double, working there and narrowing only
 * finished parts, so that intermediate squares and products have more room than the result. Each
 * operation has its own answer to a result that does not fit a double: sums and differences throw,
 * products are limited, the exponential switches to a fixed magnitude, and division retries with a
 * wider divisor. The polar root is built on dc_abs and dc_arg, the direct root on dc_abs alone.
 * The arithmetic keeps no state between calls.
 */
#include "framework/complex/dcomplex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "framework/complex/checked_double.h"
#include "platform/errors.h"
#include "platform/locale_info.h"

namespace framework {

namespace {
constexpr long double pi = std::numbers::pi_v<long double>;
constexpr long double mul_limit = 1.7e308L;

long double limited(long double v)
{
    return std::clamp(v, -mul_limit, mul_limit);
}

// One part in fixed notation: rounded to 5 significant digits, written with 10 decimals.
std::string part_text(double v)
{
    char buf[64];
    const double magnitude = std::fabs(v);
    std::to_chars_result res{};
    // From 99999.5 on, rounding to five digits gives 1.0000e+05, which needs a sixth integer
    // digit; 123456 is therefore written as 1.2346E+05.
    if (magnitude >= 99999.5) {
        res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 4);
    } else {
        char sig[32];
        // The value rounded to 5 significant digits, then padded with zeros to 10 decimals.
        auto r = std::to_chars(sig, sig + sizeof sig, v, std::chars_format::scientific, 4);
        // 3.14159265 becomes the text 3.1416e+00, is read back as 3.1416 and leaves as
        // 3.1416000000. Formatting v itself with 10 decimals would show digits beyond the fifth.
        double rounded = 0;
        std::from_chars(sig, r.ptr, rounded);
        res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 10);
    }
    std::string text;
    for (const char* c = buf; c != res.ptr; ++c) {
        // to_chars writes a point whatever the locale is, so the system's separator has to be put
        // in here.
        if (*c == '.')
            text += platform::decimal_separator();
        else
            text += *c == 'e' ? 'E' : *c;
    }
    return text;
}
} // namespace

dcomplex dc_make(double re, double im)
{
    return {re, im};
}
void dc_zero(dcomplex& a)
{
    a = {0, 0};
}
void dc_one(dcomplex& a)
{
    a = {1, 0};
}

dcomplex dc_add(const dcomplex& a, const dcomplex& b)
{
    const long double re = static_cast<long double>(a.re) + b.re;
    const long double im = static_cast<long double>(a.im) + b.im;
    if (!detail::fits_float64(re) || !detail::fits_float64(im))
        throw platform::computation_error("Error in c__add");
    return {static_cast<double>(re), static_cast<double>(im)};
}

dcomplex dc_sub(const dcomplex& a, const dcomplex& b)
{
    const long double re = static_cast<long double>(a.re) - b.re;
    const long double im = static_cast<long double>(a.im) - b.im;
    if (!detail::fits_float64(re) || !detail::fits_float64(im))
        throw platform::computation_error("Error in c__sub");
    return {static_cast<double>(re), static_cast<double>(im)};
}

dcomplex dc_mul(const dcomplex& a, const dcomplex& b)
{
    const long double ar = a.re, ai = a.im, br = b.re, bi = b.im;
    const long double re = ar * br - ai * bi;
    const long double im = ar * bi + ai * br;
    if (detail::fits_float64(re) && detail::fits_float64(im))
        return {static_cast<double>(re), static_cast<double>(im)};
    // Each part is limited on its own: (1e200, 0) times (1e200, 1) gives 1e400 and 1e200, of which
    // only the first is cut to 1.7e308.
    return {static_cast<double>(limited(re)), static_cast<double>(limited(im))};
}

dcomplex dc_div(const dcomplex& a, const dcomplex& b)
{
    const long double ar = a.re, ai = a.im, br = b.re, bi = b.im;
    const long double m2_extended = br * br + bi * bi;
    const double m2 = static_cast<double>(m2_extended);
    const long double num_re = ar * br + ai * bi;
    const long double num_im = br * ai - ar * bi;
    // The rounded |b|² can be unusable although b is not: for b = (1e-170, 0) the square 1e-340
    // rounds to 0, for (1e200, 0) it becomes infinite. Both cases go on to the extended divisor
    // below.
    if (m2 != 0 && std::isfinite(m2)) {
        const long double re = num_re / m2, im = num_im / m2;
        if (detail::fits_float64(re) && detail::fits_float64(im))
            return {static_cast<double>(re), static_cast<double>(im)};
    }
    // The fault path: |b|² again in extended precision.
    if (m2_extended == 0) return {1, 0};
    return {detail::to_float64(num_re / m2_extended), detail::to_float64(num_im / m2_extended)};
}

double dc_abs(const dcomplex& a)
{
    return detail::to_float64(
        std::sqrt(static_cast<long double>(a.re) * a.re + static_cast<long double>(a.im) * a.im));
}

double dc_modulus(const dcomplex& a)
{
    return dc_abs(a);
}

long double dc_arg(const dcomplex& a)
{
    if (a.re != 0) {
        long double phi = std::atan(static_cast<long double>(a.im) / a.re);
        // atan covers only −π/2 to π/2, so the left half-plane is moved by half a turn and
        // negative angles by a full one. For (−1, −1): π/4, then −3π/4, then 5π/4.
        if (a.re < 0) phi += a.im >= 0 ? pi : -pi;
        if (phi < 0) phi += 2 * pi;
        return phi;
    }
    if (a.im > 0) return pi / 2;
    if (a.im < 0) return 3 * pi / 2;
    return 0;
}

dcomplex dc_exp(const dcomplex& a)
{
    const long double e = std::exp(static_cast<long double>(a.re));
    const long double c = std::cos(static_cast<long double>(a.im)),
                      s = std::sin(static_cast<long double>(a.im));
    if (!detail::fits_float64(e)) return {static_cast<double>(c * 1e300L), static_cast<double>(s * 1e300L)};
    // The factor is rounded to a double before it multiplies the parts, so the result carries that
    // rounding as well.
    const long double scale = static_cast<double>(e);
    return {static_cast<double>(scale * c), static_cast<double>(scale * s)};
}

dcomplex dc_sqrt(const dcomplex& a)
{
    if (a.re == 0 && a.im == 0) return {0, 0};
    const long double r = std::sqrt(static_cast<long double>(dc_abs(a)));
    // Half of an angle in [0, 2π) lies in [0, π), where the sine is not negative; this is what
    // selects the root with non-negative imaginary part.
    const long double phi = dc_arg(a) / 2;
    return {static_cast<double>(r * std::cos(phi)), static_cast<double>(r * std::sin(phi))};
}

dcomplex dc_sqrt_direct(const dcomplex& a)
{
    if (a.re == 0 && a.im == 0) return {0, 0};
    // For 3 − 4i, m is 5 and the roots are 2 and 1; the negative im turns the real part to −2, and
    // (−2 + i)² is 3 − 4i again.
    const long double m = dc_abs(a);
    // max() keeps a rounding of m just below |re| from making a root of a negative number.
    long double re = std::sqrt(std::max(0.0L, (m + a.re) / 2));
    if (a.im < 0) re = -re;
    const long double im = std::sqrt(std::max(0.0L, (m - a.re) / 2));
    return {static_cast<double>(re), static_cast<double>(im)};
}

std::string dc_to_string(const dcomplex& a)
{
    // A negative imaginary part brings its own minus sign from part_text, so only the plus is
    // added here.
    return part_text(a.re) + (a.im >= 0 ? "  +" : "  ") + part_text(a.im) + " I";
}

} // namespace framework
