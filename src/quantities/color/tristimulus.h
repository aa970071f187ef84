// CIE colour computations shared by the colour quantities: tristimulus sums over the 5-nm tables,
// chromaticity, CIELAB, Hunter Lab and the conversion to display RGB.
#pragma once
#include <cstdint>

#include "quantities/base/quantity_windows.h"
#include "quantities/base/spectrum_reader.h"

namespace quantities {

/// Raw sums over 380 .. 780 nm (5 nm) of illuminant x R x CMF, and N = sum of illuminant x y-bar.
struct tristimulus
{
    float x = 0, y = 0, z = 0, n = 0;
};

/// XYZ in any scaling.
struct xyz
{
    float x = 0, y = 0, z = 0;
};

/// The sums for an illuminant and an observer; an index outside its range throws
/// platform::computation_error (a choice left without a selection is never replaced by a default).
tristimulus tristimulus_sums(const spectrum_reader& spectrum, std::int32_t illuminant, std::int32_t observer);
/// X, Y, Z times 100 / N (Y = 100 for a perfect white).
xyz normalised(const tristimulus& sums);
/// x, y, z = X, Y, Z / (X + Y + Z) of the raw sums; a zero sum throws.
xyz chromaticity(const tristimulus& sums);
/// Xn, Yn, Zn of an illuminant and an observer.
xyz white_point(std::int32_t illuminant, std::int32_t observer);

struct lab
{
    float l = 0, a = 0, b = 0;
};

/// t^(1/3) from 0.008856 on (as exp(ln t / 3)), else 7.787 t + 16/116.
float cielab_f(float t);
lab cielab(const xyz& normalised_xyz, const xyz& white);
/// Hunter L, a, b; Y = 0 throws.
lab hunter_lab(const xyz& normalised_xyz, const xyz& white);
/// Display RGB of normalised XYZ, each rounded half to even and clipped to 0 .. 255.
rgb_color xyz_to_rgb(const xyz& normalised_xyz);

} // namespace quantities
