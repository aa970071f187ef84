#include "framework/text/number_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/text/comma_locale.h"

namespace {

using framework::int_to_string;
using framework::real_to_string;

struct real_case
{
    float value;
    int width;
    int decimals;
    const char* text;
};

TEST(RealToString, FormatsTable)
{
    const real_case cases[] = {
        {0.125f, 1, 2, "0.13"}, // an exact half rounds away from zero
        {-0.125f, 1, 2, "-0.13"},
        {0.0f, 3, 1, "0.0"},
        {1234.5f, 10, 2, "   1234.50"},
        {1234.5f, 10, -1, " 1.2E+0003"},
        {-0.5f, 6, 3, "-0.500"},
        {7.0f, 0, 0, "7"},
        {2.5f, 0, 0, "3"},
        {-2.5f, 0, 0, "-3"},
        {0.5f, 0, 0, "1"},
        {2.675f, 0, 2, "2.67"},          // the float lies just below 2.675
        {0.1f, 0, 12, "0.100000001490"}, // the float's own decimal expansion
        {99.995f, 0, 2, "100.00"},       // the float is 99.9950027...: the carry makes a new digit
        {9.96f, 0, 1, "10.0"},
        {123456.0f, 3, 0, "123456"}, // never cut
        {-0.001f, 0, 2, "-0.00"},
        {1e37f, 0, 2, " 1.0E+0037"}, // 1e36 and more: scientific
        {1e37f, 12, 2, " 1.000E+0037"},
        {-1e36f, 10, 2, "-1.0E+0036"},
        {9.99e35f, 0, 0, "999000023051223715160647482011025408"},
        {0.0f, 10, -1, " 0.0E+0000"},
        {-0.00123456f, 14, -3, "-1.23456E-0003"},
        {9.96f, 10, -1, " 1.0E+0001"}, // rounding up into the next power of ten
        {1.5e-40f, 10, -1, " 1.5E-0040"},
        {123.456f, 26, -1, " 1.23456001281738281E+0002"}, // at most 18 digits
        {1.0f, 20, -5, " 1.00000000000E+0000"},
    };
    for (const real_case& c : cases)
        EXPECT_EQ(real_to_string(c.value, static_cast<std::uint8_t>(c.width), c.decimals), c.text)
            << c.value << " width " << c.width << " decimals " << c.decimals;
}

// Decimals come from files and dialogs: past the last digit a value can carry only zeros follow, so a
// huge count writes no more than the bound.
TEST(RealToString, DecimalsBeyondTheBoundWriteTheBound)
{
    const std::string smallest = real_to_string(1e-45f, 0, framework::max_real_decimals);
    ASSERT_EQ(smallest.size(), 2u + framework::max_real_decimals);
    EXPECT_EQ(smallest.substr(0, 50), "0.000000000000000000000000000000000000000000001401"); // 2^-149
    EXPECT_EQ(smallest.find_last_not_of('0'), 150u); // its expansion ends at the 149th decimal
    for (const std::int32_t decimals : {framework::max_real_decimals + 1, 2'000'000'000})
        EXPECT_EQ(real_to_string(1e-45f, 0, decimals), smallest) << decimals;
}

TEST(RealToString, ScientificFormHasWidthPlusEightDigitsClamped)
{
    for (int width = 0; width <= 40; ++width) {
        const std::string text = real_to_string(3.25f, static_cast<std::uint8_t>(width), -1);
        const int k = std::clamp(width - 8, 2, 18);
        EXPECT_EQ(text.size(), static_cast<std::size_t>(std::max(k + 8, width))) << width;
    }
}

class WithDecimalComma : public zento_test::comma_locale
{
};

// A toolkit may switch the C library's locale to the user's; the number texts must not follow it.
TEST_F(WithDecimalComma, NumberTextsKeepThePoint)
{
    EXPECT_EQ(real_to_string(1.5f, 0, 2), "1.50");
    EXPECT_EQ(real_to_string(-1234.5f, 10, -1), "-1.2E+0003");
    EXPECT_EQ(real_to_string(0.125f, 1, 2), "0.13");
    EXPECT_DOUBLE_EQ(static_cast<double>(framework::cut_number_text(4, 3.14159L)), 3.14);
}

TEST(IntToString, PadsAndNeverCuts)
{
    const struct
    {
        int value;
        int width;
        const char* text;
    } cases[] = {
        {7, 3, "  7"}, {-12, 1, "-12"}, {0, 0, "0"}, {-2147483647 - 1, 2, "-2147483648"}, {42, 5, "   42"}};
    for (const auto& c : cases)
        EXPECT_EQ(int_to_string(c.value, static_cast<std::uint8_t>(c.width)), c.text);
}

TEST(CutNumberText, KeepsLeadingCharacters)
{
    EXPECT_DOUBLE_EQ(static_cast<double>(framework::cut_number_text(4, 3.14159L)), 3.14);
    EXPECT_DOUBLE_EQ(static_cast<double>(framework::cut_number_text(20, 0.1L)), 0.1);
    EXPECT_DOUBLE_EQ(static_cast<double>(framework::cut_number_text(3, -25.75L)), -25);
    EXPECT_DOUBLE_EQ(static_cast<double>(framework::cut_number_text(10, 1.5e-7L)), 1.5e-7);
    EXPECT_DOUBLE_EQ(static_cast<double>(framework::cut_number_text(10, 2e20L)), 2e20);
    EXPECT_THROW(framework::cut_number_text(5, 1.5e-7L), std::invalid_argument); // "1.5E-"
    EXPECT_THROW(framework::cut_number_text(0, 1.0L), std::invalid_argument);
}

} // namespace
