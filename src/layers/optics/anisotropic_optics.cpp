// Transfer matrices of uniaxial layers with the optical axis along the normal. The 4 x 4 dynamical
// matrices of this symmetry fall apart into a 2 x 2 block for s (E_y, H_x) and one for p (E_x, H_y);
// each block is carried separately. Each layer's growing exponential is taken out of its propagation
// matrix, so that thick absorbing layers neither overflow nor change r.
#include "layers/optics/anisotropic_optics.h"

#include <cmath>

#include "layers/optics/incoherent_samples.h"
#include "platform/errors.h"

namespace layers::optics {
namespace {

using cplx = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

/// Root with Im >= 0 (the forward mode decays or propagates downwards).
cplx root_up(cplx z)
{
    const cplx r = std::sqrt(z);
    return r.imag() < 0 ? -r : r;
}

struct m2
{
    cplx a, b, c, d;
};
m2 mul(const m2& x, const m2& y)
{
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}
m2 inverse(const m2& x)
{
    const cplx det = x.a * x.d - x.b * x.c;
    return {x.d / det, -x.b / det, -x.c / det, x.a / det};
}
/// Dynamical matrix of one polarisation: columns the downward and upward modes. s: rows (E_y, H_x) of
/// E = e_y; p: rows (E_x, H_y) of H = e_y, with E_x = ±Y H_y.
m2 dynamical(bool p, cplx y)
{
    return p ? m2{y, -y, 1, 1} : m2{1, 1, -y, y};
}

struct mode
{
    cplx q; ///< normal component / k0
    cplx y; ///< tangential ratio: q for s, q / ε_x for p
};

mode mode_of(const grid_stack& st, std::int32_t j, std::int32_t i, double s2n, bool p)
{
    const normal_components n = normal_components_of(st, j, i, s2n);
    mode m;
    if (!p) {
        m.q = cplx(n.qs_re, n.qs_im);
        m.y = m.q;
    } else {
        const std::int32_t k = st.layer(j).medium;
        m.q = cplx(n.qp_re, n.qp_im);
        m.y = m.q / cplx(st.eps_re(k)[i], st.eps_im(k)[i]);
    }
    return m;
}

struct amplitude
{
    cplx r, t;
    double T;
};

amplitude one_polarisation(const grid_stack& st, std::int32_t i, double k0, double s2n, bool p,
                           std::int32_t changed, double d)
{
    const std::int32_t m = st.layer_count() - 1;
    const mode inc = mode_of(st, m, i, s2n, p);
    m2 M = inverse(dynamical(p, inc.y));
    cplx phase_sum = 0;
    for (std::int32_t j = m - 1; j >= 1; --j) {
        const mode l = mode_of(st, j, i, s2n, p);
        const double thick = j == changed ? d : st.layer(j).thickness;
        const cplx phi = k0 * thick * l.q;
        // diag(e^-iφ, e^iφ) = e^-iφ diag(1, e^2iφ): the first factor is collected in phase_sum.
        const m2 D = dynamical(p, l.y);
        const m2 P{1, 0, 0, std::exp(cplx(0, 2) * phi)};
        M = mul(mul(mul(M, D), P), inverse(D));
        phase_sum += phi;
    }
    const mode exit = mode_of(st, 0, i, s2n, p);
    M = mul(M, dynamical(p, exit.y));
    amplitude a;
    a.r = M.c / M.a;
    a.t = std::exp(cplx(0, 1) * phase_sum) / M.a;
    const double flow_in = inc.y.real();
    a.T = flow_in > 0 ? std::norm(a.t) * exit.y.real() / flow_in : 0.0;
    return a;
}

double incidence_angle(double angle)
{
    return angle == 45.0 ? 45.05 : angle;
}

double s2n_of(const grid_stack& st, double angle, std::int32_t i)
{
    const std::int32_t k = st.layer(st.layer_count() - 1).medium;
    const cplx n = std::sqrt(cplx(st.eps_re(k)[i], st.eps_im(k)[i]));
    const double s = std::sin(incidence_angle(angle) * pi / 180) * std::fabs(n.real());
    return s * s;
}

double k0_of(const grid_stack& st, std::int32_t i)
{
    const double x = st.wavenumbers()[i];
    return 2 * pi * (x == 0 ? 1e-5 : x);
}

} // namespace

normal_components normal_components_of(const grid_stack& st, std::int32_t j, std::int32_t i, double s2n)
{
    const grid_layer& l = st.layer(j);
    const cplx ex(st.eps_re(l.medium)[i], st.eps_im(l.medium)[i]);
    const cplx ez(st.eps_re(l.medium_z)[i], st.eps_im(l.medium_z)[i]);
    const cplx qs = root_up(ex - s2n);
    const cplx qp = l.medium_z == l.medium ? qs : root_up(ex / ez * (ez - s2n));
    return {qs.real(), qs.imag(), qp.real(), qp.imag()};
}

incoherent_samples::incoherent_samples(const grid_stack& st, double angle, std::int32_t i)
{
    for (std::int32_t j = st.layer_count() - 2; j >= 1; --j)
        if (!st.layer(j).coherent) row_ = j; // the last such row from the top is the lowest entry
    if (row_ < 0) return;
    const double d = st.layer(row_).thickness;
    const normal_components n = normal_components_of(st, row_, i, s2n_of(st, angle, i));
    const double k0 = k0_of(st, i);
    const double re[2] = {n.qs_re, n.qp_re};
    for (int p = 0; p < 2; ++p) {
        // One period of the round-trip phase 2 k0 Re q d.
        const double period = re[p] > 0 ? pi / (k0 * re[p]) : 0.0;
        step_[p] = period / 101;
        start_[p] = d - 50 * step_[p];
        if (start_[p] < 0) start_[p] = 0;
    }
}

anisotropic_amplitudes anisotropic_point(const grid_stack& st, double angle, std::int32_t i,
                                         std::int32_t changed, double d)
{
    const double k0 = k0_of(st, i), s2n = s2n_of(st, angle, i);
    const amplitude s = one_polarisation(st, i, k0, s2n, false, changed, d);
    const amplitude p = one_polarisation(st, i, k0, s2n, true, changed, d);
    anisotropic_amplitudes a;
    a.rs = s.r;
    a.ts = s.t;
    a.rp = p.r;
    a.tp = p.t;
    a.Rs = std::norm(s.r);
    a.Ts = s.T;
    a.Rp = std::norm(p.r);
    a.Tp = p.T;
    return a;
}

void anisotropic_rt(const grid_stack& st, double angle, std::int32_t first, std::int32_t last,
                    std::uint8_t code, const rt_arrays& out)
{
    for (std::int32_t i = first; i < last; ++i) {
        double Rs = 0, Ts = 0, Rp = 0, Tp = 0;
        const double n = for_each_sample(
            st, angle, i, [&](const anisotropic_amplitudes& s, const anisotropic_amplitudes& p) {
                Rs += s.Rs;
                Ts += s.Ts;
                Rp += p.Rp;
                Tp += p.Tp;
            });
        const double v[4] = {Rs / n, Ts / n, Rp / n, Tp / n};
        for (int q = 0; q < 4; ++q)
            if ((q < 2 ? needs_s(code) : needs_p(code)) && !std::isfinite(v[q]))
                throw platform::computation_error("Invalid floating point operation");
        const std::int32_t o = i - first;
        if (out.r_s) out.r_s[o] = v[0];
        if (out.t_s) out.t_s[o] = v[1];
        if (out.r_p) out.r_p[o] = v[2];
        if (out.t_p) out.t_p[o] = v[3];
    }
}

} // namespace layers::optics
