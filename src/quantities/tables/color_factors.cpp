// The constructor of the weighting tables: the generated CIE and EN 410 values, the DIN 67507, white-point
// and Parry Moon constants, and the derived rows.
#include "quantities/tables/color_factors.h"

#include <cstring>

#include "quantities/tables/standard_tables_data.h"

namespace quantities {
namespace {

// Constants and generated arrays are combined into one table object, built on first use and handed
// out read-only. The constructor first copies the base tables, then derives wavelengths,
// wavenumbers, the weights of two further illuminants and the sums from them, so the copies must
// stay ahead of the loops. Solar tables share one layout: row 0 wavelength, row 1 wavenumber, row
// 2 weight or irradiance.
constexpr float din67507_nm[20] = {300, 340, 380, 420, 460, 500, 540, 580, 620, 660,
                                   700, 740, 780, 900, 1100, 1300, 1500, 1700, 1900, 2500};
// Entry i belongs to din67507_nm[i]. The weights add up to 1.000, so a weighted sum needs no
// further division, and a changed weight must be balanced by the others.
constexpr float din67507_weights[20] = {0.005f, 0.024f, 0.032f, 0.050f, 0.065f, 0.063f, 0.058f,
                                        0.054f, 0.055f, 0.049f, 0.046f, 0.041f, 0.037f, 0.139f,
                                        0.097f, 0.058f, 0.039f, 0.026f, 0.018f, 0.044f};

// Xn and Zn by column illuminant x 2 + observer; Yn is 100 throughout.
constexpr float white_x[6] = {109.85f, 111.15f, 95.05f, 94.81f, 98.07f, 97.28f};
// Both arrays must keep the same column order: column 3 = 1 x 2 + 1 pairs X 94.81 with Z 107.34.
constexpr float white_z[6] = {35.58f, 35.20f, 108.90f, 107.34f, 118.22f, 116.14f};

// Parry Moon: 295 to 320 nm at 1 nm, then 330 to 2150 nm at 10 nm. The 296 and 298 nm values stand as
// published, far above their neighbours.
constexpr float moon_irradiance[209] = {
    0.000209f, 8.35f, 0.000287f, 9.87f, 0.0346f, 0.081f, 0.177f, 0.342f, 0.647f, 1.16f, 1.91f, 2.89f, 4.15f,
    6.11f, 8.38f, 11, 13.9f, 17.2f, 21, 25.4f, 30, 34.8f, 39.8f, 44.9f, 49.5f, 54,
    101, 151, 188, 233, 279, 336, 397, 470, 672, 733,
    787, 911, 1006, 1080, 1138, 1183, 1210, 1215, 1206, 1199,
    1188, 1198, 1190, 1182, 1178, 1168, 1161, 1167, 1168, 1165,
    1176, 1175, 1173, 1166, 1160, 1149, 978, 1108, 1070, 832,
    965, 1041, 867, 566, 968, 907, 923, 857, 698, 801,
    863, 858, 839, 813, 798, 614, 517, 480, 375, 258,
    169, 278, 487, 584, 633, 645, 643, 630, 620, 610,
    601, 592, 551, 526, 519, 512, 514, 252, 126, 69.9f,
    98.3f, 164, 216, 271, 329, 346, 344, 373, 402, 431,
    420, 387, 328, 311, 381, 382, 346, 264, 208, 168,
    115, 58.1f, 18.1f, 0.66f, 0, 0, 0, 0, 1.91f, 3.72f,
    7.53f, 13.7f, 23.8f, 30.5f, 45.1f, 83.7f, 128, 157, 187, 209,
    217, 226, 221, 217, 213, 209, 205, 202, 198, 194,
    189, 184, 173, 163, 159, 145, 139, 132, 124, 115,
    105, 97.1f, 80.2f, 58.9f, 38.8f, 18.4f, 5.7f, 0.92f, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0.705f, 2.34f,
    3.68f, 5.3f, 17.7f, 31.7f, 37.7f, 22.6f, 1.58f, 2.66f, 19.5f, 47.6f,
    55.4f, 54.7f, 38.3f, 56.2f, 77, 88, 86.8f, 85.6f, 84.4f, 83.2f,
    20.7f, 0, 0};

// 1e7 / (380 + 10 k) to two decimals.
constexpr float wavenumbers_10nm[41] = {
    26315.79f, 25641.03f, 25000.00f, 24390.24f, 23809.52f, 23255.81f, 22727.27f, 22222.22f, 21739.13f,
    21276.60f, 20833.33f, 20408.16f, 20000.00f, 19607.84f, 19230.77f, 18867.92f, 18518.52f, 18181.82f,
    17857.14f, 17543.86f, 17241.38f, 16949.15f, 16666.67f, 16393.44f, 16129.03f, 15873.02f, 15625.00f,
    15384.62f, 15151.52f, 14925.37f, 14705.88f, 14492.75f, 14285.71f, 14084.51f, 13888.89f, 13698.63f,
    13513.51f, 13333.33f, 13157.89f, 12987.01f, 12820.51f};

// One centimetre is 1e7 nm, so 500 nm becomes 20000 per cm. The argument must not be zero; the
// tables here start at 295 nm.
float per_cm(float nm)
{
    return 10000000.0f / nm;
}

} // namespace

color_factors::color_factors()
{
    // The byte counts come from the destination members, so each source array must have the same
    // element type, index order and at least the same size. A changed dimension has to be changed
    // on both sides.
    std::memcpy(x_bar, tables::cmf_x, sizeof x_bar);
    std::memcpy(y_bar, tables::cmf_y, sizeof y_bar);
    std::memcpy(z_bar, tables::cmf_z, sizeof z_bar);
    std::memcpy(illuminant, tables::illuminants, sizeof illuminant);
    std::memcpy(tcs_reflectance, tables::tcs_reflectance, sizeof tcs_reflectance);
    // One row is copied here; the rows for illuminants A and C are derived from it below.
    std::memcpy(light_weights[illuminant_d65], tables::light_weights_d65, sizeof light_weights[0]);
    // These are the rounded constants, not per_cm results: 390 nm gives 25641.03 here but about
    // 25641.026 in wavenumber. Match the two tables by index, not by comparing values.
    std::memcpy(wavenumber_10nm, wavenumbers_10nm, sizeof wavenumber_10nm);

    for (int i = 0; i < 81; ++i) {
        // The 81 points run from 380 nm to 780 nm, as i = 80 gives 380 + 400.
        wavelength[i] = float(380 + 5 * i);
        wavenumber[i] = per_cm(wavelength[i]);
    }
    for (int k = 0; k < 41; ++k) {
        wavelength_10nm[k] = float(380 + 10 * k);
        const float d65 = light_weights[illuminant_d65][k];
        const float s_d65 = illuminant[illuminant_d65][2 * k];
        // Dividing the D65 weight by the D65 intensity leaves the part that does not depend on the
        // illuminant, and multiplying by another illuminant's intensity gives its weight.
        // Intensities lie 5 nm apart and weights 10 nm, so k = 10 (480 nm) reads entry 20. The D65
        // intensity must not be zero at these points.
        const float q = d65 / s_d65;
        light_weights[illuminant_a][k] = q * illuminant[illuminant_a][2 * k];
        light_weights[illuminant_c][k] = q * illuminant[illuminant_c][2 * k];
    }
    // The derived rows are not rescaled to the D65 total, so each row gets its own sum. This has
    // to follow the loop that fills them.
    for (int row = 0; row < 3; ++row) {
        float sum = 0;
        for (int k = 0; k < 41; ++k) sum += light_weights[row][k];
        light_weight_sums[row] = sum;
    }
    for (int i = 0; i < 56; ++i) {
        solar_en410[0][i] = tables::solar_en410_nm[i];
        // The wavenumber is taken from the wavelength just stored in row 0, so the order of these
        // lines matters.
        solar_en410[1][i] = per_cm(solar_en410[0][i]);
        solar_en410[2][i] = tables::solar_en410_weights[i];
    }
    for (int i = 0; i < 20; ++i) {
        solar_din67507[0][i] = din67507_nm[i];
        solar_din67507[1][i] = per_cm(din67507_nm[i]);
        solar_din67507[2][i] = din67507_weights[i];
    }
    for (int c = 0; c < 6; ++c) {
        white_point[0][c] = white_x[c];
        // Y is the same for all six columns, which is why no white_y array exists.
        white_point[1][c] = 100;
        white_point[2][c] = white_z[c];
    }
    float sum = 0;
    for (int i = 0; i < 209; ++i) {
        // The spacing changes after index 25: i = 25 gives 320 nm, i = 26 gives 330 nm, and the
        // last, i = 208, gives 330 + 1820 = 2150 nm.
        moon_solar[0][i] = i < 26 ? float(295 + i) : float(330 + 10 * (i - 26));
        moon_solar[1][i] = per_cm(moon_solar[0][i]);
        moon_solar[2][i] = moon_irradiance[i];
        // 295 to 319 nm count once (1-nm steps); from 320 nm on each sample stands for 10 nm.
        sum += i < 25 ? moon_irradiance[i] : float(10 * moon_irradiance[i]);
    }
    // The total is irradiance times nanometres: the 319 nm value adds 49.5, while the 320 nm value
    // adds 10 x 54 = 540. A sum over these samples needs the same step widths to be comparable
    // with it.
    moon_solar_sum = sum;
}

const color_factors& the_color_factors()
{
    // Construction on first call lets initializers in other source files use the tables regardless
    // of their start order. Callers share this one object by reference.
    static const color_factors tables;
    return tables;
}

// These point straight at the generated arrays, so they can be read without building the table
// object.
const float* const spectral_locus_x = tables::locus_x;
const float* const spectral_locus_y = tables::locus_y;

} // namespace quantities
