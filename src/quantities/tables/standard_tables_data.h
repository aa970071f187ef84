// The published standard tables at the grids and roundings the weighting tables keep (generated).
#pragma once

namespace quantities::tables {

/// Colour-matching functions at 380, 385, ..., 780 nm: row 0 CIE 1931 2 degree, row 1 CIE 1964 10 degree.
extern const float cmf_x[2][81];
extern const float cmf_y[2][81];
extern const float cmf_z[2][81];
/// Illuminants A, D65 and C at the same wavelengths, each 100 at 560 nm.
extern const float illuminants[3][81];
/// EN 410 light weights D65 V(lambda) d-lambda at 380, 390, ..., 780 nm (sum 100).
extern const float light_weights_d65[41];
/// EN 410 solar grid (nm) and its weights S(lambda) d-lambda (sum 1).
extern const float solar_en410_nm[56];
extern const float solar_en410_weights[56];
/// CIE 13.3 test colour samples 1 to 8 at 380, 390, ..., 780 nm.
extern const float tcs_reflectance[8][41];
/// CIE 1931 spectral locus from 380 to 700 nm in 5-nm steps.
extern const float locus_x[65];
extern const float locus_y[65];

} // namespace quantities::tables
