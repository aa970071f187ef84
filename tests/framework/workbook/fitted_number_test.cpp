// What a workbook cell shows of a number in the room it has.
#include "framework/workbook/fitted_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(fitted_number, rounds_to_the_digits_that_fit_and_marks_what_cannot)
{
    // As many digits are kept as the room allows, and sign, point and exponent take room too:
    // "-0.944" fills all 6 characters. 123456789 needs at least the 5 of "1e+08", so a room of 4
    // is filled with "####". Infinity is shown even where it does not fit.
    struct
    {
        double value;
        std::size_t room; ///< characters
        const char* shown;
    } const cases[] = {
        {400, 10, "400"},
        {401.2024048096192, 20, "401.2024048096192"},
        {401.2024048096192, 9, "401.2024"},
        {401.2024048096192, 5, "401.2"},
        {401.2024048096192, 3, "401"},
        {0.94395065307617188, 9, "0.9439507"},
        {-0.94395065307617188, 6, "-0.944"},
        {2.6e-7, 5, "3e-07"},
        {123456789, 6, "1e+08"},
        {123456789, 4, "####"},
        {0.5, 0, ""},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // What fits is decided by the caller's predicate, here a plain character count.
        EXPECT_EQ(framework::detail::fitted_number_text(
                      c.value, [&](std::string_view t) { return t.size() <= c.room; }),
                  c.shown);
    }
}

} // namespace
