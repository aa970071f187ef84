// The variable-thickness layer V: coherent stacks above and below it, the incoherent sum of the multiple
// reflections inside V and the interference orders 1 to 4 damped by the average over V's thickness.
#include "layers/optics/var_thick_optics.h"

#include <cmath>
#include <complex>
#include <vector>

#include "platform/errors.h"

namespace layers::optics {
namespace {

using cplx = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

double sinc(double u)
{
    return std::fabs(u) < 1e-6 ? 1.0 : std::sin(u) / u;
}

/// The transmittance factor of the exit side (ratio of the normal energy flows); 0 at grazing incidence.
double exit_factor(const grid_stack& st, std::int32_t i, double s2, bool p)
{
    const std::int32_t m = st.layer_count() - 1;
    const std::int32_t ki = st.layer(m).medium, ke = st.layer(0).medium;
    const double nre = std::sqrt(cplx(st.eps_re(ki)[i], st.eps_im(ki)[i])).real();
    const cplx eps_ex(st.eps_re(ke)[i], st.eps_im(ke)[i]);
    const cplx q_ex = std::sqrt(cplx(eps_ex.real() - nre * nre * s2, eps_ex.imag()));
    const double e = std::sqrt(1 - s2) * nre;
    if (e <= 1e-10) return 0.0;
    if (!p) return q_ex.real() / e;
    const double y = std::norm(eps_ex) > 0 ? (q_ex / eps_ex).real() : 1e10;
    return nre * nre * y / e;
}

struct polarised {
    double R, T;
};

polarised one(const grid_stack& st, std::int32_t i, std::int32_t v, double s2, bool p)
{
    const std::int32_t m = st.layer_count() - 1;
    double x = st.wavenumbers()[i];
    if (x == 0) x = 1e-5;
    const std::int32_t ki = st.layer(m).medium;
    const double nre = std::sqrt(cplx(st.eps_re(ki)[i], st.eps_im(ki)[i])).real();
    const double s2n = nre * nre * s2;
    // Per entry: q, the interface below it (r, t) and its phase factor.
    constexpr std::size_t fixed = 64;
    cplx qa[fixed], ra[fixed], ta[fixed], pa[fixed];
    std::vector<cplx> big;
    cplx *q = qa, *r = ra, *t = ta, *P = pa;
    if (std::size_t(m + 1) > fixed) {
        big.resize(4 * std::size_t(m + 1));
        q = big.data();
        r = q + m + 1;
        t = r + m + 1;
        P = t + m + 1;
    }
    cplx y_below;
    for (std::int32_t j = 0; j <= m; ++j) {
        const grid_layer& l = st.layer(j);
        const double e1 = st.eps_re(l.medium)[i], e2 = std::max(st.eps_im(l.medium)[i], 0.0);
        const cplx eps(e1, e2);
        q[j] = std::sqrt(cplx(e1 - s2n, e2));
        const cplx y = p ? q[j] / eps : q[j];
        if (j >= 1) {
            const grid_layer& lo = st.layer(j - 1);
            const double fr = lo.roughness < 0 ? 1.0 : st.factor_r(lo.roughness)[i];
            const double ft = lo.roughness < 0 ? 1.0 : st.factor_t(lo.roughness)[i];
            r[j] = fr * (y - y_below) / (y + y_below);
            t[j] = ft * 2.0 * y / (y + y_below);
        }
        P[j] = std::exp(cplx(0, 2 * pi * x * l.thickness) * q[j]);
        y_below = y;
    }
    auto up_t = [&](std::int32_t j) { return t[j] - 2.0 * r[j]; };
    // Below V, seen from inside V.
    cplx RB = r[1], TB = t[1];
    for (std::int32_t j = 1; j != v; ++j) {
        const std::int32_t k = j + 1;
        const cplx P2 = P[j] * P[j];
        const cplx D = 1.0 + r[k] * RB * P2;
        TB = TB * t[k] * P[j] / D;
        RB = r[k] + t[k] * up_t(k) * P2 * RB / D;
    }
    // Above V, seen from the incidence medium.
    cplx RT = r[v + 1], TT = t[v + 1];
    for (std::int32_t j = v + 1; j <= m - 1; ++j) {
        const std::int32_t k = j + 1;
        const cplx P2 = P[j] * P[j];
        const cplx D = 1.0 + r[k] * RT * P2;
        TT = TT * t[k] * P[j] / D;
        RT = r[k] + t[k] * up_t(k) * P2 * RT / D;
    }
    // Above V, seen from inside V.
    cplx RU = -r[m], TU = up_t(m);
    for (std::int32_t j = m - 1; j != v; --j) {
        const cplx P2 = P[j] * P[j];
        const cplx D = 1.0 - r[j] * RU * P2;
        TU = TU * up_t(j) * P[j] / D;
        RU = -r[j] + t[j] * up_t(j) * P2 * RU / D;
    }
    const grid_layer& V = st.layer(v);
    const double A = std::exp(-4 * pi * x * V.thickness * q[v].imag());
    const double h = std::norm(RB) * A * A;
    const double o = 1 - h * std::norm(RU);
    // A zero divisor: V is closed by perfect mirrors on both sides, no light reaches it.
    const double io = o == 0 ? 0.0 : 1 / o;
    const double R_top = std::norm(RT);
    const double R_inc = std::norm(TT) * std::norm(TU) * h * io;
    const double T_inc = std::norm(TT) * std::norm(TB) * A * io;
    const double phi = 4 * pi * x * V.thickness * q[v].real();
    const cplx W = A * RU * RB;
    const cplx C = A * RB * (std::conj(RT) * TT * TU + R_inc * RU);
    cplx SR = 0, ST = 0, Wk = 1;
    for (int k = 1; k <= 4; ++k) {
        double Dk = 0;
        const double u = q[v].real() * x * V.variation;
        if (V.distribution_kind == 1) Dk = sinc(k * 2 * pi * u);
        else if (V.distribution_kind == 2) Dk = std::exp(-(k * pi * u) * (k * pi * u));
        const cplx ek = std::exp(cplx(0, k * phi));
        SR += Dk * ek * Wk;
        Wk *= W;
        ST += Dk * Wk * ek;
    }
    polarised out;
    out.R = R_top + R_inc + 2 * (C * SR).real();
    out.T = T_inc * (1 + 2 * ST.real()) * exit_factor(st, i, s2, p);
    return out;
}

} // namespace

bool var_thick_rt(const grid_stack& st, double angle, std::int32_t first, std::int32_t last, std::uint8_t code,
                  const rt_arrays& out)
{
    std::int32_t v = -1;
    for (std::int32_t j = 1; j + 1 < st.layer_count(); ++j)
        if (st.layer(j).variable) v = j;
    if (v < 0) return false;
    const double sn = std::sin(angle * pi / 180), s2 = sn * sn;
    for (std::int32_t i = first; i < last; ++i) {
        const std::int32_t o = i - first;
        if (needs_s(code)) {
            const polarised s = one(st, i, v, s2, false);
            if (!std::isfinite(s.R) || !std::isfinite(s.T)) throw platform::computation_error("Invalid floating point operation");
            if (out.r_s) out.r_s[o] = s.R;
            if (out.t_s) out.t_s[o] = s.T;
        }
        if (needs_p(code)) {
            const polarised p = one(st, i, v, s2, true);
            if (!std::isfinite(p.R) || !std::isfinite(p.T)) throw platform::computation_error("Invalid floating point operation");
            if (out.r_p) out.r_p[o] = p.R;
            if (out.t_p) out.t_p[o] = p.T;
        }
    }
    return true;
}

} // namespace layers::optics
