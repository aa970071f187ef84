#include "framework/complex_field/complex_triples.h"

#include <algorithm>

#include "platform/float32.h"

namespace framework {

bool resample_triples(std::vector<complex_triple> triples, std::int32_t n, complex_field_data& data)
{
    const std::size_t m = triples.size();
    if (m < 2 || n < 2) return false;
    // The reversal comes before the stable sort, so equal x of descending data end in reverse file order.
    if (triples.front().x > triples.back().x) std::reverse(triples.begin(), triples.end());
    std::stable_sort(triples.begin(), triples.end(),
                     [](const complex_triple& a, const complex_triple& b) { return a.x < b.x; });
    const float xmin = triples.front().x;
    const float xmax = triples.back().x;
    if (!(xmin < xmax)) return false;

    data.xmin = xmin;
    data.xmax = xmax;
    data.change_no_points(n);
    auto re = data.re_values();
    auto im = data.im_values();
    re[0] = triples[0].re;
    im[0] = triples[0].im;
    std::size_t k = 1;
    for (std::int32_t j = 1; j < n; ++j) {
        const float g = platform::to_float32((static_cast<long double>(xmax) - xmin) * j / (n - 1) + xmin);
        while (k < m - 1 && triples[k].x < g)
            ++k;
        const complex_triple& lo = triples[k - 1];
        const complex_triple& hi = triples[k];
        const auto i = static_cast<std::size_t>(j);
        // A grid position on a data point takes its values as they are: the interpolation formula
        // would give them back only up to the cancellation between widely different neighbours
        // (1e-8 beside 4e8 loses its fourth digit). This also covers a repeated x that a grid
        // position falls onto, where there is no interval to divide.
        if (g == hi.x || hi.x == lo.x) {
            re[i] = hi.re;
            im[i] = hi.im;
            continue;
        }
        const long double dg = static_cast<long double>(g) - lo.x;
        const long double dx = static_cast<long double>(hi.x) - lo.x;
        re[i] = platform::to_float32(lo.re + (static_cast<long double>(hi.re) - lo.re) * dg / dx);
        im[i] = platform::to_float32(lo.im + (static_cast<long double>(hi.im) - lo.im) * dg / dx);
    }
    return true;
}

} // namespace framework
