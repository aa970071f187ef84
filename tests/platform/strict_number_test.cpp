/*
 * Feeds text to the strict number readers and checks both what they accept and what they refuse. A
 * refusal comes back as an empty result, so the tests tell "not a number" apart from a real zero.
 * Blanks around a number make both readers refuse it; trimming them is a separate step with its
 * own test. The tests share no state.
 */
#include "platform/strict_number.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct number_case {
    const char* text;
    std::optional<double> value;
};

TEST(strict_number, parses_only_plain_decimals)
{
    // The range is judged on the whole number, not on the exponent alone: 0.001e310 is 1e307 and
    // fits, and a zero mantissa stays zero under any of the exponents here. Too small becomes
    // zero, too large is refused.
    const number_case cases[] = {
        {"0", 0.0},          {"-1.5", -1.5},   {"+2", 2.0},      {".5", 0.5},       {"5.", 5.0},
        {"1e3", 1000.0},     {"1E-3", 1e-3},   {"2.5e+2", 250.0}, {"1e-400", 0.0},  {"", std::nullopt},
        {"1,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
        {"1e", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {".", std::nullopt},
        {"-", std::nullopt}, {"1e400", std::nullopt}, {"12abc", std::nullopt},
        // Range limits: the largest double, a subnormal kept as it is, tiny values as zero.
        {"1.7976931348623157e308", 1.7976931348623157e308}, {"-1.8e308", std::nullopt},
        {"2.5e-310", 2.5e-310}, {"-1e-400", -0.0}, {"0e99999", 0.0}, {"0.000e400", 0.0},
        {"1e-99999999999999999999", 0.0}, {"1e99999999999999999999", std::nullopt},
        {"0.001e310", 1e307}, {"000123.4500", 123.45},
        // Forms other parsers accept and this one refuses.
        {"--1", std::nullopt}, {"+-1", std::nullopt}, {"1e+-1", std::nullopt}, {"1.2.3", std::nullopt},
        {"\t1", std::nullopt}, {"1\n", std::nullopt}, {"1d3", std::nullopt}, {"e5", std::nullopt},
        {".e5", std::nullopt}, {"infinity", std::nullopt}, {"0x1p3", std::nullopt}, {"1_000", std::nullopt},
        {"+.5e1", 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = platform::parse_double(c.text);
        // Stops at the first row that disagrees, because the comparison below reads c.value, which
        // is undefined when it is empty.
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
    }
}

TEST(strict_number, parses_integers_in_range)
{
    EXPECT_EQ(platform::parse_int("-42"), -42);
    EXPECT_EQ(platform::parse_int("9223372036854775807"), INT64_MAX);
    // The lowest value has a magnitude one above INT64_MAX, so a reader that builds the positive
    // number first and then negates it would overflow here.
    EXPECT_EQ(platform::parse_int("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(platform::parse_int("9223372036854775808"));
    EXPECT_FALSE(platform::parse_int("1.0"));
    EXPECT_FALSE(platform::parse_int("+"));
    EXPECT_EQ(platform::parse_int("-0"), 0);
    EXPECT_EQ(platform::parse_int("+007"), 7);
    EXPECT_FALSE(platform::parse_int(""));
    EXPECT_FALSE(platform::parse_int("-9223372036854775809"));
    // This is 2^64, which wraps to 0 in unsigned 64-bit arithmetic; overflow has to be noticed
    // while the digits are read, not from the final value.
    EXPECT_FALSE(platform::parse_int("18446744073709551616"));
    EXPECT_FALSE(platform::parse_int("1e3"));
    EXPECT_FALSE(platform::parse_int(" 1"));
    EXPECT_FALSE(platform::parse_int("1 "));
    EXPECT_FALSE(platform::parse_int("--1"));
    EXPECT_FALSE(platform::parse_int("0x10"));
}

TEST(strict_number, trims_blanks_tabs_and_line_ends_only)
{
    EXPECT_EQ(platform::trim_blanks(" \t 1.5\r\n"), "1.5");
    EXPECT_EQ(platform::trim_blanks("a b"), "a b");
    EXPECT_EQ(platform::trim_blanks(" \t\r\n"), "");
    // Vertical tab and form feed count as white space for isspace, but they are kept here.
    EXPECT_EQ(platform::trim_blanks("\v1\f"), "\v1\f");
}

} // namespace
