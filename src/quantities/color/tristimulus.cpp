// The colour arithmetic, in single precision in table order.
#include "quantities/color/tristimulus.h"

#include <cmath>

#include "quantities/base/checked_math.h"
#include "quantities/tables/color_factors.h"

namespace quantities {

namespace {
// Computes colours in steps that feed each other: weighted sums of the spectrum, their scaling to
// XYZ or to x, y, z, then CIELAB, Hunter Lab or display RGB. The functions keep no state of their
// own and share one set of factor tables. Illuminant and observer index those tables directly, so
// they are checked before each such access.
void check_choices(std::int32_t illuminant, std::int32_t observer)
{
    if (illuminant < 0 || illuminant > 2) throw platform::computation_error("Illuminant index out of range");
    if (observer < 0 || observer > 1) throw platform::computation_error("Observer index out of range");
}
} // namespace

tristimulus tristimulus_sums(const spectrum_reader& r, std::int32_t illuminant, std::int32_t observer)
{
    check_choices(illuminant, observer);
    const color_factors& t = the_color_factors();
    const float* s = t.illuminant[illuminant];
    tristimulus sums;
    for (int k = 0; k < 81; ++k) {
        const float sr = s[k] * r(t.wavenumber[k]);
        // N leaves the spectrum out, so a spectrum of 1 everywhere gives y = n and a normalised Y
        // of 100.
        sums.n += s[k] * t.y_bar[observer][k];
        sums.x += sr * t.x_bar[observer][k];
        sums.y += sr * t.y_bar[observer][k];
        sums.z += sr * t.z_bar[observer][k];
    }
    return sums;
}

xyz normalised(const tristimulus& s)
{
    return {divide(s.x * 100.0f, s.n), divide(s.y * 100.0f, s.n), divide(s.z * 100.0f, s.n)};
}

xyz chromaticity(const tristimulus& s)
{
    const float total = s.x + s.y + s.z;
    return {divide(s.x, total), divide(s.y, total), divide(s.z, total)};
}

xyz white_point(std::int32_t illuminant, std::int32_t observer)
{
    check_choices(illuminant, observer);
    const color_factors& t = the_color_factors();
    // The two observers of an illuminant sit side by side: illuminant 1 with observer 1 is column
    // 3.
    const int c = illuminant * 2 + observer;
    return {t.white_point[0][c], t.white_point[1][c], t.white_point[2][c]};
}

float cielab_f(float t)
{
    // The two branches meet at the limit, both giving about 0.2069. At t = 0 the linear one gives
    // 16 / 116, which makes L* zero.
    if (t >= 0.008856f) return cube_root(t);
    return 7.787f * t + 16.0f / 116.0f;
}

lab cielab(const xyz& v, const xyz& w)
{
    const float fx = cielab_f(divide(v.x, w.x));
    const float fy = cielab_f(divide(v.y, w.y));
    const float fz = cielab_f(divide(v.z, w.z));
    return {stored(116.0f * fy - 16.0f), stored(500.0f * (fx - fy)), stored(200.0f * (fy - fz))};
}

lab hunter_lab(const xyz& v, const xyz& w)
{
    const float ry = divide(v.y, w.y);
    const float l = stored(100.0f * std::sqrt(ry));
    // A sample equal to the white gives a = b = 0 and L = 100. Here and in b the divisor is Y
    // itself, so black fails although its L would be 0.
    const float a = stored((divide(v.x, w.x) - ry) * 175.0f * std::sqrt(divide(0.0102f * w.x * w.y, v.y)));
    const float b = stored((ry - divide(v.z, w.z)) * 70.0f * std::sqrt(divide(0.00847f * w.z * w.y, v.y)));
    return {l, a, b};
}

namespace {
std::uint8_t channel(double v)
{
    const double r = std::nearbyint(v); // halves to even in the default rounding mode
    // Written as a negation so that NaN also becomes 0. Both limits are applied before the cast,
    // because converting a double outside the byte's range is undefined.
    if (!(r > 0)) return 0;
    return r > 255 ? 255 : std::uint8_t(r);
}
} // namespace

rgb_color xyz_to_rgb(const xyz& v)
{
    // The white of the display: +0.0417 Z in green (a white sample gives 255, 255, 253).
    return {channel(2.55 * (3.0627 * v.x - 1.3928 * v.y - 0.4759 * v.z)),
            channel(2.55 * (-0.9689 * v.x + 1.8756 * v.y + 0.0417 * v.z)),
            channel(2.55 * (0.0585 * v.x - 0.2286 * v.y + 1.0690 * v.z))};
}

} // namespace quantities
