// The standard weighting tables of the integral quantities: colour-matching functions, illuminants,
// light and solar weights, white points and the test colour samples, in one read-only instance.
#pragma once
#include <cstdint>

namespace quantities {

/// Index of every illuminant table and choice: 0 A, 1 D65, 2 C.
enum illuminant_index : std::int32_t { illuminant_a = 0, illuminant_d65 = 1, illuminant_c = 2 };
/// Index of every observer table and choice: 0 CIE 1931 2 degree, 1 CIE 1964 10 degree.
enum observer_index : std::int32_t { observer_2deg = 0, observer_10deg = 1 };

/// Single-precision tables; every wavenumber is in 1/cm, the unit spectra are looked up in.
class color_factors
{
  public:
    /// Fills the tables and computes the derived fields, each intermediate stored as a 32-bit float.
    color_factors();

    float wavelength[81];         ///< 380, 385, ..., 780 nm
    float wavenumber[81];         ///< 1e7 / wavelength
    float x_bar[2][81];           ///< by observer_index
    float y_bar[2][81];
    float z_bar[2][81];
    float illuminant[3][81];      ///< by illuminant_index, 100 at 560 nm
    float wavelength_10nm[41];    ///< 380, 390, ..., 780 nm
    float wavenumber_10nm[41];    ///< 1e7 / wavelength_10nm to two decimals
    float light_weights[3][41];   ///< S V d-lambda, rows A, D65, C
    float light_weight_sums[3];
    float solar_en410[3][56];     ///< rows: nm, 1/cm, weight
    float solar_din67507[3][20];  ///< rows: nm, 1/cm, weight
    float white_point[3][6];      ///< rows Xn, Yn, Zn; column illuminant x 2 + observer
    float moon_solar[3][209];     ///< rows: nm, 1/cm, irradiance
    float moon_solar_sum;         ///< the weighted sum of the irradiances
    float tcs_reflectance[8][41]; ///< CIE 13.3 test colour samples 1 to 8 at wavelength_10nm
};

/// The one instance, built at the first call (before any quantity computes) and never written after.
const color_factors& the_color_factors();

/// The CIE 1931 spectral locus, 380 to 700 nm in 5-nm steps, to four decimals.
extern const float* const spectral_locus_x;
extern const float* const spectral_locus_y;
inline constexpr int spectral_locus_points = 65;

} // namespace quantities
