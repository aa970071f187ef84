// The colour rendering index. The reference values are derived at start from the tables through the
// same steps with a neutral filter (S = 1), so that a neutral filter renders exactly as D65 (Ra 100).
#include "quantities/rendering/r_a.h"

#include <cmath>

#include "framework/workbook/report_window.h"
#include "quantities/base/checked_math.h"
#include "quantities/tables/color_factors.h"

namespace quantities {

namespace {

// A spectrum is turned into adapted colour coordinates for eight samples, and the index follows
// from their distances to reference coordinates. Both sides run through rendering_uvw: the
// reference with this constant 1, compute with the bound spectrum. Rounding and table choices
// therefore affect both alike, and equal inputs give distance 0.
struct neutral
{
    float operator()(float) const { return 1; }
};

} // namespace

template <class Spectrum> uvw_samples rendering_uvw(const Spectrum& spectrum)
{
    const color_factors& t = the_color_factors();
    float X[9]{}, Y[9]{}, Z[9]{};
    for (int j = 0; j < 41; ++j) {
        // The loop steps by 10 nm through tables spaced 5 nm, hence the doubled index: j = 17 is
        // 550 nm, entry 34.
        const float p = spectrum(t.wavenumber_10nm[j]) * t.illuminant[illuminant_d65][2 * j];
        const float xb = t.x_bar[0][2 * j], yb = t.y_bar[0][2 * j], zb = t.z_bar[0][2 * j];
        for (int k = 0; k < 9; ++k) {
            // Index 0 is the light itself, without a sample, and serves as the white for the other
            // eight.
            const float pb = k == 0 ? p : p * t.tcs_reflectance[k - 1][j];
            X[k] += pb * xb;
            Y[k] += pb * yb;
            Z[k] += pb * zb;
        }
    }
    float u[9], v[9], c[9], d[9];
    for (int k = 0; k < 9; ++k) {
        const float s = X[k] + 15 * Y[k] + 3 * Z[k];
        u[k] = divide(4 * X[k], s);
        v[k] = divide(6 * Y[k], s);
        c[k] = divide(4 - u[k] - 10 * v[k], v[k]);
        d[k] = divide(1.708f * v[k] + 0.404f - 1.481f * u[k], v[k]);
    }
    uvw_samples out;
    for (int k = 1; k < 9; ++k) {
        // Ratios of 1 give ua = 3.4978 / 17.6811 = 0.1978 and va = 5.52 / 17.6811 = 0.3122, the
        // white point subtracted below. A sample with the light's own chromaticity thus ends at u
        // = v = 0.
        const float cc = divide(c[k], c[0]), dd = divide(d[k], d[0]);
        const float q = divide(1, 16.518f + 3.2267f * cc - 2.0636f * dd);
        const float ua = (10.872f + 0.8802f * cc - 8.2544f * dd) * q;
        const float va = 5.52f * q;
        // Dividing by Y[0] cancels the overall brightness. w comes first because u and v are
        // scaled by it.
        out.w[k] = stored(25 * cube_root(divide(100 * Y[k], Y[0])) - 17.0L);
        out.u[k] = stored(13 * out.w[k] * (ua - 0.1978f));
        out.v[k] = stored(13 * out.w[k] * (va - 0.3122f));
    }
    return out;
}

// The template body lives in this source file, so another spectrum type used elsewhere needs its
// own instantiation here.
template uvw_samples rendering_uvw<spectrum_reader>(const spectrum_reader&);

const uvw_samples& r_a::reference()
{
    // The reference is computed on the first call and then shared; C++ makes this initialization
    // thread-safe.
    static const uvw_samples values = rendering_uvw(neutral{});
    return values;
}

r_a::r_a() : integral_quantity("Color rendering index") {}

void r_a::compute()
{
    const framework::Tgeneric_y_field* field = bound_values();
    if (!field) return;
    last = rendering_uvw(spectrum_reader::of(*field));
    const uvw_samples& ref = reference();
    float sum = 0;
    for (int k = 1; k < 9; ++k) {
        const float du = last.u[k] - ref.u[k], dv = last.v[k] - ref.v[k], dw = last.w[k] - ref.w[k];
        // A distance of 5 gives 100 - 23 = 77. There is no lower limit: a distance of 25 gives
        // -15, which enters the mean as it is.
        special[k] = stored(100 - 4.6f * std::sqrt(du * du + dv * dv + dw * dw));
        sum += special[k];
    }
    value = sum / 8;
}

void r_a::show_results()
{
    if (!framework::report_window) return;
    for (int k = 1; k < 9; ++k) {
        framework::report_window->write_cell_number("Object info", 1, k, last.u[k]);
        framework::report_window->write_cell_number("Object info", 2, k, last.v[k]);
        framework::report_window->write_cell_number("Object info", 3, k, last.w[k]);
    }
}

} // namespace quantities
