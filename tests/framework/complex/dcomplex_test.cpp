/*
 * Checks the arithmetic on dcomplex values, which are passed and returned whole, in double
 * precision. Beyond ordinary results it pins down what happens at the edges of the range: products
 * are limited, sums and differences throw, a zero divisor gives one, and a huge exponential is
 * capped. The last test covers the small constructors and the text form, whose decimal separator
 * follows the platform.
 */
#include "framework/complex/dcomplex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/errors.h"
#include "platform/locale_info.h"

namespace {

using namespace framework;
constexpr double pi = std::numbers::pi;
constexpr double r2 = std::numbers::sqrt2;

TEST(Dcomplex, SquareRoots)
{
    // Both root functions must pick the root with non-negative imaginary part. For 3-4i that is
    // -2+i, since (-2+i)² = 4-1-4i.
    const struct
    {
        dcomplex a;
        dcomplex root;
    } cases[] = {
        {{-4, 0}, {0, 2}}, {{0, -4}, {-r2, r2}}, {{0, 4}, {r2, r2}}, {{4, 0}, {2, 0}},
        {{0, 0}, {0, 0}},  {{3, -4}, {-2, 1}},   {{-3, 4}, {1, 2}},  {{-3, -4}, {-1, 2}},
    };
    for (const auto& c : cases) {
        for (const dcomplex r : {dc_sqrt(c.a), dc_sqrt_direct(c.a)}) {
            EXPECT_NEAR(r.re, c.root.re, 1e-15) << c.a.re << " " << c.a.im;
            EXPECT_NEAR(r.im, c.root.im, 1e-15) << c.a.re << " " << c.a.im;
        }
    }
}

TEST(Dcomplex, Argument)
{
    // On the imaginary axis the result must equal the long double constant exactly, so a value
    // rounded to double on the way would fail wherever long double is wider.
    EXPECT_EQ(dc_arg({0, -1}), 3 * std::numbers::pi_v<long double> / 2);
    EXPECT_EQ(dc_arg({0, 1}), std::numbers::pi_v<long double> / 2);
    // Neighbouring doubles near π lie about 4.4e-16 apart, so this tolerance in effect demands
    // equality after the cast.
    EXPECT_NEAR(static_cast<double>(dc_arg({-1, 0})), pi, 1e-18);
    EXPECT_EQ(dc_arg({0, 0}), 0);
    EXPECT_NEAR(static_cast<double>(dc_arg({1, -1})), 7 * pi / 4, 1e-15);
}

TEST(Dcomplex, ArithmeticAndFaults)
{
    const dcomplex p = dc_mul({1, 2}, {3, 4});
    EXPECT_EQ(p.re, -5);
    EXPECT_EQ(p.im, 10);
    const dcomplex q = dc_div({-5, 10}, {3, 4});
    EXPECT_NEAR(q.re, 1, 1e-15);
    EXPECT_NEAR(q.im, 2, 1e-15);
    const dcomplex s = dc_sub(dc_add({1, 2}, {3, 4}), {0.5, 0.5});
    EXPECT_EQ(s.re, 3.5);
    EXPECT_EQ(s.im, 5.5);
    EXPECT_EQ(dc_abs({3, -4}), 5);
    EXPECT_EQ(dc_modulus({-3, 4}), 5);

    // Overflow of a product is limited; of a sum or difference it is the computation error.
    const dcomplex big = dc_mul({1e300, 0}, {1e300, 0});
    EXPECT_EQ(big.re, 1.7e308);
    EXPECT_EQ(big.im, 0);
    // The real part would be -1e600 - 1e600, so the limit has to keep the sign.
    EXPECT_EQ(dc_mul({1e300, 1e300}, {-1e300, 1e300}).re, -1.7e308);
    // Caught by hand because the message text is checked too; ADD_FAILURE reports the case where
    // nothing is thrown.
    try {
        dc_add({1.7e308, 0}, {1.7e308, 0});
        ADD_FAILURE() << "no error";
    } catch (const platform::computation_error& e) {
        EXPECT_STREQ(e.what(), "Error in c__add");
    }
    try {
        dc_sub({0, -1.7e308}, {0, 1.7e308});
        ADD_FAILURE() << "no error";
    } catch (const platform::computation_error& e) {
        EXPECT_STREQ(e.what(), "Error in c__sub");
    }
}

TEST(Dcomplex, DivisionByZeroGivesOne)
{
    for (const dcomplex a : {dcomplex{0, 0}, dcomplex{5, -3}, dcomplex{1e300, 1e300}}) {
        const dcomplex q = dc_div(a, {0, 0});
        EXPECT_EQ(q.re, 1);
        EXPECT_EQ(q.im, 0);
    }
    // |b|² below the double range: divided in extended precision instead.
    const dcomplex tiny = dc_div({1e-300, 0}, {1e-200, 0});
    EXPECT_NEAR(tiny.re, 1e-100, 1e-110);
}

TEST(Dcomplex, Exponential)
{
    // e^800 does not fit a double; the result stops at 1e300 and no error is thrown.
    const dcomplex huge = dc_exp({800, 0});
    EXPECT_EQ(huge.re, 1e300);
    EXPECT_EQ(huge.im, 0);
    const dcomplex e = dc_exp({1, pi});
    EXPECT_NEAR(e.re, -std::exp(1.0), 1e-15);
    EXPECT_NEAR(e.im, 0, 1e-15);
    const dcomplex zero = dc_exp({-1e5, 1});
    EXPECT_EQ(zero.re, 0);
}

TEST(Dcomplex, MakeZeroOneAndText)
{
    dcomplex a = dc_make(2, 3);
    EXPECT_EQ(a.re, 2);
    EXPECT_EQ(a.im, 3);
    dc_zero(a);
    EXPECT_EQ(a.re, 0);
    EXPECT_EQ(a.im, 0);
    dc_one(a);
    EXPECT_EQ(a.re, 1);
    EXPECT_EQ(a.im, 0);

    // Puts the platform's decimal separator in place of each point, so the expected texts hold
    // under any locale setting.
    auto with_separator = [](std::string text) {
        std::string out;
        for (char c : text)
            out += c == '.' ? platform::decimal_separator() : std::string(1, c);
        return out;
    };
    EXPECT_EQ(dc_to_string({1.5, -2}), with_separator("1.5000000000  -2.0000000000 I"));
    // The number is first rounded to five significant digits, 1.2346, and then filled up with
    // zeros to ten decimals.
    EXPECT_EQ(dc_to_string({1.234567, 0.5}), with_separator("1.2346000000  +0.5000000000 I"));
    EXPECT_EQ(dc_to_string({123456, 0}), with_separator("1.2346E+05  +0.0000000000 I"));
}

} // namespace
