// The analysis tools on arrays.
#include "layers/spectra/spectrum_tools.h"

#include <algorithm>
#include <cmath>

#include "materials/kkr/fft.h"

namespace layers {

namespace {

// A position computed in double, limited to 0 .. n - 1 before it becomes an integer.
std::int32_t limited_index(double position, std::int32_t n)
{
    // The negated test also catches NaN, for which each comparison is false, so it ends at index 0
    // instead of reaching the integer conversion.
    if (!(position > 0)) return 0;
    if (position >= n - 1) return n - 1;
    return static_cast<std::int32_t>(position);
}

} // namespace

bool fft_settings_valid(const fft_settings& s)
{
    const bool length = s.points == 1024 || s.points == 2048 || s.points == 4096 || s.points == 8192;
    // The width of the range and the index both become divisors in fft_thickness, so zero is
    // refused for either. A NaN range limit fails the comparison too.
    return length && s.wavenumber_max > s.wavenumber_min && s.index != 0;
}

std::optional<fft_result> fft_thickness(const fft_settings& s, const std::function<float(float)>& measured)
{
    if (!fft_settings_valid(s)) return std::nullopt;
    const std::int32_t N = s.points, M = 4 * N;
    const double span = double(s.wavenumber_max) - double(s.wavenumber_min);
    std::vector<float> re(std::size_t(M), 0.0f), im(std::size_t(M), 0.0f);
    constexpr double pi = 3.14159265358979323846;
    for (std::int32_t i = 0; i < N; ++i) {
        // Only the first N of the M entries are filled; the zeros behind them make the bins four
        // times finer. With N = 2048 the last sample lies at 8188/8191 of the span, just inside
        // wavenumber_max.
        const double x = s.wavenumber_min + 4 * span / (M - 1) * i;
        const double w = std::sin(pi * i / (N - 1));
        re[std::size_t(i)] = float(w * w * measured(float(x)));
    }
    std::int32_t error = 0;
    materials::fft(M, re, im, true, error);
    if (error != 0) return std::nullopt;
    for (std::int32_t j = 0; j < M; ++j)
        re[std::size_t(j)] = re[std::size_t(j)] * re[std::size_t(j)] + im[std::size_t(j)] * im[std::size_t(j)];
    const double step = (M - 1) / (4 * span); // the reciprocal of the sampling step, in cm
    // Bins per micrometre, which reduces to 8 * index * span * 1e-4. The defaults (span 4500,
    // index 2) give about 7.2, so 5 to 50 micrometres covers roughly bins 36 to 361.
    const double scale = (M - 1) * 2.0 * s.index * 1e-4 / step;
    // The powers above M/2 mirror those below: the search ends at M/2.
    const std::int32_t top = M / 2;
    const std::int32_t lo = std::min(limited_index(std::trunc(scale * s.thickness_min), M), top);
    const std::int32_t hi = std::min(limited_index(std::trunc(scale * s.thickness_max) + 1, M), top);
    float best = 0;
    std::int32_t peak = 0;
    // The strict comparison keeps the lowest bin among equal powers. If no power exceeds zero, or
    // lo lies above hi, the peak stays at bin 0 and the thickness is 0.
    for (std::int32_t j = lo; j <= hi; ++j)
        if (re[std::size_t(j)] > best) {
            best = re[std::size_t(j)];
            peak = j;
        }
    fft_result r;
    r.bin = peak;
    // The inverse of scale: with the default settings bin 72 gives 72 / 7.2 = 10 micrometres.
    r.thickness = float(1e4 * step / (M - 1) * peak / 2 / s.index);
    r.peak = float(1e4 * re[std::size_t(peak)]);
    return r;
}

void three_point_smoothing(std::span<float> y, std::int32_t lo, std::int32_t hi, std::int32_t repeat,
                           std::vector<float>& t)
{
    const auto n = std::int64_t(y.size());
    if (lo < 0 || hi >= n || !(lo + 1 < hi)) return;
    t.resize(std::size_t(hi - lo + 1));
    for (std::int32_t pass = 0; pass < repeat; ++pass) {
        const auto at = [&](std::int32_t i) { return y[std::size_t(i)]; };
        t.front() = (at(lo) + at(lo + 1)) / 2;
        t.back() = (at(hi) + at(hi - 1)) / 2;
        // The means go to t and are copied back after the loop, so each one uses the values of the
        // previous pass and not neighbours already smoothed.
        for (std::int32_t i = lo + 1; i < hi; ++i) t[std::size_t(i - lo)] = (at(i - 1) + at(i) + at(i + 1)) / 3;
        std::copy(t.begin(), t.end(), y.begin() + lo);
    }
}

void smoothing_range(float xmin, float xmax, std::int32_t n, float from, float to, std::int32_t& lo, std::int32_t& hi)
{
    lo = hi = 0;
    if (n < 1 || xmax == xmin) return;
    const double per_point = double(n - 1) / (double(xmax) - double(xmin));
    // Truncation takes the grid point at or below the value: 11 points over 0 .. 100 turn 25 .. 57
    // into lo = 2, hi = 5.
    lo = limited_index(std::trunc((double(from) - xmin) * per_point), n);
    hi = limited_index(std::trunc((double(to) - xmin) * per_point), n);
}

std::int64_t resolution_half_width(float resolution, std::int32_t n, float xmin, float xmax)
{
    if (xmax == xmin) return 0;
    const double k = 0.5 * double(resolution) * n / (double(xmax) - double(xmin));
    if (!(k > 0)) return 0;
    // Limited before the conversion, and low enough that l + k and 2k + 1 cannot overflow in
    // resolution_smoothing.
    if (k > 1e15) return std::int64_t(1e15);
    return std::int64_t(std::nearbyint(k)); // the default rounding: halves to the even neighbour
}

void resolution_smoothing(std::span<float> y, std::int64_t k, std::vector<double>& sums)
{
    const auto n = std::int64_t(y.size());
    if (k <= 1 || n < 1) return;
    // The padded array is never built: k copies of each end value, then prefix sums over the values.
    sums.resize(std::size_t(n + 1));
    sums[0] = 0;
    for (std::int64_t i = 0; i < n; ++i) sums[std::size_t(i + 1)] = sums[std::size_t(i)] + y[std::size_t(i)];
    // Copied before the loop, because y is overwritten in place while the padding still needs the
    // original end values.
    const double first = y.front(), last = y.back();
    for (std::int64_t l = 0; l < n; ++l) {
        const std::int64_t a = std::max<std::int64_t>(0, l - k), b = std::min<std::int64_t>(n - 1, l + k);
        const double below = double(std::max<std::int64_t>(0, k - l));
        const double above = double(std::max<std::int64_t>(0, l + k - (n - 1)));
        // The part inside the array comes from two prefix sums, so the cost per point does not
        // depend on k. For n = 10, l = 1, k = 3 there are 2 copies of the first value plus
        // y[0..4], which makes the 7 values of the divisor.
        const double sum = below * first + above * last + (sums[std::size_t(b + 1)] - sums[std::size_t(a)]);
        y[std::size_t(l)] = float(sum / double(2 * k + 1));
    }
}

} // namespace layers
