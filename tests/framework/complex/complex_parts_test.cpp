/*
 * Checks functions that take complex numbers as loose real and imaginary parts and write the
 * result through reference arguments, in a float and a double form. The first tests cover roots,
 * argument and arithmetic, the last one exponentials, ratios and roots of ratios. Expected values
 * are worked out by hand, with exact comparison where small integers leave nothing to round. The
 * faults differ by operation: overflowing products and sums throw, whereas division falls back to
 * a fixed value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/complex/complex_compositions.h"
#include "framework/complex/complex_parts.h"
#include "platform/errors.h"

namespace {

using namespace framework;
constexpr double pi = std::numbers::pi;
constexpr double r2 = std::numbers::sqrt2;

struct part_case
{
    float re, im;
    double want_re, want_im;
};

TEST(ComplexParts, SquareRootBranches)
{
    // complex_sqrt: the root with non-negative imaginary part; complex_sqrt_checked: non-negative real part.
    // For -4 the cosine of the extended π/2 comes out just below zero, so the checked root flips to -2i.
    const struct
    {
        float re, im;
        double sqrt_re, sqrt_im, checked_re, checked_im;
    } cases[] = {
        {-4, 0, 0, 2, 0, -2},  {0, -4, -r2, r2, r2, -r2}, {0, 4, r2, r2, r2, r2},
        {4, 0, 2, 0, 2, 0},    {0, 0, 0, 0, 0, 0},        {3, 4, 2, 1, 2, 1},
        {3, -4, -2, 1, 2, -1}, {-3, -4, -1, 2, 1, -2},    {-3, 4, 1, 2, 1, 2},
    };
    for (const auto& c : cases) {
        // None of the expected parts is 9, so a root that leaves its outputs unwritten fails here.
        float re = 9, im = 9;
        complex_sqrt(c.re, c.im, re, im);
        EXPECT_NEAR(re, c.sqrt_re, 1e-6) << c.re << " " << c.im;
        EXPECT_NEAR(im, c.sqrt_im, 1e-6) << c.re << " " << c.im;
        complex_sqrt_checked(c.re, c.im, re, im);
        EXPECT_NEAR(re, c.checked_re, 1e-6) << c.re << " " << c.im;
        EXPECT_NEAR(im, c.checked_im, 1e-6) << c.re << " " << c.im;
        double dre = 9, dim = 9;
        complex_sqrt_double(c.re, c.im, dre, dim);
        EXPECT_NEAR(dre, c.sqrt_re, 1e-6) << c.re << " " << c.im;
        EXPECT_NEAR(dim, c.sqrt_im, 1e-6) << c.re << " " << c.im;
    }
}

TEST(ComplexParts, Argument)
{
    // Angles run from 0 up to 2π instead of -π to π: 1-i gives 7π/4, not -π/4. Zero has the
    // argument 0.
    const struct
    {
        float re, im;
        double arg;
    } cases[] = {
        {0, -1, 3 * pi / 2}, {0, 1, pi / 2}, {0, 0, 0},           {-1, 0, pi},
        {1, 0, 0},           {1, 1, pi / 4}, {-1, 1, 3 * pi / 4}, {-1, -1, 5 * pi / 4},
        {1, -1, 7 * pi / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(complex_arg(c.re, c.im)), c.arg, 1e-7) << c.re << " " << c.im;
    // On the imaginary axis the values are the nearest floats.
    EXPECT_EQ(complex_arg(0, 2), static_cast<long double>(static_cast<float>(pi / 2)));
}

TEST(ComplexParts, Arithmetic)
{
    float re, im;
    complex_add(1, 2, 3, -5, re, im);
    EXPECT_EQ(re, 4);
    EXPECT_EQ(im, -3);
    complex_sub(1, 2, 3, -5, re, im);
    EXPECT_EQ(re, -2);
    EXPECT_EQ(im, 7);
    complex_mul(1, 2, 3, 4, re, im);
    EXPECT_EQ(re, -5);
    EXPECT_EQ(im, 10);
    // Dividing the product above by its second factor must give back the first, 1+2i.
    complex_div(-5, 10, 3, 4, re, im);
    EXPECT_NEAR(re, 1, 1e-6);
    EXPECT_NEAR(im, 2, 1e-6);
    // 3e39 and 6e38 both exceed the largest float, about 3.4e38.
    EXPECT_THROW(complex_mul(3e38f, 0, 10, 0, re, im), platform::computation_error);
    EXPECT_THROW(complex_add(3e38f, 0, 3e38f, 0, re, im), platform::computation_error);

    double dre, dim;
    complex_add_double(1, 2, 3, -5, dre, dim);
    EXPECT_EQ(dre, 4);
    EXPECT_EQ(dim, -3);
    complex_mul_double(1, 2, 3, 4, dre, dim);
    EXPECT_EQ(dre, -5);
    EXPECT_EQ(dim, 10);
    complex_div_double(-5, 10, 3, 4, dre, dim);
    EXPECT_NEAR(dre, 1, 1e-15);
    EXPECT_NEAR(dim, 2, 1e-15);
    EXPECT_THROW(complex_mul_double(1e300, 0, 1e300, 0, dre, dim), platform::computation_error);
}

TEST(ComplexParts, DivisionByZero)
{
    float re = 7, im = 7;
    // The float form answers a zero divisor with 1+0i, the double form below with 1e10 in both
    // parts. Callers of the two see different fallbacks.
    complex_div(3, 4, 0, 0, re, im);
    EXPECT_EQ(re, 1);
    EXPECT_EQ(im, 0);
    complex_div(3e38f, 0, 1e-30f, 0, re, im); // an overflow is caught the same way
    EXPECT_EQ(re, 1);
    EXPECT_EQ(im, 0);
    double dre = 7, dim = 7;
    complex_div_double(3, 4, 0, 0, dre, dim);
    EXPECT_EQ(dre, 1e10);
    EXPECT_EQ(dim, 1e10);
}

TEST(ComplexCompositions, ExpAbsAndRatios)
{
    float re, im;
    // e^(1+iπ/2) = e·(cos π/2 + i·sin π/2) = e·i, so the real part vanishes.
    complex_exp(1, static_cast<float>(pi / 2), re, im);
    EXPECT_NEAR(re, 0, 1e-6);
    EXPECT_NEAR(im, std::exp(1.0), 1e-6);
    // e^100 is about 2.7e43, beyond the float range.
    EXPECT_THROW(complex_exp(100, 0, re, im), platform::computation_error);
    EXPECT_EQ(complex_abs(3, -4), 5);

    complex_ratio_2(1, 1, 2, 0, 1, -1, 1, 0, re, im); // (2 + 2i) / (1 - i) = 2i
    EXPECT_NEAR(re, 0, 1e-6);
    EXPECT_NEAR(im, 2, 1e-6);
    complex_ratio_3(1, 1, 1, 1, 2, 0, 0, 1, 1, 0, 1, 0, re, im); // 2·(2i) / i = 4
    EXPECT_NEAR(re, 4, 1e-6);
    EXPECT_NEAR(im, 0, 1e-6);
    // The ratio is -4i. The root wanted is √2-√2i, with the real part positive, as
    // complex_sqrt_checked chooses it.
    complex_sqrt_ratio_2(0, -4, 1, 0, 1, 0, 1, 0, re, im);
    EXPECT_NEAR(re, r2, 1e-6);
    EXPECT_NEAR(im, -r2, 1e-6);
    // -8 / 2 = -4, whose roots ±2i both have real part 0, so only the size of the imaginary part
    // is checked.
    complex_sqrt_ratio_3(-8, 0, 1, 0, 1, 0, 2, 0, 1, 0, 1, 0, re, im); // √(-4) with real part >= 0
    EXPECT_NEAR(re, 0, 1e-6);
    EXPECT_NEAR(std::fabs(im), 2, 1e-6);
    complex_sqrt_quotient(9, 0, 0, 0, re, im); // the quotient falls back to 1
    EXPECT_NEAR(re, 1, 1e-6);
    EXPECT_NEAR(im, 0, 1e-6);
}

} // namespace
