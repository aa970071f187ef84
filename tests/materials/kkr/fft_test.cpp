// The radix-2 FFT against a direct discrete Fourier transform computed in double precision, for every
// power of two up to 1024 in both directions, and its refusal of other lengths.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "materials/kkr/fft.h"
#include "support/numeric_compare.h"

namespace {

using cvec = std::vector<std::complex<double>>;

// Evaluates the defining sum term by term, n*n products in double, so its own rounding stays far
// below that of the float transform it is compared with. The forward direction uses a negative
// exponent and no factor; the inverse uses a positive exponent and divides by n.
cvec direct_dft(const cvec& x, bool inverse)
{
    const std::size_t n = x.size();
    cvec y(n);
    const double sign = inverse ? 1.0 : -1.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::complex<double> sum = 0;
        // The index product is reduced modulo n before the angle is formed, because whole turns
        // change nothing but would cost digits in the sine and cosine. For n = 1024 and j = k =
        // 1023 the product 1046529 leaves 1, so the angle is 2π/1024 instead of more than 1021
        // full turns.
        for (std::size_t j = 0; j < n; ++j)
            sum += x[j] * std::polar(1.0, sign * 2.0 * M_PI * static_cast<double>(j * k % n) / static_cast<double>(n));
        y[k] = inverse ? sum / static_cast<double>(n) : sum;
    }
    return y;
}

// Reproducible values in [-1, 1].
cvec test_signal(std::size_t n)
{
    cvec x(n);
    // The fixed start value makes each call with the same n return the same signal, so a failure
    // can be repeated. Unsigned arithmetic wraps by definition, which the generator relies on.
    unsigned state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // The shift drops the lowest bits, which repeat after short periods in a generator of this
        // kind. The remainder lies in 0 to 20000, so the result runs from -1 to 1 in steps of
        // 0.0001.
        return static_cast<double>((state >> 8) % 20001) / 10000.0 - 1.0;
    };
    // Braces evaluate from left to right, so the real part takes the first number and the
    // imaginary part the second on every compiler.
    for (auto& v : x) v = {next(), next()};
    return x;
}

TEST(fft, matches_the_direct_transform_for_every_power_of_two)
{
    for (std::int32_t n = 1; n <= 1024; n *= 2) {
        for (const bool inverse : {false, true}) {
            const cvec x = test_signal(static_cast<std::size_t>(n));
            std::vector<float> re(x.size()), im(x.size());
            for (std::size_t j = 0; j < x.size(); ++j) {
                re[j] = static_cast<float>(x[j].real());
                im[j] = static_cast<float>(x[j].imag());
            }
            cvec xf(x.size());
            // The reference gets the values already rounded to float. Otherwise the rounding of
            // the input would count as an error of the transform.
            for (std::size_t j = 0; j < x.size(); ++j) xf[j] = {re[j], im[j]};
            const cvec expected = direct_dft(xf, inverse);
            // Starts at a value that is neither success nor refusal, so the 0 below must have been
            // written by the call.
            std::int32_t error = -1;
            materials::fft(n, re, im, inverse, error);
            EXPECT_EQ(error, 0);
            std::vector<double> er(x.size()), ei(x.size());
            for (std::size_t k = 0; k < x.size(); ++k) {
                er[k] = expected[k].real();
                ei[k] = expected[k].imag();
            }
            // Float32 rounding grows with log n; the forward sums are of size sqrt(n).
            const double scale = inverse ? 1.0 / std::sqrt(static_cast<double>(n)) : std::sqrt(static_cast<double>(n));
            // For n = 1024 forward this is 2e-6 * 32 * 11, about 7.0e-4; for the inverse the scale
            // is 1/32 and the bound about 6.9e-7. For n = 1 both directions get 2e-6.
            const double tolerance = 2e-6 * scale * (1 + std::log2(static_cast<double>(n)));
            EXPECT_TRUE(zento_test::values_near(re, er, tolerance)) << "n " << n << " inverse " << inverse;
            EXPECT_TRUE(zento_test::values_near(im, ei, tolerance)) << "n " << n << " inverse " << inverse;
        }
    }
}

TEST(fft, known_small_transforms_and_the_round_trip)
{
    // A unit pulse at index 0 meets only the factor 1, so each output is exactly 1 and can be
    // compared without a tolerance.
    std::vector<float> re{1, 0, 0, 0}, im{0, 0, 0, 0};
    std::int32_t error = -1;
    materials::fft(4, re, im, false, error);
    EXPECT_EQ(re, (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(im, (std::vector<float>{0, 0, 0, 0}));
    // A pulse at index 1 returns the factors themselves: 1, -i, -1, i. This pins the sign of the
    // forward exponent, as the opposite sign would swap -1 and 1 in the imaginary parts.
    re = {0, 1, 0, 0};
    im = {0, 0, 0, 0};
    materials::fft(4, re, im, false, error);
    EXPECT_TRUE(zento_test::values_near(re, std::vector<float>{1, 0, -1, 0}, 1e-6));
    EXPECT_TRUE(zento_test::values_near(im, std::vector<float>{0, -1, 0, 1}, 1e-6));

    const cvec x = test_signal(256);
    std::vector<float> r(256), i(256);
    for (std::size_t j = 0; j < 256; ++j) {
        r[j] = static_cast<float>(x[j].real());
        i[j] = static_cast<float>(x[j].imag());
    }
    // The transform overwrites its arrays, so the input is copied before the first call.
    const auto r0 = r, i0 = i;
    materials::fft(256, r, i, false, error);
    // The factor 1/n sits in the inverse alone, so the pair gives back the input without any
    // rescaling here.
    materials::fft(256, r, i, true, error);
    EXPECT_TRUE(zento_test::values_near(r, r0, 1e-5));
    EXPECT_TRUE(zento_test::values_near(i, i0, 1e-5));
}

TEST(fft, one_point_is_left_as_it_is_in_both_directions)
{
    // With n = 1 the only factor is 1 and the divisor is 1. Both values are exact in float, so
    // plain equality holds.
    for (const bool inverse : {false, true}) {
        std::vector<float> re{0.75f}, im{-0.25f};
        std::int32_t error = -1;
        materials::fft(1, re, im, inverse, error);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(re[0], 0.75f);
        EXPECT_EQ(im[0], -0.25f);
    }
}

TEST(fft, other_lengths_give_error_1_and_leave_the_arrays_untouched)
{
    for (const std::int32_t n : {6, 0, -4, 3, 12, 1023}) {
        for (const bool inverse : {false, true}) {
            // Zero and negative lengths still get one element. This keeps -4 from turning into a
            // huge unsigned size and leaves something in the arrays that an unwanted write would
            // change.
            const std::size_t size = static_cast<std::size_t>(std::max(n, 1));
            std::vector<float> re(size), im(size);
            for (std::size_t j = 0; j < size; ++j) {
                // The values differ from index to index, so even a mere reordering of the elements
                // before the refusal would show.
                re[j] = static_cast<float>(j) + 0.5f;
                im[j] = -static_cast<float>(j);
            }
            const auto re0 = re, im0 = im;
            std::int32_t error = 0;
            materials::fft(n, re, im, inverse, error);
            EXPECT_EQ(error, 1) << n;
            EXPECT_EQ(re, re0) << n;
            EXPECT_EQ(im, im0) << n;
        }
    }
    // A power of two longer than the arrays is refused as well.
    std::vector<float> re(4, 1.0f), im(4, 2.0f);
    std::int32_t error = 0;
    materials::fft(8, re, im, false, error);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(re, std::vector<float>(4, 1.0f));
}

} // namespace
