/*
 * Integrates piecewise cubics in closed form: first the moments that fix the scale and the bump,
 * then F(t) itself. The caller passes the result of moments_of to normalise_density and must
 * multiply the spline by the returned scale, because bergman_f applies none. bergman_f sends the
 * spline intervals and the three parabolas of the bump through add_piece, and bergman_eps turns
 * the sum into eps. No state is kept between calls.
 */
#include "materials/mixtures/bergman/bergman_density.h"

#include <algorithm>
#include <cmath>

#include "framework/complex/complex_parts.h"
#include "materials/mixtures/bergman/invert_matrix.h"
#include "platform/float32.h"

namespace materials {

namespace {

/// Where y = 0 and t sits on a knot the logarithms would meet 0; the floor keeps them finite, and the
/// contributions of the two intervals at a shared knot cancel.
constexpr double smallest_square = 1e-200;

/// Adds the piece g = G0 + G1 u + G2 u^2 + G3 u^3 (u = x - n) over [n_a, n_b] to F.
void add_piece(double x, double y, double n_a, double n_b, double g0, double g1, double g2, double g3, double& f_re,
               double& f_im)
{
    // 1/(t - n) equals (u - iy)/(u^2 + y^2), so j0 to j4 are the integrals of u^k/(u^2 + y^2) from
    // u_lo to u_hi. The real part needs one power of u more than the imaginary part.
    const double u_hi = x - n_a, u_lo = x - n_b;
    const double sq_hi = std::max(u_hi * u_hi + y * y, smallest_square);
    const double sq_lo = std::max(u_lo * u_lo + y * y, smallest_square);
    // A t this close to the real axis counts as real: the arctangent terms drop out and y = 0
    // never becomes a divisor.
    const bool real_t = std::fabs(y) < 1e-5;
    const double atan_diff = real_t ? 0 : std::atan(u_hi / y) - std::atan(u_lo / y);
    const double log_ratio = std::log(sq_hi / sq_lo);
    const double j0 = real_t ? 0 : atan_diff / y;
    const double j1 = log_ratio / 2;
    const double j2 = (u_hi - u_lo) - y * atan_diff;
    const double j3 = (u_hi * u_hi - u_lo * u_lo) / 2 - y * y / 2 * log_ratio;
    const double j4 = u_hi * u_hi * u_hi / 3 - u_hi * y * y - u_lo * u_lo * u_lo / 3 + u_lo * y * y +
                      y * y * y * atan_diff;
    f_re += g0 * j1 + g1 * j2 + g2 * j3 + g3 * j4;
    f_im -= y * (g0 * j0 + g1 * j1 + g2 * j2 + g3 * j3);
}

} // namespace

spline_moments moments_of(const density_spline& s)
{
    spline_moments m;
    for (std::int32_t k = 0; k + 1 < s.n; ++k) {
        const double h = static_cast<double>(s.x[k + 1]) - s.x[k];
        const double a = s.a[k], b = s.b[k], c = s.c[k], d = s.d[k];
        const double part0 = a * h + b * h * h / 2 + c * h * h * h / 3 + d * h * h * h * h / 4;
        m.i0 += part0;
        // The first moment weights g with n = x[k] + u, hence the extra x[k] * part0. Fewer than
        // two knots leave both moments 0.
        m.i1 += a * h * h / 2 + b * h * h * h / 3 + c * h * h * h * h / 4 + d * h * h * h * h * h / 5 +
                static_cast<double>(s.x[k]) * part0;
    }
    return m;
}

double density_bump::value(double n) const
{
    if (!(width > 0)) return 0;
    const double u = n - left;
    if (u <= 0 || u >= width) return 0;
    // The parabolas join at S/width: with S = 1 and width = 0.4, q is 250, both sides give 2.5 at
    // u = 0.1, and the centre reaches 5.
    const double q = 16 * weight / (width * width * width);
    if (u < width / 4) return q * u * u;
    if (u < 3 * width / 4) return 2 * weight / width - q * (u - width / 2) * (u - width / 2);
    return q * (u - width) * (u - width);
}

density_normalisation normalise_density(spline_moments m, double f, double g0)
{
    density_normalisation out;
    const double p = (1 - f) / 3;
    out.edge = p;
    if (m.i0 + g0 == 0) return out;
    // A mean above p needs extra weight below p, otherwise above it. For I0 = 1, I1 = 0.5, g0 = 0
    // and f = 0.4, p is 0.2, so the bump lies on [0, 0.2] with centre 0.1, and the system gives s
    // = 0.25, S = 0.75.
    out.at_low_n = p < m.i1 / (m.i0 + g0);
    const double width = out.at_low_n ? p : 1 - p;
    if (!(width > 0)) return out;
    const double centre = out.at_low_n ? (1 - f) / 6 : p + (1 - p) / 2;
    // Rows are 10 wide, so the second equation starts at element 10.
    matrix_10 a{};
    a[0] = m.i0;
    a[1] = 1;
    a[10] = m.i1;
    a[11] = centre;
    if (invert_matrix(a, 2) == 0) {
        out.outcome = normalisation_outcome::singular;
        return out;
    }
    const double s = a[0] * (1 - g0) + a[1] * p;
    const double weight = a[10] * (1 - g0) + a[11] * p;
    // The negated test also refuses a NaN.
    if (!(s > 0)) {
        out.outcome = normalisation_outcome::not_positive;
        return out;
    }
    out.outcome = normalisation_outcome::done;
    out.scale = s;
    out.bump = {weight, out.at_low_n ? 0.0 : p, width};
    return out;
}

void bergman_f(double x, double y, const density_spline& s, double g0, const density_bump& bump, double& f_re,
               double& f_im)
{
    f_re = 0;
    f_im = 0;
    for (std::int32_t k = 0; k + 1 < s.n; ++k) {
        // The cubic in n - x[k] = o - u is expanded again in powers of u, the form add_piece
        // takes.
        const double o = x - s.x[k];
        const double a = s.a[k], b = s.b[k], c = s.c[k], d = s.d[k];
        add_piece(x, y, s.x[k], s.x[k + 1], a + b * o + c * o * o + d * o * o * o, -(b + 2 * c * o + 3 * d * o * o),
                  c + 3 * d * o, -d, f_re, f_im);
    }
    const double t_sq = x * x + y * y;
    if (g0 != 0 && t_sq > 0) {
        f_re += g0 * x / t_sq;
        f_im -= g0 * y / t_sq;
    }
    const double w = bump.width;
    if (w > 0 && bump.weight != 0) {
        const double q = 16 * bump.weight / (w * w * w);
        const double l = bump.left;
        const double m1 = x - l, m2 = x - l - w / 2, m3 = x - l - w;
        add_piece(x, y, l, l + w / 4, q * m1 * m1, -2 * q * m1, q, 0, f_re, f_im);
        add_piece(x, y, l + w / 4, l + 3 * w / 4, 2 * bump.weight / w - q * m2 * m2, 2 * q * m2, -q, 0, f_re, f_im);
        add_piece(x, y, l + 3 * w / 4, l + w, q * m3 * m3, -2 * q * m3, q, 0, f_re, f_im);
    }
}

void bergman_eps(float em_re, float em_im, float t_re, float t_im, bool components_equal, float f,
                 const density_spline& s, double g0, const density_bump& bump, float& re, float& im)
{
    // With equal components t has a zero denominator, so it is not read here.
    if (components_equal) {
        re = em_re;
        im = em_im;
        return;
    }
    double f_re = 0, f_im = 0;
    bergman_f(t_re, t_im, s, g0, bump, f_re, f_im);
    const float w_re = platform::to_float32(1.0L - static_cast<long double>(f) * f_re);
    const float w_im = platform::to_float32(-static_cast<long double>(f) * f_im);
    framework::complex_mul(em_re, em_im, w_re, w_im, re, im);
}

} // namespace materials
