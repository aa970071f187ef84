// Complex arithmetic on separately passed parts: x = (x_re, x_im), y = (y_re, y_im), result z.
// Computed in extended precision and rounded once into the outputs; nothing allocates.
#pragma once

namespace framework {

// Single precision. A result beyond the float range throws platform::computation_error.
void complex_add(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im);
void complex_sub(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im);
void complex_mul(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im);
/// x / y over |y|² rounded to a double; any floating-point fault (a zero divisor above all) gives (1, 0).
void complex_div(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im);
/// x / y as complex_div forms it, for the dielectric functions: a zero divisor throws
/// platform::computation_error("Floating point division by zero"), a result beyond the float range
/// ("Floating point overflow") too, so that the recalculation stops and reports it.
void complex_div_checked(float x_re, float x_im, float y_re, float y_im, float& z_re, float& z_im);

/// The argument in [0, 2π); on the imaginary axis π/2 or 3π/2 as 32-bit floats, 0 for 0.
long double complex_arg(float re, float im);

/// The root with non-negative imaginary part: (0, √|x|) for a negative real x; (0, 0) for 0.
void complex_sqrt(float re, float im, float& z_re, float& z_im);

// Double precision, for the multilayer optics. Results beyond the double range throw.
void complex_add_double(double x_re, double x_im, double y_re, double y_im, double& z_re, double& z_im);
void complex_mul_double(double x_re, double x_im, double y_re, double y_im, double& z_re, double& z_im);
/// x / y; when |y|² (as a double) is not above 0 both parts are 1e10.
void complex_div_double(double x_re, double x_im, double y_re, double y_im, double& z_re, double& z_im);
/// The root with non-negative imaginary part, its angle taken from complex_arg of the parts rounded to
/// 32-bit floats; 0 for 0.
void complex_sqrt_double(double re, double im, double& z_re, double& z_im);

} // namespace framework
