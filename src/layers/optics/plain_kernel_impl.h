// The coherent-block and incoherent-sum calculation over a chunk of grid points, written as plain loops
// over arrays so that the compiler vectorises them. Included once per instruction set by a file that
// first defines, in the same namespace, `lanes`, `exp_neg`(n, x, y) (y = e^-x) and
// `cis_damped`(n, mag, phi, re, im) (e^-mag (cos phi + i sin phi)) over n, a multiple of `lanes`.
// Only builtins are used here, so that no inline function of another header is compiled for the wider
// instruction set.

constexpr int chunk = 64; // points per pass; the state of a pass stays in the first-level cache
constexpr double two_pi = 6.28318530717958647692;

struct alignas(64) chunk_arrays {
    double x[chunk], inc_re[chunk], one[chunk], zero[chunk];
    double ar[2][chunk], ai[2][chunk], br[2][chunk], bi[2][chunk];
    double cr[2][chunk], ci[2][chunk], dr[2][chunk], di[2][chunk];
    double R[2][chunk], T[2][chunk], A[chunk], tmp[chunk], tmp2[chunk];
};

/// The workspace of one call: per medium q and Y_p (4 arrays), per phase slot P and P^2 (4 arrays),
/// per roughness pair f_r and f_t (2 arrays), each of `chunk` points.
[[maybe_unused]] std::size_t workspace_size(const kernel_view& st)
{
    return std::size_t(6 * st.media + 4 * st.slots + 2 * st.layers + 4 * st.interfaces) * chunk;
}

const double* eps_re_of(const kernel_view& st, int k) { return st.eps + std::size_t(2 * k) * st.points; }
const double* eps_im_of(const kernel_view& st, int k) { return eps_re_of(st, k) + st.points; }
const double* factor_r_of(const kernel_view& st, int k) { return st.rough + std::size_t(2 * k) * st.points; }
const double* factor_t_of(const kernel_view& st, int k) { return factor_r_of(st, k) + st.points; }

/// Adds the interface with reflection r (scaled by f_r, transmissions by f_t) on top of a block whose
/// top layer has the phase factor P:
///   D = 1 + r_dn a P2, a := (r_dn + g a P2) / D with g = r_dn^2 + t_dn t_up,
///   b := b + c d r_up P2 / D, c := t_dn P c / D, d := t_up P d / D.
/// b and d matter only above an incoherent layer that reflects (not for the block on the exit medium).
template <bool with_bd, bool rough>
void airy_step(int nv, const double* __restrict rsr, const double* __restrict rsi, const double* __restrict fr,
               const double* __restrict ft, const double* __restrict Pr, const double* __restrict Pi,
               const double* __restrict P2r, const double* __restrict P2i, double* __restrict ar,
               double* __restrict ai, double* __restrict br, double* __restrict bi, double* __restrict cr,
               double* __restrict ci, double* __restrict dr, double* __restrict di)
{
    for (int p = 0; p < nv; ++p) {
        const double rr = rsr[p], ri = rsi[p];
        const double f = rough ? fr[p] : 1.0, h = rough ? ft[p] : 1.0;
        const double rdr = f * rr, rdi = f * ri; // r_dn; r_up = -r_dn
        const double k = f * f - h * h;
        const double gr = rough ? h * h + k * (rr * rr - ri * ri) : 1.0, gi = rough ? k * (2 * rr * ri) : 0.0;
        const double xr = ar[p] * P2r[p] - ai[p] * P2i[p], xi = ar[p] * P2i[p] + ai[p] * P2r[p]; // a P2
        const double Dr = 1 + (rdr * xr - rdi * xi), Di = rdr * xi + rdi * xr;
        const double inv = 1.0 / (Dr * Dr + Di * Di);
        const double jr = Dr * inv, ji = -Di * inv; // 1 / D
        const double nr = rdr + (gr * xr - gi * xi), ni = rdi + (gr * xi + gi * xr);
        ar[p] = nr * jr - ni * ji;
        ai[p] = nr * ji + ni * jr;
        const double pr = Pr[p] * jr - Pi[p] * ji, pi = Pr[p] * ji + Pi[p] * jr; // P / D
        const double tdr = h * (1 + rr), tdi = h * ri;
        const double wr = tdr * pr - tdi * pi, wi = tdr * pi + tdi * pr;
        const double c0r = cr[p], c0i = ci[p];
        cr[p] = wr * c0r - wi * c0i;
        ci[p] = wr * c0i + wi * c0r;
        if constexpr (with_bd) {
            const double d0r = dr[p], d0i = di[p];
            const double cdr = c0r * d0r - c0i * d0i, cdi = c0r * d0i + c0i * d0r;
            const double ur = -(rdr * P2r[p] - rdi * P2i[p]), ui = -(rdr * P2i[p] + rdi * P2r[p]);
            const double vr = ur * jr - ui * ji, vi = ur * ji + ui * jr;
            br[p] += cdr * vr - cdi * vi;
            bi[p] += cdr * vi + cdi * vr;
            const double tur = h * (1 - rr), tui = -h * ri;
            const double lr = tur * pr - tui * pi, li = tur * pi + tui * pr;
            dr[p] = lr * d0r - li * d0i;
            di[p] = lr * d0i + li * d0r;
        }
    }
}

/// Points first..first+n-1 (n <= chunk) into out at index offset..; answers whether Y_p divided by a
/// zero |ε|^2 at any of them.
bool plain_chunk(const kernel_view& st, double s2, std::int32_t first, int n,
                        double* ws, const rt_arrays& out, std::int32_t offset)
{
    chunk_arrays c;
    const int nv = (n + lanes - 1) / lanes * lanes;
    const int media = st.media;
    const int m = st.layers - 1;
    double* q = ws;                                   // [medium][qr, qi, ypr, ypi][chunk]
    double* ph = q + std::size_t(4 * media) * chunk;  // [slot][Pr, Pi, P2r, P2i][chunk]
    double* rf = ph + std::size_t(4 * st.slots) * chunk; // [layer][fr, ft][chunk]
    double* eps = rf + std::size_t(2 * st.layers) * chunk; // [medium][re, im][chunk]
    double* ifc = eps + std::size_t(2 * media) * chunk;    // [interface][rs re, im, rp re, im][chunk]
    auto idx = [&](int p) { return first + (p < n ? p : n - 1); };

    for (int p = 0; p < nv; ++p) {
        const double w = st.wavenumber[idx(p)];
        c.x[p] = w == 0 ? 1e-5 : w;
        c.one[p] = 1.0;
        c.zero[p] = 0.0;
    }
    for (int k = 0; k < media; ++k) {
        double* er = eps + std::size_t(2 * k) * chunk;
        double* ei = er + chunk;
        const double* sr = eps_re_of(st, k);
        const double* si = eps_im_of(st, k);
        for (int p = 0; p < nv; ++p) {
            er[p] = sr[idx(p)];
            ei[p] = si[idx(p)];
        }
    }
    {
        const double* er = eps + std::size_t(2 * st.layer[m].medium) * chunk;
        for (int p = 0; p < nv; ++p) c.inc_re[p] = er[p] == 0 ? 1.0 : er[p];
    }

    // q and Y_p once per medium.
    bool p_fault = false;
    for (int k = 0; k < media; ++k) {
        const double* __restrict er = eps + std::size_t(2 * k) * chunk;
        const double* __restrict ei = er + chunk;
        double* __restrict qr = q + std::size_t(4 * k) * chunk;
        double* __restrict qi = qr + chunk;
        double* __restrict ypr = qi + chunk;
        double* __restrict ypi = ypr + chunk;
        for (int p = 0; p < nv; ++p) {
            const double e1 = er[p], e2 = ei[p];
            const double dq = e1 - c.inc_re[p] * s2;
            const double adq = dq < 0 ? -dq : dq;
            const bool lossless = e2 < 1e-8;
            // Lossless: a real or an imaginary root.
            const double root = __builtin_sqrt(adq);
            // Absorbing: the larger part from the root, the smaller one from e2 / (2 · larger), which
            // stays accurate when dq and the modulus nearly cancel.
            const double mod = __builtin_sqrt(dq * dq + e2 * e2);
            const double big = __builtin_sqrt((mod + adq) * 0.5);
            const double small = e2 / (2.0 * big);
            const double re = lossless ? (dq >= 0 ? root : 0.0) : (dq >= 0 ? big : small);
            const double im = lossless ? (dq >= 0 ? 0.0 : root) : (dq >= 0 ? small : big);
            double abs2 = lossless ? e1 * e1 : e1 * e1 + e2 * e2;
            abs2 = (!lossless && abs2 < 1e-10) ? 1e-10 : abs2;
            const double div = abs2 == 0 ? 1.0 : abs2;
            qr[p] = re;
            qi[p] = im;
            ypr[p] = (re * e1 + im * e2) / div;
            ypi[p] = (im * e1 - re * e2) / div;
        }
        int faults = 0;
        for (int p = 0; p < n; ++p) faults |= (ei[p] < 1e-8) & (er[p] == 0);
        if (faults) p_fault = true;
    }

    // Phase factors once per distinct coherent layer, shared by s and p.
    for (int k = 0; k < st.slots; ++k) {
        const grid_layer& l = st.layer[st.slot_layer[k]];
        const double* qr = q + std::size_t(4 * l.medium) * chunk;
        const double* qi = qr + chunk;
        double* pr = ph + std::size_t(4 * k) * chunk;
        double* pi = pr + chunk;
        double* p2r = pi + chunk;
        double* p2i = p2r + chunk;
        for (int p = 0; p < nv; ++p) {
            const double w = two_pi * c.x[p] * l.thickness;
            c.tmp[p] = w * qi[p];
            c.tmp2[p] = w * qr[p];
        }
        cis_damped(nv, c.tmp, c.tmp2, pr, pi);
        for (int p = 0; p < nv; ++p) {
            const bool cut = c.tmp[p] >= 100;
            const double a = cut ? 0.0 : pr[p], b = cut ? 0.0 : pi[p];
            pr[p] = a;
            pi[p] = b;
            p2r[p] = a * a - b * b;
            p2i[p] = 2.0 * a * b;
        }
    }
    // Fresnel coefficients once per distinct pair of media, for s (Y = q) and p (Y = q / ε).
    for (int k = 0; k < st.interfaces; ++k) {
        const double* ql = q + std::size_t(4 * st.pair_below[k]) * chunk;
        const double* qu = q + std::size_t(4 * st.pair_above[k]) * chunk;
        for (int s = 0; s < 2; ++s) {
            const double* __restrict ylr = ql + 2 * s * chunk;
            const double* __restrict yli = ylr + chunk;
            const double* __restrict yur = qu + 2 * s * chunk;
            const double* __restrict yui = yur + chunk;
            double* __restrict rr = ifc + std::size_t(4 * k + 2 * s) * chunk;
            double* __restrict ri = rr + chunk;
            for (int p = 0; p < nv; ++p) {
                const double sr = yur[p] + ylr[p], si = yui[p] + yli[p];
                const double nr = yur[p] - ylr[p], ni = yui[p] - yli[p];
                const double g = sr * sr + si * si;
                const bool tiny = g <= 1e-10;
                const double gd = tiny ? 1.0 : g;
                const double a = (nr * sr + ni * si) / gd, b = (ni * sr - nr * si) / gd;
                rr[p] = tiny ? 1e10 : a;
                ri[p] = tiny ? 1e10 : b;
            }
        }
    }
    // Roughness factors of the chunk.
    for (int j = 0; j <= m; ++j) {
        const grid_layer& l = st.layer[j];
        if (l.roughness < 0) continue;
        double* fr = rf + std::size_t(2 * j) * chunk;
        double* ft = fr + chunk;
        const double* sr = factor_r_of(st, l.roughness);
        const double* sf = factor_t_of(st, l.roughness);
        for (int p = 0; p < nv; ++p) {
            fr[p] = sr[idx(p)];
            ft[p] = sf[idx(p)];
        }
    }

    for (int s = 0; s < 2; ++s)
        for (int p = 0; p < nv; ++p) {
            c.R[s][p] = 0.0;
            c.T[s][p] = 1.0;
        }
    for (int p = 0; p < nv; ++p) c.A[p] = 1.0;

    const std::int32_t* pos = st.positions;
    const int blocks = st.position_count - 1;
    for (int blk = 1; blk <= blocks; ++blk) {
        const int lo = pos[blk - 1], hi = pos[blk];
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < nv; ++p) {
                c.ar[s][p] = c.ai[s][p] = c.br[s][p] = c.bi[s][p] = 0.0;
                c.cr[s][p] = c.dr[s][p] = 1.0;
                c.ci[s][p] = c.di[s][p] = 0.0;
            }
        const double *Pr = c.one, *Pi = c.zero, *P2r = c.one, *P2i = c.zero;
        for (int j = lo + 1; j <= hi; ++j) {
            const grid_layer& below = st.layer[j - 1];
            const grid_layer& above = st.layer[j];
            const double* fr = below.roughness < 0 ? c.one : rf + std::size_t(2 * (j - 1)) * chunk;
            const double* ft = below.roughness < 0 ? c.one : fr + chunk;
            const double* rif = ifc + std::size_t(4 * above.interface) * chunk;
            for (int s = 0; s < 2; ++s) {
                const double* __restrict rsr = rif + 2 * s * chunk;
                const double* __restrict rsi = rsr + chunk;
                double* __restrict ar = c.ar[s];
                double* __restrict ai = c.ai[s];
                double* __restrict br = c.br[s];
                double* __restrict bi = c.bi[s];
                double* __restrict cr = c.cr[s];
                double* __restrict ci = c.ci[s];
                double* __restrict dr = c.dr[s];
                double* __restrict di = c.di[s];
                const bool rough = below.roughness >= 0;
                if (lo == 0 && !rough)
                    airy_step<false, false>(nv, rsr, rsi, fr, ft, Pr, Pi, P2r, P2i, ar, ai, br, bi, cr, ci, dr, di);
                else if (lo == 0)
                    airy_step<false, true>(nv, rsr, rsi, fr, ft, Pr, Pi, P2r, P2i, ar, ai, br, bi, cr, ci, dr, di);
                else if (!rough)
                    airy_step<true, false>(nv, rsr, rsi, fr, ft, Pr, Pi, P2r, P2i, ar, ai, br, bi, cr, ci, dr, di);
                else
                    airy_step<true, true>(nv, rsr, rsi, fr, ft, Pr, Pi, P2r, P2i, ar, ai, br, bi, cr, ci, dr, di);
            }
            if (j < hi) {
                const double* slot = ph + std::size_t(4 * above.phase) * chunk;
                Pr = slot;
                Pi = slot + chunk;
                P2r = slot + 2 * chunk;
                P2i = slot + 3 * chunk;
            }
        }
        // Incoherent step with the layer at the lower position.
        const grid_layer& lw = st.layer[lo];
        for (int s = 0; s < 2; ++s) {
            double* __restrict R = c.R[s];
            double* __restrict T = c.T[s];
            const double* __restrict ar = c.ar[s];
            const double* __restrict ai = c.ai[s];
            const double* __restrict br = c.br[s];
            const double* __restrict bi = c.bi[s];
            const double* __restrict cr = c.cr[s];
            const double* __restrict ci = c.ci[s];
            const double* __restrict dr = c.dr[s];
            const double* __restrict di = c.di[s];
            if (lw.all_orders) {
                for (int p = 0; p < nv; ++p) {
                    const double Ra = ar[p] * ar[p] + ai[p] * ai[p], Rb = br[p] * br[p] + bi[p] * bi[p];
                    const double Tc = cr[p] * cr[p] + ci[p] * ci[p], Td = dr[p] * dr[p] + di[p] * di[p];
                    const double A2 = c.A[p] * c.A[p];
                    const double den = 1 - Rb * R[p] * A2;
                    // A zero divisor: both sides reflect everything, no light crosses the layer.
                    const double S = den == 0 ? 0.0 : 1.0 / den;
                    const double Rn = Ra + Tc * Td * R[p] * A2 * S;
                    T[p] = Tc * T[p] * c.A[p] * S;
                    R[p] = Rn;
                }
            } else {
                const float* o = lw.order_strengths;
                for (int p = 0; p < nv; ++p) {
                    const double Ra = ar[p] * ar[p] + ai[p] * ai[p], Rb = br[p] * br[p] + bi[p] * bi[p];
                    const double Tc = cr[p] * cr[p] + ci[p] * ci[p], Td = dr[p] * dr[p] + di[p] * di[p];
                    const double A2 = c.A[p] * c.A[p];
                    const float l = float(Rb * R[p] * A2);
                    const float l2 = l * l, l3 = l2 * l, l4 = l3 * l, l5 = l4 * l;
                    const double S = double(o[1]) + double(o[2]) * l + double(o[3]) * l2 + double(o[4]) * l3 +
                                     double(o[5]) * l4 + double(o[6]) * l5;
                    const double Rn = double(o[0]) * Ra + Tc * Td * R[p] * A2 * S;
                    T[p] = Tc * T[p] * c.A[p] * S;
                    R[p] = Rn;
                }
            }
        }
        if (blk < blocks) {
            const grid_layer& up = st.layer[hi];
            const double* qi = q + std::size_t(4 * up.medium) * chunk + chunk;
            for (int p = 0; p < nv; ++p) c.tmp[p] = 2.0 * two_pi * c.x[p] * up.thickness * qi[p];
            exp_neg(nv, c.tmp, c.A);
            for (int p = 0; p < nv; ++p) c.A[p] = c.tmp[p] >= 20 ? 0.0 : c.A[p];
        }
    }

    // Exit side: T ratio of the normal energy flows in the exit and incidence media.
    {
        const double* __restrict xr = eps + std::size_t(2 * st.layer[m].medium) * chunk;
        const double* __restrict xi = xr + chunk;
        const double* __restrict er = eps + std::size_t(2 * st.layer[0].medium) * chunk;
        const double* __restrict ei = er + chunk;
        const double cos_inc = __builtin_sqrt(1 - s2);
        for (int p = 0; p < nv; ++p) {
            // Re of the principal root of the incidence ε.
            const double mi = __builtin_sqrt(xr[p] * xr[p] + xi[p] * xi[p]);
            const double up = __builtin_sqrt((mi + (xr[p] < 0 ? -xr[p] : xr[p])) * 0.5);
            const double yi = xi[p] < 0 ? -xi[p] : xi[p];
            const double nre = xr[p] >= 0 ? up : (up == 0 ? 0.0 : yi / (2 * up));
            // q of the exit medium with the incidence medium's real index.
            const double zr = er[p] - nre * nre * s2, zi = ei[p];
            const double mz = __builtin_sqrt(zr * zr + zi * zi);
            const double uz = __builtin_sqrt((mz + (zr < 0 ? -zr : zr)) * 0.5);
            const double az = zi < 0 ? -zi : zi;
            const double qer = zr >= 0 ? uz : (uz == 0 ? 0.0 : az / (2 * uz));
            const double qei_mag = zr >= 0 ? (uz == 0 ? 0.0 : az / (2 * uz)) : uz;
            const double qei = zi < 0 ? -qei_mag : qei_mag;
            // q / ε of the exit medium; a zero divisor gives 1e10 for both parts.
            const double m2 = er[p] * er[p] + ei[p] * ei[p];
            const bool z = !(m2 > 0);
            const double md = z ? 1.0 : m2;
            const double yr = z ? 1e10 : (qer * er[p] + qei * ei[p]) / md;
            const double e = cos_inc * nre;
            const bool dark = e <= 1e-10;
            const double ed = dark ? 1.0 : e;
            c.tmp[p] = dark ? 0.0 : qer / ed;
            c.tmp2[p] = dark ? 0.0 : nre * nre * yr / ed;
        }
        for (int p = 0; p < n; ++p) {
            const std::int32_t o = offset + p;
            if (out.r_s) out.r_s[o] = c.R[0][p];
            if (out.t_s) out.t_s[o] = c.T[0][p] * c.tmp[p];
            if (out.r_p) out.r_p[o] = c.R[1][p];
            if (out.t_p) out.t_p[o] = c.T[1][p] * c.tmp2[p];
        }
    }
    return p_fault;
}

/// Points first..last-1 in chunks; answers whether p met a zero |ε|^2.
bool compute_range(const kernel_view& st, double s2, std::int32_t first, std::int32_t last,
                        double* ws, const rt_arrays& out)
{
    bool fault = false;
    for (std::int32_t i = first; i < last; i += chunk) {
        const int n = int(last - i < chunk ? last - i : chunk);
        fault = plain_chunk(st, s2, i, n, ws, out, i - first) || fault;
    }
    return fault;
}
