// Single-precision complex compositions of the first anisotropic layer method; parts as 32-bit floats.
#pragma once

namespace framework {

/// e^z: e^re rounded to a 32-bit float (beyond its range: platform::computation_error) times (cos, sin).
void complex_exp(float re, float im, float& z_re, float& z_im);

/// |z| as a 32-bit float.
float complex_abs(float re, float im);

/// (z1·z2) / (z3·z4) with complex_mul and complex_div.
void complex_ratio_2(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                     float z4_re, float z4_im, float& z_re, float& z_im);

/// (z1·z2·z3) / (z4·z5·z6), each product formed from the left.
void complex_ratio_3(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                     float z4_re, float z4_im, float z5_re, float z5_im, float z6_re, float z6_im,
                     float& z_re, float& z_im);

/// The root with non-negative real part; 0 for 0.
void complex_sqrt_checked(float re, float im, float& z_re, float& z_im);

/// complex_sqrt_checked of complex_ratio_2, of complex_ratio_3, and of z1 / z2.
void complex_sqrt_ratio_2(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                          float z4_re, float z4_im, float& z_re, float& z_im);
void complex_sqrt_ratio_3(float z1_re, float z1_im, float z2_re, float z2_im, float z3_re, float z3_im,
                          float z4_re, float z4_im, float z5_re, float z5_im, float z6_re, float z6_im,
                          float& z_re, float& z_im);
void complex_sqrt_quotient(float z1_re, float z1_im, float z2_re, float z2_im, float& z_re, float& z_im);

} // namespace framework
