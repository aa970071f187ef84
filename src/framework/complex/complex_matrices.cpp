/*
 * Multiplies complex vectors and matrices, summing each element in long double through
 * extended_sum and rounding it to double once at the end. That rounding goes through to_float64,
 * so an element beyond the double range throws instead of becoming infinite. Products are returned
 * as new objects; only cv3_normalize changes its argument.
 */
#include "framework/complex/complex_matrices.h"

#include <cmath>
#include <string>

#include "framework/complex/checked_double.h"
#include "platform/dialogs.h"

namespace framework {

namespace {
// A sum of complex products in extended precision, rounded once.
struct extended_sum
{
    long double re = 0, im = 0;
    // Starts a sum by overwriting it, while add_product and sub_product continue one. The casts
    // widen a factor before each multiplication; without them the products would already be
    // rounded to double.
    void set_product(const dcomplex& a, const dcomplex& b)
    {
        re = static_cast<long double>(a.re) * b.re - static_cast<long double>(a.im) * b.im;
        im = static_cast<long double>(a.re) * b.im + static_cast<long double>(a.im) * b.re;
    }
    void add_product(const dcomplex& a, const dcomplex& b)
    {
        re += static_cast<long double>(a.re) * b.re - static_cast<long double>(a.im) * b.im;
        im += static_cast<long double>(a.re) * b.im + static_cast<long double>(a.im) * b.re;
    }
    void sub_product(const dcomplex& a, const dcomplex& b)
    {
        re -= static_cast<long double>(a.re) * b.re - static_cast<long double>(a.im) * b.im;
        im -= static_cast<long double>(a.re) * b.im + static_cast<long double>(a.im) * b.re;
    }
    dcomplex value() const { return {detail::to_float64(re), detail::to_float64(im)}; }
};

template <std::size_t n, typename M> M matrix_product(const M& a, const M& b)
{
    // The result is built apart from a and b, so a caller may assign it back to one of the
    // factors.
    M out;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            extended_sum s;
            // The k = 0 term starts the sum, so the loop begins at 1. For n = 2, out[2] is
            // a[2]*b[0] + a[3]*b[2].
            s.set_product(a[i * n], b[j]);
            for (std::size_t k = 1; k < n; ++k)
                s.add_product(a[i * n + k], b[k * n + j]);
            out[i * n + j] = s.value();
        }
    return out;
}
} // namespace

double cv3_norm(const cvector3& q)
{
    long double sum = 0;
    for (const dcomplex& c : q) {
        const long double m = dc_abs(c);
        // Squaring in long double keeps a modulus such as 1e200 from overflowing where that type
        // has a wider exponent range than double.
        sum += m * m;
    }
    return detail::to_float64(std::sqrt(sum));
}

cvector3 cv3_cross(const cvector3& p, const cvector3& q)
{
    extended_sum x, y, z;
    x.set_product(p[1], q[2]);
    x.sub_product(p[2], q[1]);
    y.set_product(p[2], q[0]);
    y.sub_product(p[0], q[2]);
    z.set_product(p[0], q[1]);
    z.sub_product(p[1], q[0]);
    return {x.value(), y.value(), z.value()};
}

void cv3_normalize(cvector3& q)
{
    const long double norm = cv3_norm(q);
    // A zero or tiny vector is not divided, so callers cannot count on unit length afterwards.
    if (norm <= 1e-10L) return;
    // No part can exceed the norm noticeably, so the quotients stay near 1 at most and a plain
    // cast is enough.
    for (dcomplex& c : q)
        c = {static_cast<double>(c.re / norm), static_cast<double>(c.im / norm)};
}

cvector2 cm2_apply(const cmatrix2& m, const cvector2& q)
{
    extended_sum first, second;
    first.set_product(m[0], q[0]);
    first.add_product(m[1], q[1]);
    second.set_product(m[2], q[0]);
    second.add_product(m[3], q[1]);
    return {first.value(), second.value()};
}

cmatrix2 cm2_mul(const cmatrix2& a, const cmatrix2& b)
{
    return matrix_product<2>(a, b);
}

cmatrix4 cm4_mul(const cmatrix4& a, const cmatrix4& b)
{
    return matrix_product<4>(a, b);
}

void show_cm2(const cmatrix2& m, std::string_view heading)
{
    const std::string text = std::string(heading) + "\r" + dc_to_string(m[0]) + " " + dc_to_string(m[1]) +
                             "\r" + dc_to_string(m[2]) + " " + dc_to_string(m[3]);
    platform::message_box(text);
}

} // namespace framework
