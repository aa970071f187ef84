/*
 * Builds exponentials, quotients of products and square roots from the basic operations of
 * complex_parts, with each complex number passed as two 32-bit floats. Every intermediate product
 * or quotient is rounded to 32 bits before the next step, so the order of the factors can affect
 * the last digits. The root functions form their quotient first and pass it to
 * complex_sqrt_checked. A zero denominator raises no error: complex_div answers (1, 0), whose root
 * is again (1, 0).
 */
#include "framework/complex/complex_compositions.h"

#include <cmath>

#include "framework/complex/complex_parts.h"
#include "platform/float32.h"

namespace framework {

using platform::to_float32;

void complex_exp(float re, float im, float& z_re, float& z_im)
{
    // The magnitude is rounded on its own, so an re above about 88.72 throws here, even where a
    // small cosine and sine would bring both parts back into range.
    const long double e = to_float32(std::exp(static_cast<long double>(re)));
    const float out_re = to_float32(e * std::cos(static_cast<long double>(im)));
    const float out_im = to_float32(e * std::sin(static_cast<long double>(im)));
    z_re = out_re;
    z_im = out_im;
}

float complex_abs(float re, float im)
{
    return to_float32(std::hypot(static_cast<long double>(re), static_cast<long double>(im)));
}

void complex_ratio_2(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                     float z4_re, float z4_im, float& z_re, float& z_im)
{
    float n_re, n_im, d_re, d_im;
    complex_mul(z1_re, z1_im, z2_re, z2_im, n_re, n_im);
    complex_mul(z3_re, z3_im, z4_re, z4_im, d_re, d_im);
    complex_div(n_re, n_im, d_re, d_im, z_re, z_im);
}

void complex_ratio_3(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                     float z4_re, float z4_im, float z5_re, float z5_im, float z6_re, float z6_im,
                     float& z_re, float& z_im)
{
    float n_re, n_im, d_re, d_im;
    complex_mul(z1_re, z1_im, z2_re, z2_im, n_re, n_im);
    // The running product is input and output at once. This works because complex_mul takes its
    // inputs by value and writes the outputs only after both parts are computed.
    complex_mul(n_re, n_im, z3_re, z3_im, n_re, n_im);
    complex_mul(z4_re, z4_im, z5_re, z5_im, d_re, d_im);
    complex_mul(d_re, d_im, z6_re, z6_im, d_re, d_im);
    complex_div(n_re, n_im, d_re, d_im, z_re, z_im);
}

void complex_sqrt_checked(float re, float im, float& z_re, float& z_im)
{
    // The root of complex_sqrt, turned into the one whose real part is not negative.
    float out_re, out_im;
    complex_sqrt(re, im, out_re, out_im);
    // complex_sqrt halves an angle between 0 and 2π, so a negative im gives a root with a negative
    // real part: for (3, -4) it returns (-2, 1), which becomes (2, -1) here. Both signs must
    // change together, or the result would no longer be a root.
    if (out_re < 0) {
        out_re = -out_re;
        out_im = -out_im;
    }
    z_re = out_re;
    z_im = out_im;
}

void complex_sqrt_ratio_2(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                          float z4_re, float z4_im, float& z_re, float& z_im)
{
    float q_re, q_im;
    complex_ratio_2(z1_re, z1_im, z2_re, z2_im, z3_re, z3_im, z4_re, z4_im, q_re, q_im);
    complex_sqrt_checked(q_re, q_im, z_re, z_im);
}

void complex_sqrt_ratio_3(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                          float z4_re, float z4_im, float z5_re, float z5_im, float z6_re, float z6_im,
                          float& z_re, float& z_im)
{
    float q_re, q_im;
    complex_ratio_3(z1_re, z1_im, z2_re, z2_im, z3_re, z3_im, z4_re, z4_im, z5_re, z5_im, z6_re, z6_im, q_re,
                    q_im);
    complex_sqrt_checked(q_re, q_im, z_re, z_im);
}

void complex_sqrt_quotient(float z1_re, float z1_im, float z2_re, float z2_im, float& z_re, float& z_im)
{
    float q_re, q_im;
    complex_div(z1_re, z1_im, z2_re, z2_im, q_re, q_im);
    complex_sqrt_checked(q_re, q_im, z_re, z_im);
}

} // namespace framework
