// The coherent-block and incoherent-sum calculation over a chunk of grid points, written as plain loops
// over arrays so that the compiler vectorises them. Included once per instruction set by a file that
// first defines, in the same namespace, `lanes`, `exp_neg`(n, x, y) (y = e^-x) and
// `cis_damped`(n, mag, phi, re, im) (e^-mag (cos phi + i sin phi)) over n, a multiple of `lanes`.
// Only builtins are used here, so that no inline function of another header is compiled for the wider
// instruction set.

constexpr int chunk = points_per_pass; // points per pass; the state of a pass stays in the first-level cache
constexpr double two_pi = 6.28318530717958647692;

struct alignas(64) chunk_arrays
{
    double x[chunk], one[chunk], zero[chunk];
    double ar[2][chunk], ai[2][chunk], br[2][chunk], bi[2][chunk];
    double cr[2][chunk], ci[2][chunk], dr[2][chunk], di[2][chunk];
    double R[2][chunk], T[2][chunk], A[chunk], tmp[chunk], tmp2[chunk];
    // The block's transfer matrix M (columns u, w) and the products of the transmissions and phases.
    double u0r[2][chunk], u0i[2][chunk], w0r[2][chunk], w0i[2][chunk];
    double u1r[2][chunk], u1i[2][chunk], w1r[2][chunk], w1i[2][chunk];
    double tdr[2][chunk], tdi[2][chunk], tur[2][chunk], tui[2][chunk];
    double ppr[chunk], ppi[chunk];
};

/// Points per pass for a grid of st.points: a chunk, or the whole grid rounded up to four lanes.
int pass_points(const kernel_view& st)
{
    const int rounded = (st.points + 3) / 4 * 4;
    return rounded < chunk ? rounded : chunk;
}

/// The workspace of one call: per phase slot P and P^2 (4 arrays), per entry f_r and f_t of its
/// roughness (2 arrays), each of pass_points points.
[[maybe_unused]] std::size_t workspace_size(const kernel_view& st)
{
    return std::size_t(4 * st.slots + 2 * st.layers) * std::size_t(pass_points(st));
}

const double* eps_re_of(const kernel_view& st, int k)
{
    return st.eps + std::size_t(2 * k) * st.points;
}
const double* eps_im_of(const kernel_view& st, int k)
{
    return eps_re_of(st, k) + st.points;
}
const double* factor_r_of(const kernel_view& st, int k)
{
    return st.rough + std::size_t(2 * k) * st.points;
}
const double* factor_t_of(const kernel_view& st, int k)
{
    return factor_r_of(st, k) + st.points;
}

/// What depends only on the media's ε and the angle, for every point of the grid (and the rest of the
/// last lane, from the last point): per medium q and Y_p = q / ε, per interface the Fresnel
/// coefficients of s and p, the exit-side factors of T_s and T_p, and where Y_p divides by zero.
void fill_cache(const kernel_view& st, double s2)
{
    const int media = st.media;
    const int m = st.layers - 1;
    const std::size_t stride = std::size_t(st.cache_stride);
    double* q = st.cache;                                      // [medium][qr, qi, ypr, ypi][stride]
    double* ifc = q + std::size_t(4 * media) * stride;         // [interface][rs re, im, rp re, im][stride]
    double* flows = ifc + std::size_t(4 * st.interfaces) * stride; // [T_s factor, T_p factor][stride]
    double* faults = flows + 2 * stride;                            // [stride]
    alignas(64) double er[chunk], ei[chunk], inc_re[chunk], fault[chunk];
    for (std::int32_t first = 0; first < st.cache_stride; first += chunk) {
        const int nv = st.cache_stride - first < chunk ? st.cache_stride - first : chunk;
        auto idx = [&](int p) { return first + p < st.points ? first + p : st.points - 1; };
        {
            const double* sr = eps_re_of(st, st.layer[m].medium);
            for (int p = 0; p < nv; ++p)
                inc_re[p] = sr[idx(p)] == 0 ? 1.0 : sr[idx(p)];
            for (int p = 0; p < nv; ++p)
                fault[p] = 0.0;
        }
        for (int k = 0; k < media; ++k) {
            const double* sr = eps_re_of(st, k);
            const double* si = eps_im_of(st, k);
            for (int p = 0; p < nv; ++p) {
                er[p] = sr[idx(p)];
                ei[p] = si[idx(p)];
            }
            // Y_p divides by |ε|^2, zero for a lossless medium of ε' = 0.
            for (int p = 0; p < nv; ++p)
                fault[p] = (ei[p] < 1e-8) & (er[p] == 0) ? 1.0 : fault[p];
            double* __restrict qr = q + std::size_t(4 * k) * stride + first;
            double* __restrict qi = qr + stride;
            double* __restrict ypr = qi + stride;
            double* __restrict ypi = ypr + stride;
            for (int p = 0; p < nv; ++p) {
                const double e1 = er[p], e2 = ei[p];
                const double dq = e1 - inc_re[p] * s2;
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
                const double inv = 1.0 / div;
                ypr[p] = (re * e1 + im * e2) * inv;
                ypi[p] = (im * e1 - re * e2) * inv;
            }
        }
        // Fresnel coefficients once per distinct pair of media, for s (Y = q) and p (Y = q / ε).
        for (int k = 0; k < st.interfaces; ++k) {
            const double* ql = q + std::size_t(4 * st.pair_below[k]) * stride + first;
            const double* qu = q + std::size_t(4 * st.pair_above[k]) * stride + first;
            for (int s = 0; s < 2; ++s) {
                const double* __restrict ylr = ql + 2 * s * stride;
                const double* __restrict yli = ylr + stride;
                const double* __restrict yur = qu + 2 * s * stride;
                const double* __restrict yui = yur + stride;
                double* __restrict rr = ifc + std::size_t(4 * k + 2 * s) * stride + first;
                double* __restrict ri = rr + stride;
                for (int p = 0; p < nv; ++p) {
                    const double sr = yur[p] + ylr[p], si = yui[p] + yli[p];
                    const double nr = yur[p] - ylr[p], ni = yui[p] - yli[p];
                    const double g = sr * sr + si * si;
                    const bool tiny = g <= 1e-10;
                    const double inv = 1.0 / (tiny ? 1.0 : g);
                    const double a = (nr * sr + ni * si) * inv, b = (ni * sr - nr * si) * inv;
                    rr[p] = tiny ? 1e10 : a;
                    ri[p] = tiny ? 1e10 : b;
                }
            }
        }
        // Exit side: T ratio of the normal energy flows in the exit and incidence media.
        {
            const double* sxr = eps_re_of(st, st.layer[m].medium);
            const double* sxi = eps_im_of(st, st.layer[m].medium);
            const double* ser = eps_re_of(st, st.layer[0].medium);
            const double* sei = eps_im_of(st, st.layer[0].medium);
            alignas(64) double xr[chunk], xi[chunk];
            for (int p = 0; p < nv; ++p) {
                xr[p] = sxr[idx(p)];
                xi[p] = sxi[idx(p)];
                er[p] = ser[idx(p)];
                ei[p] = sei[idx(p)];
            }
            double* __restrict fs = flows + first;
            double* __restrict fp = flows + stride + first;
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
                fs[p] = dark ? 0.0 : qer / ed;
                fp[p] = dark ? 0.0 : nre * nre * yr / ed;
            }
        }
        for (int p = 0; p < nv; ++p)
            faults[first + p] = fault[p];
    }
}

/// The block's coefficients are taken from its transfer matrix, built from the bottom up with the
/// growing factors left out: per layer diag(1, P^2) (P = e^(i 2 pi x d q), |P| <= 1), per interface
/// [[1, r_dn], [r_dn, g]] with g = t_dn t_up + r_dn^2, the products of t_dn, t_up and P kept aside.
/// Then a = M10 / M00, b = -M01 / M00, c = (prod t_dn)(prod P) / M00, d = (prod t_up)(prod P) / M00,
/// the sums of the multiple reflections that the Airy recursion adds up one interface at a time,
/// without a division per interface. The second column (b, d) matters only above an incoherent layer
/// that reflects, not for the block on the exit medium.
template <bool with_bd, bool rough>
void matrix_step(int nv, int s, const double* __restrict rsr, const double* __restrict rsi,
                 const double* __restrict fr, const double* __restrict ft, const double* __restrict P2r,
                 const double* __restrict P2i, chunk_arrays& c)
{
    double* __restrict u0r = c.u0r[s];
    double* __restrict u0i = c.u0i[s];
    double* __restrict w0r = c.w0r[s];
    double* __restrict w0i = c.w0i[s];
    double* __restrict u1r = c.u1r[s];
    double* __restrict u1i = c.u1i[s];
    double* __restrict w1r = c.w1r[s];
    double* __restrict w1i = c.w1i[s];
    double* __restrict tdr = c.tdr[s];
    double* __restrict tdi = c.tdi[s];
    double* __restrict tur = c.tur[s];
    double* __restrict tui = c.tui[s];
    for (int p = 0; p < nv; ++p) {
        const double rr = rsr[p], ri = rsi[p];
        const double f = rough ? fr[p] : 1.0, h = rough ? ft[p] : 1.0;
        const double kr = f * rr, ki = f * ri; // r_dn; r_up = -r_dn
        // g = t_dn t_up + r_dn^2 = h^2 (1 - r^2) + f^2 r^2 (1 without roughness)
        const double k = f * f - h * h;
        const double gr = h * h + k * (rr * rr - ri * ri), gi = k * (2 * rr * ri);
        // The layer below: w *= P^2 (1 for the first interface of the block).
        const double a0r = u0r[p], a0i = u0i[p];
        const double b0r = w0r[p] * P2r[p] - w0i[p] * P2i[p], b0i = w0r[p] * P2i[p] + w0i[p] * P2r[p];
        u0r[p] = a0r + (kr * b0r - ki * b0i);
        u0i[p] = a0i + (kr * b0i + ki * b0r);
        if (rough) {
            w0r[p] = (kr * a0r - ki * a0i) + (gr * b0r - gi * b0i);
            w0i[p] = (kr * a0i + ki * a0r) + (gr * b0i + gi * b0r);
        } else {
            w0r[p] = (kr * a0r - ki * a0i) + b0r;
            w0i[p] = (kr * a0i + ki * a0r) + b0i;
        }
        const double t1r = h * (1 + rr), t1i = h * ri;
        const double x0r = tdr[p], x0i = tdi[p];
        tdr[p] = x0r * t1r - x0i * t1i;
        tdi[p] = x0r * t1i + x0i * t1r;
        if constexpr (with_bd) {
            const double a1r = u1r[p], a1i = u1i[p];
            const double b1r = w1r[p] * P2r[p] - w1i[p] * P2i[p], b1i = w1r[p] * P2i[p] + w1i[p] * P2r[p];
            u1r[p] = a1r + (kr * b1r - ki * b1i);
            u1i[p] = a1i + (kr * b1i + ki * b1r);
            w1r[p] = (kr * a1r - ki * a1i) + (gr * b1r - gi * b1i);
            w1i[p] = (kr * a1i + ki * a1r) + (gr * b1i + gi * b1r);
            const double t2r = h * (1 - rr), t2i = -h * ri;
            const double y0r = tur[p], y0i = tui[p];
            tur[p] = y0r * t2r - y0i * t2i;
            tui[p] = y0r * t2i + y0i * t2r;
        }
    }
}

/// The product of the phase factors: prod P *= P.
void phase_product(int nv, const double* __restrict Pr, const double* __restrict Pi, chunk_arrays& c)
{
    for (int p = 0; p < nv; ++p) {
        const double xr = c.ppr[p], xi = c.ppi[p];
        c.ppr[p] = xr * Pr[p] - xi * Pi[p];
        c.ppi[p] = xr * Pi[p] + xi * Pr[p];
    }
}

/// a, b, c, d of the block from its matrix; without the second column b and d are zero, and the
/// incoherent step reads the chunk's zeros for them.
template <bool with_bd> void matrix_coefficients(int nv, chunk_arrays& c)
{
    for (int s = 0; s < 2; ++s) {
        const double* __restrict u0r = c.u0r[s];
        const double* __restrict u0i = c.u0i[s];
        const double* __restrict w0r = c.w0r[s];
        const double* __restrict w0i = c.w0i[s];
        for (int p = 0; p < nv; ++p) {
            const double inv = 1.0 / (u0r[p] * u0r[p] + u0i[p] * u0i[p]);
            const double jr = u0r[p] * inv, ji = -u0i[p] * inv; // 1 / M00
            c.ar[s][p] = w0r[p] * jr - w0i[p] * ji;
            c.ai[s][p] = w0r[p] * ji + w0i[p] * jr;
            const double qr = c.ppr[p] * jr - c.ppi[p] * ji,
                         qi = c.ppr[p] * ji + c.ppi[p] * jr; // prod P / M00
            c.cr[s][p] = c.tdr[s][p] * qr - c.tdi[s][p] * qi;
            c.ci[s][p] = c.tdr[s][p] * qi + c.tdi[s][p] * qr;
            if constexpr (with_bd) {
                c.br[s][p] = -(c.u1r[s][p] * jr - c.u1i[s][p] * ji);
                c.bi[s][p] = -(c.u1r[s][p] * ji + c.u1i[s][p] * jr);
                c.dr[s][p] = c.tur[s][p] * qr - c.tui[s][p] * qi;
                c.di[s][p] = c.tur[s][p] * qi + c.tui[s][p] * qr;
            }
        }
    }
}

/// Points first..first+n-1 (n <= chunk) into out at index offset..; answers whether Y_p divided by a
/// zero |ε|^2 at any of them.
bool plain_chunk(const kernel_view& st, std::int32_t first, int n, double* ws,
                 const rt_arrays& out, std::int32_t offset)
{
    chunk_arrays c;
    const int nv = (n + lanes - 1) / lanes * lanes;
    const int media = st.media;
    const int m = st.layers - 1;
    const std::size_t stride = std::size_t(st.cache_stride);
    const std::size_t cs = std::size_t(pass_points(st));
    const double* q = st.cache + first;                     // [medium][qr, qi, ypr, ypi][stride]
    const double* ifc = q + std::size_t(4 * media) * stride; // [interface][rs re, im, rp re, im][stride]
    const double* flows = ifc + std::size_t(4 * st.interfaces) * stride;
    double* ph = ws;                                         // [slot][Pr, Pi, P2r, P2i][cs]
    double* rf = ph + std::size_t(4 * st.slots) * cs;        // [layer][fr, ft][cs]
    auto idx = [&](int p) { return first + (p < n ? p : n - 1); };

    for (int p = 0; p < nv; ++p) {
        const double w = st.wavenumber[idx(p)];
        c.x[p] = w == 0 ? 1e-5 : w;
        c.one[p] = 1.0;
        c.zero[p] = 0.0;
    }
    // Where Y_p divides by zero, from the cache.
    bool p_fault = false;
    {
        const double* __restrict faults = flows + 2 * stride;
        int any = 0;
        for (int p = 0; p < n; ++p)
            any |= faults[p] != 0;
        p_fault = any != 0;
    }

    // Phase factors once per distinct coherent layer, shared by s and p.
    for (int k = 0; k < st.slots; ++k) {
        const grid_layer& l = st.layer[st.slot_layer[k]];
        const double* qr = q + std::size_t(4 * l.medium) * stride;
        const double* qi = qr + stride;
        double* pr = ph + std::size_t(4 * k) * cs;
        double* pi = pr + cs;
        double* p2r = pi + cs;
        double* p2i = p2r + cs;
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
    // Roughness factors of the chunk.
    for (int j = 0; j <= m; ++j) {
        const grid_layer& l = st.layer[j];
        if (l.roughness < 0) continue;
        double* fr = rf + std::size_t(2 * j) * cs;
        double* ft = fr + cs;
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
    for (int p = 0; p < nv; ++p)
        c.A[p] = 1.0;

    const std::int32_t* pos = st.positions;
    const int blocks = st.position_count - 1;
    for (int blk = 1; blk <= blocks; ++blk) {
        const int lo = pos[blk - 1], hi = pos[blk];
        const bool bd = lo != 0;
        // The second column only where it is used.
        for (int s = 0; s < 2; ++s)
            for (int p = 0; p < nv; ++p) {
                c.u0r[s][p] = c.tdr[s][p] = 1.0;
                c.u0i[s][p] = c.w0r[s][p] = c.w0i[s][p] = c.tdi[s][p] = 0.0;
            }
        if (bd)
            for (int s = 0; s < 2; ++s)
                for (int p = 0; p < nv; ++p) {
                    c.w1r[s][p] = c.tur[s][p] = 1.0;
                    c.u1r[s][p] = c.u1i[s][p] = c.w1i[s][p] = c.tui[s][p] = 0.0;
                }
        for (int p = 0; p < nv; ++p) {
            c.ppr[p] = 1.0;
            c.ppi[p] = 0.0;
        }
        for (int j = lo + 1; j <= hi; ++j) {
            const grid_layer& below = st.layer[j - 1];
            const grid_layer& above = st.layer[j];
            const double *P2r = c.one, *P2i = c.zero;
            if (j > lo + 1) {
                const double* slot = ph + std::size_t(4 * below.phase) * cs;
                phase_product(nv, slot, slot + cs, c);
                P2r = slot + 2 * cs;
                P2i = slot + 3 * cs;
            }
            const bool rough = below.roughness >= 0;
            const double* fr = rough ? rf + std::size_t(2 * (j - 1)) * cs : c.one;
            const double* ft = rough ? fr + cs : c.one;
            const double* rif = ifc + std::size_t(4 * above.interface) * stride;
            for (int s = 0; s < 2; ++s) {
                const double* rsr = rif + 2 * s * stride;
                const double* rsi = rsr + stride;
                if (!bd && !rough)
                    matrix_step<false, false>(nv, s, rsr, rsi, fr, ft, P2r, P2i, c);
                else if (!bd)
                    matrix_step<false, true>(nv, s, rsr, rsi, fr, ft, P2r, P2i, c);
                else if (!rough)
                    matrix_step<true, false>(nv, s, rsr, rsi, fr, ft, P2r, P2i, c);
                else
                    matrix_step<true, true>(nv, s, rsr, rsi, fr, ft, P2r, P2i, c);
            }
        }
        if (bd)
            matrix_coefficients<true>(nv, c);
        else
            matrix_coefficients<false>(nv, c);
        // Incoherent step with the layer at the lower position.
        const grid_layer& lw = st.layer[lo];
        for (int s = 0; s < 2; ++s) {
            double* __restrict R = c.R[s];
            double* __restrict T = c.T[s];
            const double* __restrict ar = c.ar[s];
            const double* __restrict ai = c.ai[s];
            const double* __restrict br = bd ? c.br[s] : c.zero;
            const double* __restrict bi = bd ? c.bi[s] : c.zero;
            const double* __restrict cr = c.cr[s];
            const double* __restrict ci = c.ci[s];
            const double* __restrict dr = bd ? c.dr[s] : c.zero;
            const double* __restrict di = bd ? c.di[s] : c.zero;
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
            const double* qi = q + std::size_t(4 * up.medium) * stride + stride;
            for (int p = 0; p < nv; ++p)
                c.tmp[p] = 2.0 * two_pi * c.x[p] * up.thickness * qi[p];
            exp_neg(nv, c.tmp, c.A);
            for (int p = 0; p < nv; ++p)
                c.A[p] = c.tmp[p] >= 20 ? 0.0 : c.A[p];
        }
    }

    // Exit side: T ratio of the normal energy flows in the exit and incidence media.
    {
        const double* __restrict fs = flows;
        const double* __restrict fp = flows + stride;
        // One loop per wanted array, so that each is a plain loop.
        if (out.r_s)
            for (int p = 0; p < n; ++p)
                out.r_s[offset + p] = c.R[0][p];
        if (out.t_s)
            for (int p = 0; p < n; ++p)
                out.t_s[offset + p] = c.T[0][p] * fs[p];
        if (out.r_p)
            for (int p = 0; p < n; ++p)
                out.r_p[offset + p] = c.R[1][p];
        if (out.t_p)
            for (int p = 0; p < n; ++p)
                out.t_p[offset + p] = c.T[1][p] * fp[p];
    }
    return p_fault;
}

/// Points first..last-1 in chunks; answers whether p met a zero |ε|^2.
bool compute_range(const kernel_view& st, double s2, std::int32_t first, std::int32_t last, double* ws,
                   const rt_arrays& out)
{
    if (st.fill_cache) fill_cache(st, s2);
    bool fault = false;
    for (std::int32_t i = first; i < last; i += chunk) {
        const int n = int(last - i < chunk ? last - i : chunk);
        fault = plain_chunk(st, i, n, ws, out, i - first) || fault;
    }
    return fault;
}
