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
    const number_case cases[] = {
        {"0", 0.0},          {"-1.5", -1.5},   {"+2", 2.0},      {".5", 0.5},       {"5.", 5.0},
        {"1e3", 1000.0},     {"1E-3", 1e-3},   {"2.5e+2", 250.0}, {"1e-400", 0.0},  {"", std::nullopt},
        {"1,5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
        {"1e", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {".", std::nullopt},
        {"-", std::nullopt}, {"1e400", std::nullopt}, {"12abc", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = platform::parse_double(c.text);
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
    EXPECT_EQ(platform::parse_int("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(platform::parse_int("9223372036854775808"));
    EXPECT_FALSE(platform::parse_int("1.0"));
    EXPECT_FALSE(platform::parse_int("+"));
}

} // namespace
