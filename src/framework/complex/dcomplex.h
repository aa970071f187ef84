// Double-precision complex numbers of the optics: a record of two doubles and free functions on it.
// Computed in extended precision, rounded once into the result; nothing allocates.
#pragma once
#include <string>

namespace framework {

struct dcomplex
{
    double re = 0;
    double im = 0;
};

dcomplex dc_make(double re, double im);
void dc_zero(dcomplex& a);
void dc_one(dcomplex& a);

/// a + b and a − b; a part beyond the double range throws platform::computation_error with the text
/// "Error in c__add" or "Error in c__sub" (the recalculation reports it), a left unchanged.
dcomplex dc_add(const dcomplex& a, const dcomplex& b);
dcomplex dc_sub(const dcomplex& a, const dcomplex& b);

/// a·b; on overflow each part is limited to −1.7e308 .. 1.7e308.
dcomplex dc_mul(const dcomplex& a, const dcomplex& b);

/// a / b with |b|² rounded to a double; when that fails, |b|² in extended precision: 1 for a zero b,
/// else the quotient in extended precision.
dcomplex dc_div(const dcomplex& a, const dcomplex& b);

/// |a| as a double; dc_modulus is the same operation.
double dc_abs(const dcomplex& a);
double dc_modulus(const dcomplex& a);

/// The argument in [0, 2π); π/2 and 3π/2 exactly (in extended precision) on the imaginary axis, 0 for 0.
long double dc_arg(const dcomplex& a);

/// e^a; when e^re exceeds the double range (re above about 709.78), (cos im, sin im) · 1e300.
dcomplex dc_exp(const dcomplex& a);

/// The root with non-negative imaginary part, through the argument; 0 for 0.
dcomplex dc_sqrt(const dcomplex& a);

/// The same root by the algebraic formula: re = ±√((|a| + re)/2) with the sign of im (+ for im >= 0),
/// im = √((|a| − re)/2); 0 for 0.
dcomplex dc_sqrt_direct(const dcomplex& a);

/// "<re>  +<im> I" or "<re>  <im> I" (negative im), each part with 5 significant digits and 10
/// decimals in the system's decimal separator, in exponent form when the integer part needs more than
/// 5 digits.
std::string dc_to_string(const dcomplex& a);

} // namespace framework
