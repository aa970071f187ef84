// The complex arithmetic of the distributions' transfer matrices, written as operators on the optics'
// double-precision complex numbers, and the matrix of one interface.
#pragma once
#include "framework/complex/complex_matrices.h"

namespace layers::detail {

using framework::dcomplex;

inline dcomplex operator+(const dcomplex& a, const dcomplex& b)
{
    return framework::dc_add(a, b);
}
inline dcomplex operator-(const dcomplex& a, const dcomplex& b)
{
    return framework::dc_sub(a, b);
}
inline dcomplex operator*(const dcomplex& a, const dcomplex& b)
{
    return framework::dc_mul(a, b);
}
inline dcomplex operator/(const dcomplex& a, const dcomplex& b)
{
    return framework::dc_div(a, b);
}
inline dcomplex real(double v)
{
    return framework::dc_make(v, 0);
}
inline double norm(const dcomplex& a)
{
    return a.re * a.re + a.im * a.im;
}
/// e^{i k u}.
inline dcomplex phase(double k, const dcomplex& u)
{
    return framework::dc_exp(framework::dc_make(-k * u.im, k * u.re));
}

/// (1/t) [[1, r], [r, 1]] with r = (a1 - a2)/(a1 + a2), t = 2 a1/(a1 + a2): the amplitudes on the side
/// of admittance a1 from those on the side of a2.
inline framework::cmatrix2 interface_matrix(const dcomplex& a1, const dcomplex& a2)
{
    const dcomplex sum = a1 + a2;
    const dcomplex r = (a1 - a2) / sum;
    const dcomplex inv_t = sum / (real(2) * a1);
    return {inv_t, r * inv_t, r * inv_t, inv_t};
}

} // namespace layers::detail
