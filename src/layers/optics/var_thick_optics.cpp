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

struct polarised
{
    double R, T;
};

/// One point and polarisation: the wavenumber, the invariant (Re n_inc sin θ)^2 and the entries' q.
struct point_context
{
    const grid_stack& st;
    std::int32_t i;
    double x;
    double s2n;
    bool p;

    cplx q(std::int32_t j) const
    {
        const std::int32_t k = st.layer(j).medium;
        return std::sqrt(cplx(st.eps_re(k)[i] - s2n, std::max(st.eps_im(k)[i], 0.0)));
    }
    cplx y(std::int32_t j, cplx qj) const
    {
        const std::int32_t k = st.layer(j).medium;
        return p ? qj / cplx(st.eps_re(k)[i], std::max(st.eps_im(k)[i], 0.0)) : qj;
    }
    /// f_r, f_t of the interface between entries a and b (the link of the lower one).
    void roughness(std::int32_t a, std::int32_t b, double& fr, double& ft) const
    {
        const grid_layer& lo = st.layer(std::min(a, b));
        fr = lo.roughness < 0 ? 1.0 : st.factor_r(lo.roughness)[i];
        ft = lo.roughness < 0 ? 1.0 : st.factor_t(lo.roughness)[i];
    }
    cplx phase(std::int32_t j, cplx qj) const
    {
        return std::exp(cplx(0, 2 * pi * x * st.layer(j).thickness) * qj);
    }
};

/// Small lists on the stack, long ones (only from very long prepared lists) on the heap.
template <class T> struct scratch
{
    static constexpr std::size_t fixed = 64;
    T local[fixed];
    std::vector<T> heap;
    T* get(std::size_t n)
    {
        if (n <= fixed) return local;
        heap.resize(n);
        return heap.data();
    }
};

/// The partially coherent part: the local list idx[0] (the side light leaves by) .. idx[n-1] (the side
/// it enters by), with V at local index v. R is seen from idx[n-1]; T is without the exit factor.
polarised partial(const point_context& c, const std::int32_t* idx, std::int32_t n, std::int32_t v)
{
    const std::int32_t m = n - 1;
    scratch<cplx> sq, sr, st_, sp;
    cplx *q = sq.get(std::size_t(n)), *r = sr.get(std::size_t(n)), *t = st_.get(std::size_t(n)),
         *P = sp.get(std::size_t(n));
    cplx y_below;
    for (std::int32_t j = 0; j <= m; ++j) {
        q[j] = c.q(idx[j]);
        const cplx y = c.y(idx[j], q[j]);
        if (j >= 1) {
            double fr, ft;
            c.roughness(idx[j - 1], idx[j], fr, ft);
            r[j] = fr * (y - y_below) / (y + y_below);
            t[j] = ft * 2.0 * y / (y + y_below);
        }
        P[j] = c.phase(idx[j], q[j]);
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
    // Above V, seen from the entry side.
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
    const grid_layer& V = c.st.layer(idx[v]);
    const double A = std::exp(-4 * pi * c.x * V.thickness * q[v].imag());
    const double h = std::norm(RB) * A * A;
    const double o = 1 - h * std::norm(RU);
    // A zero divisor: V is closed by perfect mirrors on both sides, no light reaches it.
    const double io = o == 0 ? 0.0 : 1 / o;
    const double R_top = std::norm(RT);
    const double R_inc = std::norm(TT) * std::norm(TU) * h * io;
    const double T_inc = std::norm(TT) * std::norm(TB) * A * io;
    const double phi = 4 * pi * c.x * V.thickness * q[v].real();
    const cplx W = A * RU * RB;
    const cplx C = A * RB * (std::conj(RT) * TT * TU + R_inc * RU);
    cplx SR = 0, ST = 0, Wk = 1;
    const double u = q[v].real() * c.x * V.variation;
    for (int k = 1; k <= 4; ++k) {
        double Dk = 0;
        if (V.distribution_kind == 1)
            Dk = sinc(k * 2 * pi * u);
        else if (V.distribution_kind == 2)
            Dk = std::exp(-(k * pi * u) * (k * pi * u));
        const cplx ek = std::exp(cplx(0, k * phi));
        SR += Dk * ek * Wk;
        Wk *= W;
        ST += Dk * Wk * ek;
    }
    return {R_top + R_inc + 2 * (C * SR).real(), T_inc * (1 + 2 * ST.real())};
}

struct block_intensities
{
    double Ra, Rb, Tc, Td;
};

/// A coherent block between entries lo and hi, both media included: the amplitude sums of its
/// reflections from above (a) and below (b) and transmissions down (c) and up (d).
block_intensities coherent_block(const point_context& c, std::int32_t lo, std::int32_t hi)
{
    cplx a = 0, b = 0, cc = 1, d = 1, P = 1, P2 = 1;
    cplx y_below = c.y(lo, c.q(lo));
    for (std::int32_t j = lo + 1; j <= hi; ++j) {
        const cplx qj = c.q(j), y = c.y(j, qj);
        double fr, ft;
        c.roughness(j - 1, j, fr, ft);
        const cplx r = (y - y_below) / (y + y_below);
        const cplx r_dn = fr * r, r_up = -fr * r, t_dn = ft * (1.0 + r), t_up = ft * (1.0 - r);
        const cplx D = 1.0 - r_up * a * P2;
        const cplx a0 = a;
        a = r_dn + t_dn * t_up * a0 * P2 / D;
        b = b + cc * d * r_up * P2 / D;
        cc = t_dn * P * cc / D;
        d = t_up * P * d / D;
        if (j < hi) {
            P = c.phase(j, qj);
            P2 = P * P;
        }
        y_below = y;
    }
    return {std::norm(a), std::norm(b), std::norm(cc), std::norm(d)};
}

/// With other incoherent layers: V's block from both sides by the partially coherent formulas, every
/// other block coherently, joined by the incoherent sums of the layers between the blocks.
polarised with_incoherent_layers(const point_context& c, const std::vector<std::int32_t>& pos, std::int32_t v)
{
    double R = 0, T = 1, A = 1;
    for (std::size_t blk = 1; blk < pos.size(); ++blk) {
        const std::int32_t lo = pos[blk - 1], hi = pos[blk];
        block_intensities b;
        if (lo < v && v < hi) {
            const std::int32_t n = hi - lo + 1;
            scratch<std::int32_t> up, down;
            std::int32_t* iu = up.get(std::size_t(n));
            std::int32_t* id = down.get(std::size_t(n));
            for (std::int32_t k = 0; k < n; ++k) {
                iu[k] = lo + k;
                id[k] = hi - k;
            }
            const polarised above = partial(c, iu, n, v - lo), below = partial(c, id, n, hi - v);
            b = {above.R, below.R, above.T, below.T};
        } else {
            b = coherent_block(c, lo, hi);
        }
        const grid_layer& lw = c.st.layer(lo);
        const double A2 = A * A;
        double S;
        if (lw.all_orders) {
            const double den = 1 - b.Rb * R * A2;
            S = den == 0 ? 0.0 : 1 / den;
            R = b.Ra + b.Tc * b.Td * R * A2 * S;
        } else {
            const float* s = lw.order_strengths;
            const float l = float(b.Rb * R * A2);
            S = s[1] + l * (s[2] + l * (s[3] + l * (s[4] + l * (s[5] + l * s[6]))));
            R = s[0] * b.Ra + b.Tc * b.Td * R * A2 * S;
        }
        T = b.Tc * T * A * S;
        if (blk + 1 < pos.size()) {
            const double e = 4 * pi * c.x * c.st.layer(hi).thickness * c.q(hi).imag();
            A = e >= 20 ? 0.0 : std::exp(-e);
        }
    }
    return {R, T};
}

polarised one(const grid_stack& st, std::int32_t i, std::int32_t v, double s2, bool p)
{
    const std::int32_t m = st.layer_count() - 1;
    double x = st.wavenumbers()[i];
    if (x == 0) x = 1e-5;
    const std::int32_t ki = st.layer(m).medium;
    const double nre = std::sqrt(cplx(st.eps_re(ki)[i], st.eps_im(ki)[i])).real();
    const point_context c{st, i, x, nre * nre * s2, p};
    const auto& pos = st.incoherent_positions();
    polarised out;
    if (pos.size() <= 2) {
        scratch<std::int32_t> all;
        std::int32_t* idx = all.get(std::size_t(m + 1));
        for (std::int32_t k = 0; k <= m; ++k)
            idx[k] = k;
        out = partial(c, idx, m + 1, v);
    } else {
        out = with_incoherent_layers(c, pos, v);
    }
    out.T *= exit_factor(st, i, s2, p);
    return out;
}

} // namespace

bool var_thick_rt(const grid_stack& st, double angle, std::int32_t first, std::int32_t last,
                  std::uint8_t code, const rt_arrays& out)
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
            if (!std::isfinite(s.R) || !std::isfinite(s.T))
                throw platform::computation_error("Invalid floating point operation");
            if (out.r_s) out.r_s[o] = s.R;
            if (out.t_s) out.t_s[o] = s.T;
        }
        if (needs_p(code)) {
            const polarised p = one(st, i, v, s2, true);
            if (!std::isfinite(p.R) || !std::isfinite(p.T))
                throw platform::computation_error("Invalid floating point operation");
            if (out.r_p) out.r_p[o] = p.R;
            if (out.t_p) out.t_p[o] = p.T;
        }
    }
    return true;
}

} // namespace layers::optics
