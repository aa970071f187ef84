/*
 * Orders the rows by x and interpolates them in one forward pass into local curves, which replace
 * the record's only at the end.
 */
#include "layers/ellipsometry_files/ellipsometry_resampling.h"

#include <algorithm>

namespace layers {

void ellipsometry_resampling(std::vector<ellipsometry_row> rows, ellipsometry_record& record)
{
    const std::size_t n = rows.size();
    if (n == 0) return;
    // A falling file is reversed first so that rows of equal x also swap; the stable sort then
    // keeps that order. For example x = 3, 2a, 2b, 1 becomes 1, 2b, 2a, 3.
    if (rows.front().x > rows.back().x) std::reverse(rows.begin(), rows.end());
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ellipsometry_row& a, const ellipsometry_row& b) { return a.x < b.x; });
    const double lo = rows.front().x;
    const double hi = rows.back().x;
    std::vector<float> psi(n);
    std::vector<float> delta(n);
    psi[0] = rows[0].psi;
    delta[0] = rows[0].delta;
    std::size_t j = 1;
    for (std::size_t k = 1; k < n; ++k) {
        const double xt = lo + (hi - lo) * static_cast<double>(k) / static_cast<double>(n - 1);
        // xt grows with k, so j never has to go back, and it stops at the last row. With x = 0, 1,
        // 4 and k = 1, xt is 2, j becomes 2 and t is 1/3.
        while (j < n - 1 && rows[j].x < xt)
            ++j;
        const ellipsometry_row& a = rows[j - 1];
        const ellipsometry_row& b = rows[j];
        // Equal x would make the divisor below zero.
        if (a.x == b.x) {
            psi[k] = b.psi;
            delta[k] = b.delta;
            continue;
        }
        // Between the two rows (rounding of the last position may leave it just beyond them).
        const double t = std::clamp((xt - a.x) / (static_cast<double>(b.x) - a.x), 0.0, 1.0);
        psi[k] = static_cast<float>(a.psi + (static_cast<double>(b.psi) - a.psi) * t);
        delta[k] = static_cast<float>(a.delta + (static_cast<double>(b.delta) - a.delta) * t);
    }
    record.exp_min = rows.front().x;
    record.exp_max = rows.back().x;
    record.psi_exp = std::move(psi);
    record.delta_exp = std::move(delta);
}

} // namespace layers
