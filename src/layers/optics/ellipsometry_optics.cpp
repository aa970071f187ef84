// tan Ψ, cos Δ and sin Δ of a stack from the s and p reflectances and their cross term.
#include "layers/optics/ellipsometry_optics.h"

#include <cmath>
#include <complex>

#include "layers/optics/anisotropic_optics.h"
#include "layers/optics/incoherent_samples.h"
#include "platform/errors.h"

namespace layers::optics {
namespace {

using cplx = std::complex<double>;
constexpr double pi = 3.14159265358979323846;

struct medium_q
{
    cplx q, yp;
};

// Gives q, the root of ε - inc_re · s2 with Im q >= 0, and yp = q / ε, worked out as q · conj(ε) /
// |ε|². An e2 below 1e-9 counts as no absorption in the root, so q is then purely real or purely
// imaginary.
medium_q q_of(double e1, double e2, double inc_re, double s2)
{
    const double dq = e1 - inc_re * s2;
    medium_q m;
    double abs2;
    if (e2 < 1e-9) {
        m.q = dq >= 0 ? cplx(std::sqrt(dq), 0) : cplx(0, std::sqrt(-dq));
        abs2 = e1 * e1;
    } else {
        const double mod = std::sqrt(dq * dq + e2 * e2);
        abs2 = std::max(e1 * e1 + e2 * e2, 1e-10);
        // The larger part from the root, the smaller from ε'' / (2 · larger): no cancellation.
        const double big = std::sqrt((mod + std::fabs(dq)) / 2);
        // With dq = 3 and e2 = 4, mod is 5 and big is 2, so q = 2 + i, whose square is 3 + 4i.
        // With dq = -3 the parts swap: 1 + 2i.
        m.q = dq >= 0 ? cplx(big, e2 / (2 * big)) : cplx(e2 / (2 * big), big);
    }
    // Only the first branch can arrive here with 0, since the second holds abs2 at 1e-10 or more.
    if (abs2 == 0) throw platform::computation_error("Floating point division by zero");
    m.yp = cplx(m.q.real() * e1 + m.q.imag() * e2, m.q.imag() * e1 - m.q.real() * e2) / abs2;
    return m;
}

// Near zero, conj(D) / |D|² is replaced by conj(D) · 1e10. The two agree at the threshold |D|² =
// 1e-10, and below it the result shrinks to 0 with D instead of growing without bound.
cplx guarded_inverse(cplx D)
{
    const double n = std::norm(D);
    return n <= 1e-10 ? 1e10 * std::conj(D) : 1.0 / D;
}

ellipse from_sums(double Rs, double Rp, cplx X)
{
    ellipse e;
    if (!std::isfinite(Rs) || !std::isfinite(Rp) || !std::isfinite(X.real()) || !std::isfinite(X.imag()))
        throw platform::computation_error("Invalid floating point operation");
    // Next to no reflection leaves the ratio without meaning, so the defaults of ellipse are
    // answered.
    if (Rp + Rs < 1e-10) return e;
    e.tan_psi = Rs > 0 ? std::min(std::sqrt(Rp / Rs), 1e10) : 1e10;
    const double norm = std::sqrt(Rp * Rs);
    // Rs = 0.04, Rp = 0.01 and X = 0.02i give tan Ψ = 0.5, cos Δ = 0 and sin Δ = 1. Where
    // incoherent contributions were added up, |X| can be less than norm, and cos² + sin² then
    // stays below 1.
    if (norm > 0) {
        e.cos_delta = X.real() / norm;
        e.sin_delta = X.imag() / norm;
    }
    return e;
}

} // namespace

// Works from the exit medium upwards, block by block between the incoherent positions. Inside a
// block amplitudes are combined; across an incoherent layer only the intensities R and the cross
// term X = conj(r_p) r_s are passed on. Index 0 is s, index 1 is p.
ellipse stack_ellipse(const grid_stack& st, double angle, std::int32_t i)
{
    if (angle >= 90) angle = double(89.9f); // the angle is a 32-bit value
    double x = st.wavenumbers()[i];
    if (x == 0) x = 1e-5;
    const double sn = std::sin(angle * pi / 180), s2 = sn * sn;
    const std::int32_t m = st.layer_count() - 1;
    double inc_re = st.eps_re(st.layer(m).medium)[i];
    if (inc_re == 0) inc_re = 1.0;
    auto q_at = [&](std::int32_t j) {
        const std::int32_t k = st.layer(j).medium;
        return q_of(st.eps_re(k)[i], st.eps_im(k)[i], inc_re, s2);
    };
    const auto& pos = st.incoherent_positions();
    double R[2] = {0, 0};
    cplx X = 0;
    double A = 1;
    for (std::size_t blk = 1; blk < pos.size(); ++blk) {
        const std::int32_t lo = pos[blk - 1], hi = pos[blk];
        // For the block so far: a is its reflection seen from above, b that seen from below, and c
        // · d the product of its transmissions in both directions. These start values describe an
        // empty block.
        cplx a[2] = {0, 0}, b[2] = {0, 0}, c[2] = {1, 1}, d[2] = {1, 1};
        cplx P = 1, P2 = 1;
        medium_q below = q_at(lo);
        for (std::int32_t j = lo + 1; j <= hi; ++j) {
            const medium_q above = q_at(j);
            const grid_layer& lw = st.layer(j - 1);
            const double f = lw.roughness < 0 ? 1.0 : st.factor_r(lw.roughness)[i];
            for (int p = 0; p < 2; ++p) {
                // P and P2 still belong to the layer below this interface; for the lowest
                // interface of a block they are 1.
                const cplx yu = p ? above.yp : above.q, yl = p ? below.yp : below.q;
                const cplx sum = yu + yl;
                const cplx r = f * ((yu - yl) * std::conj(sum) / std::max(std::norm(sum), 1e-10));
                const cplx iD = guarded_inverse(1.0 + r * a[p] * P2);
                const cplx a0 = a[p];
                a[p] = (r + a0 * P2) * iD;
                // b needs c and d as they were before this interface, so it must be updated ahead
                // of them.
                b[p] = b[p] - r * c[p] * d[p] * P2 * iD;
                c[p] = (1.0 + r) * P * c[p] * iD;
                d[p] = (1.0 - r) * P * d[p] * iD;
            }
            // The entry at hi closes the block, so its thickness gets no phase here; A takes up
            // its absorption instead.
            if (j < hi) {
                const double w = 2 * pi * x * st.layer(j).thickness;
                // The amplitude would fall by e^-100 or more. With zeros, a restarts from the bare
                // interface above and c and d stay 0, so nothing below contributes.
                if (w * above.q.imag() >= 100)
                    P = P2 = 0;
                else {
                    P = std::exp(cplx(0, 1) * w * above.q);
                    P2 = P * P;
                }
            }
            below = above;
        }
        const grid_layer& lw = st.layer(lo);
        const double A2 = A * A;
        const cplx B = A2 * X * std::conj(b[1]) * b[0];
        const cplx N = A2 * std::conj(c[1]) * c[0] * std::conj(d[1]) * d[0] * X;
        const float* s = lw.order_strengths;
        for (int p = 0; p < 2; ++p) {
            const double Ra = std::norm(a[p]), Rb = std::norm(b[p]), Tcd = std::norm(c[p]) * std::norm(d[p]);
            // Sums the round trips inside the layer at lo. With A2 · Rb · R = 0.25 the closed form
            // gives 1 / 0.75 = 1.3333; the finite sum, with s[1] to s[6] all 1, stops at the fifth
            // power and gives 1.3330. s[0] weights the direct reflection.
            if (lw.all_orders) {
                const double den = 1 - A2 * Rb * R[p];
                const double S = std::fabs(den) <= 1e-10 ? 1e10 : 1 / den;
                R[p] = Ra + Tcd * R[p] * A2 * S;
            } else {
                const float l = float(A2 * Rb * R[p]);
                const float S = s[1] + l * (s[2] + l * (s[3] + l * (s[4] + l * (s[5] + l * s[6]))));
                R[p] = s[0] * Ra + Tcd * R[p] * A2 * S;
            }
        }
        if (lw.all_orders) {
            X = std::conj(a[1]) * a[0] + N / (1.0 - B);
        } else {
            const std::complex<float> Bf(B), Nf(N);
            const std::complex<float> S =
                std::complex<float>(s[1]) + Bf * (s[2] + Bf * (s[3] + Bf * (s[4] + Bf * (s[5] + Bf * s[6]))));
            X = cplx(std::complex<float>(
                std::complex<float>(s[0]) * std::complex<float>(std::conj(a[1]) * a[0]) + Nf * S));
        }
        if (blk + 1 < pos.size()) {
            // A is the intensity left after one pass, hence 4π where the amplitude has 2π, and it
            // enters the next block squared for the way down and back.
            const double e = 4 * pi * x * st.layer(hi).thickness * q_at(hi).q.imag();
            A = e >= 10 ? 0.0 : std::exp(-e);
        }
    }
    return from_sums(R[0], R[1], X);
}

ellipse anisotropic_ellipse(const grid_stack& st, double angle, std::int32_t i)
{
    if (angle >= 90) angle = double(89.9f); // the angle is a 32-bit value
    double Rs = 0, Rp = 0;
    cplx X = 0;
    // Intensities and cross term are averaged over the samples before the ratio is formed;
    // averaging Ψ and Δ themselves would give something else.
    const double n =
        for_each_sample(st, angle, i, [&](const anisotropic_amplitudes& s, const anisotropic_amplitudes& p) {
            Rs += s.Rs;
            Rp += p.Rp;
            X += std::conj(p.rp) * s.rs;
        });
    return from_sums(Rs / n, Rp / n, X / n);
}

} // namespace layers::optics
