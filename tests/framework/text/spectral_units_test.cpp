/*
 * Checks three layers that build on each other: unit texts mapped to small codes and names, values
 * converted to wavenumbers by code, and a number text plus a unit text turned into a wavenumber in
 * one call. Codes 0 to 4 stand for the known units and 5 for a text that names none. The last test
 * also records message boxes, and clears them before each row so that a failing row can be matched
 * with exactly one message.
 */
#include "framework/text/spectral_units.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/text/recorded_messages.h"
#include "platform/errors.h"

namespace {

using namespace framework;

TEST(SpectralUnits, CodesNamesAndQuantities)
{
    // The comparison is exact and case-sensitive, so "NM", "1/CM" and " nm" all end in code 5. Two
    // spellings can share a code: "cm^-1^" gives 0 like "1/cm", and "|m|m" gives 3 like "micron".
    // A name looked up from a code is therefore not necessarily the text that was read.
    const struct
    {
        const char* text;
        spectral_unit code;
    } codes[] = {{"1/cm", 0}, {"cm^-1^", 0}, {"nm", 1}, {"eV", 2}, {"micron", 3}, {"|m|m", 3}, {"THz", 4},
                 {"NM", 5},   {"1/CM", 5},   {"ev", 5}, {"", 5},   {" nm", 5},    {"mm", 5}};
    for (const auto& c : codes)
        EXPECT_EQ(spectral_unit_code(c.text), c.code) << c.text;

    const struct
    {
        spectral_unit unit;
        const char* name;
        const char* quantity;
    } names[] = {{0, "1/cm", "Wavenumber"},   {1, "nm", "Wavelength"}, {2, "eV", "Energy"},
                 {3, "micron", "Wavelength"}, {4, "THz", "Frequency"}, {5, "", ""}};
    for (const auto& n : names) {
        EXPECT_EQ(spectral_unit_name(n.unit), n.name);
        EXPECT_EQ(spectral_quantity_name(n.unit), n.quantity);
    }
}

TEST(SpectralUnits, ConversionsToWavenumber)
{
    // 500 nm is 1e7 / 500 = 20000 and 2.5 micron is 1e4 / 2.5 = 4000. The two functions use
    // different constants for eV and THz: 8065 and 8065.452 differ by about 6e-5 of their value,
    // far more than the tolerance of 1e-6, so mixing them up fails. Code 5 hands the value through
    // unchanged.
    const struct
    {
        spectral_unit unit;
        float x;
        double plain;
        double safe;
    } cases[] = {
        {0, 1234.5f, 1234.5, 1234.5}, {1, 500.0f, 20000.0, 20000.0},          {2, 1.0f, 8065.0, 8065.452},
        {3, 2.5f, 4000.0, 4000.0},    {4, 1.0f, 1 / 0.02998, 1 / 0.02997925}, {5, 7.0f, 7.0, 7.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(to_wavenumber(c.unit, c.x), c.plain, std::fabs(c.plain) * 1e-6) << int(c.unit);
        EXPECT_NEAR(to_wavenumber_safe(c.unit, c.x), c.safe, std::fabs(c.safe) * 1e-6) << int(c.unit);
    }
    EXPECT_NEAR(to_wavenumber(4, 1.0f), 33.356, 1e-3);
    EXPECT_NEAR(to_wavenumber_safe(4, 1.0f), 33.356, 1e-3);
}

TEST(SpectralUnits, TinyWavelengths)
{
    // Zero, negative and very small wavelengths all end at the same cap of 1e10. Without it, 1e-11
    // nm would give 1e18 and -3 nm a negative wavenumber.
    for (float x : {0.0f, -3.0f, 1e-11f, -1e-20f}) {
        EXPECT_EQ(to_wavenumber_safe(1, x), 1e10f) << x;
        EXPECT_EQ(to_wavenumber_safe(3, x), 1e10f) << x;
    }
    // The plain conversion has no guard: a zero wavelength is a floating-point error.
    EXPECT_THROW(to_wavenumber(1, 0.0f), platform::computation_error);
    EXPECT_THROW(to_wavenumber(3, 0.0f), platform::computation_error);
    // The divisor is not zero here, but 1e7 / 1e-40 is about 1e47 and a float ends near 3.4e38.
    EXPECT_THROW(to_wavenumber(1, 1e-40f), platform::computation_error); // beyond the float range
}

class WavenumberFromText : public zento_test::recorded_messages
{
};

TEST_F(WavenumberFromText, Table)
{
    // The number is judged before the unit: "5OO" with "mm" reports the number, "500" with "mm"
    // the unit. A zero wavelength reads well as a number, yet its failed conversion is reported
    // with this same message.
    const std::string number_message = "Error in function argument! \"n at\" must be followed by a number!";
    const struct
    {
        const char* number;
        const char* unit;
        bool ok;
        double wavenumber;
        std::string message;
    } cases[] = {
        {"500", "nm", true, 20000, ""},
        {"1.5E3", "1/cm", true, 1500, ""},
        {"2", "micron", true, 5000, ""},
        {"1", "eV", true, 8065, ""},
        {"5OO", "nm", false, 0, number_message}, // letter O for zero
        {"1,5", "nm", false, 0, number_message},
        {"", "nm", false, 0, number_message},
        {"0", "nm", false, 0, number_message}, // no wavenumber for a zero wavelength
        {"-3", "micron", false, 0, number_message},
        {"-3", "1/cm", true, -3, ""},
        {"500", "mm", false, 0, "Error identifying spectral unit from string \"mm\" !"},
        {"1E39", "mm", false, 0, "Error identifying spectral unit from string \"mm\" !"}, // beyond a float
        {"5OO", "mm", false, 0, number_message},
        {"500", "", false, 0, "Error identifying spectral unit from string \"\" !"},
        {"500", "a-unit-name-long-enough-to-pass-the-eighty-characters-of-a-short-message-box", false, 0,
         "Error identifying spectral unit from string "
         "\"a-unit-name-long-enough-to-pass-the-eighty-characters-of-a-short-message-box\" !"},
    };
    for (const auto& c : cases) {
        platform::headless_host::instance().clear_messages();
        // No successful row expects -1, so a call that returns true without storing a result is
        // noticed.
        float x = -1;
        EXPECT_EQ(wavenumber_from_text(c.number, c.unit, x), c.ok) << c.number << " " << c.unit;
        if (c.ok) {
            // The 1 eV row expects 8065, which ties this function to the plain conversion; the
            // safe one would give 8065.452.
            EXPECT_NEAR(x, c.wavenumber, 1e-3) << c.number;
            EXPECT_TRUE(message_texts().empty());
        } else {
            EXPECT_EQ(message_texts(), std::vector<std::string>{c.message}) << c.number << " " << c.unit;
        }
    }
}

} // namespace
