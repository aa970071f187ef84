#include "materials/kkr/fft.h"

#include <cmath>
#include <utility>

#include "platform/float32.h"

namespace materials {

namespace {

// The π of the transform's twiddles, as the stages convert it.
constexpr long double pi = 3.14159265358979L;

// A value that leaves the float range raises the computation error that storing it would raise.
float f32(long double v)
{
    return platform::to_float32(v);
}

std::uint32_t reversed_bits(std::uint32_t j, int bits)
{
    std::uint32_t r = 0;
    for (int b = 0; b < bits; ++b) {
        r = (r << 1) | (j & 1u);
        j >>= 1;
    }
    return r;
}

} // namespace

void fft(std::int32_t n, std::span<float> re, std::span<float> im, bool inverse, std::int32_t& error)
{
    error = 1;
    if (n <= 0 || re.size() < static_cast<std::size_t>(n) || im.size() < static_cast<std::size_t>(n)) return;
    int p = 0;
    std::int64_t b = 1;
    while (b < n) {
        b *= 2;
        ++p;
    }
    if (b != n) return;

    const auto count = static_cast<std::uint32_t>(n);
    const long double ln = n;
    // Bit reversal; a forward transform divides every element by n once here and multiplies it back at
    // the end, so that the butterflies work on values of the size of the result.
    for (std::uint32_t j = 0; j < count; ++j) {
        const std::uint32_t r = reversed_bits(j, p);
        if (r < j) continue;
        std::swap(re[j], re[r]);
        std::swap(im[j], im[r]);
        if (!inverse) {
            re[j] = f32(re[j] / ln);
            im[j] = f32(im[j] / ln);
            if (r != j) {
                re[r] = f32(re[r] / ln);
                im[r] = f32(im[r] / ln);
            }
        }
    }

    for (int s = 0; s < p; ++s) {
        const std::uint32_t d = 1u << s;
        const float theta = f32(-pi / static_cast<long double>(d));
        const float c = f32(std::cos(static_cast<long double>(theta)));
        float s1 = f32(std::sin(static_cast<long double>(theta)));
        if (inverse) s1 = -s1;
        float w_re = 1.0f;
        float w_im = 0.0f;
        for (std::uint32_t l = 0; l < d; ++l) {
            for (std::uint32_t a = l; a < count; a += 2 * d) {
                const std::uint32_t b2 = a + d;
                const float t_re = f32(static_cast<long double>(w_re) * re[b2] -
                                       static_cast<long double>(w_im) * im[b2]);
                const float t_im = f32(static_cast<long double>(w_re) * im[b2] +
                                       static_cast<long double>(w_im) * re[b2]);
                re[b2] = f32(static_cast<long double>(re[a]) - t_re);
                im[b2] = f32(static_cast<long double>(im[a]) - t_im);
                re[a] = f32(static_cast<long double>(re[a]) + t_re);
                im[a] = f32(static_cast<long double>(im[a]) + t_im);
            }
            const float next_re = f32(static_cast<long double>(c) * w_re - static_cast<long double>(s1) * w_im);
            const float next_im = f32(static_cast<long double>(s1) * w_re + static_cast<long double>(c) * w_im);
            w_re = next_re;
            w_im = next_im;
        }
    }

    for (std::uint32_t j = 0; j < count; ++j) {
        if (inverse) {
            re[j] = f32(re[j] / ln);
            im[j] = f32(im[j] / ln);
        } else {
            re[j] = f32(re[j] * ln);
            im[j] = f32(im[j] * ln);
        }
    }
    error = 0;
}

} // namespace materials
