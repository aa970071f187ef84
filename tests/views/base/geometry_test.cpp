// The geometry every element shares: pixels from view units with halves to even, strict hit edges,
// moving, resizing by a vertical drag, and the grid entries of the rectangle columns.
#include <gtest/gtest.h>

#include <optional>

#include "views/base/generic_view.h"
#include "views/text/text_view.h"

namespace {

using views::view_scales;

// Half a pixel per unit across and a quarter down; the unequal scales expose swapped axes.
constexpr view_scales exact{0.5f, 0.25f};

TEST(view_geometry, pixels_round_halves_to_even_and_edges_from_the_sum)
{
    // 12.5 goes to the even 12 and, below, 13.5 to 14; rounding halves up would give 13 for the
    // first.
    EXPECT_EQ(views::to_pixel(25, 0.5f), 12);
    EXPECT_EQ(views::to_pixel(27, 0.5f), 14);
    EXPECT_EQ(views::to_pixel(-25, 0.5f), -12);
    const platform::rect r = views::pixel_rect(25, 50, 25, 6, exact);
    // The right edge is (25 + 25) * 0.5 = 25. Adding a rounded width of 12 to the rounded left of
    // 12 would give 24.
    EXPECT_EQ(r, (platform::rect{12, 12, 25, 14}));
    // Sums far beyond int32 stay sums and the pixel saturates.
    EXPECT_EQ(views::pixel_rect(2147483647, 0, 2147483647, 1, {1.0f, 1.0f}).right, 1000000000);
    EXPECT_EQ(views::to_pixel(-4294967294LL, 1.0f), -1000000000);
}

TEST(view_geometry, hit_edges_are_strict_and_zero_scales_hit_nothing)
{
    views::text_view e;
    e.left = 100;
    e.top = 200;
    e.width = 100;
    e.height = 100;
    struct
    {
        int x, y;
        bool hit;
    } cases[] = {{50, 50, false}, {51, 51, true},  {100, 75, false}, {99, 74, true},
                 {75, 60, true},  {75, 75, false}, {49, 60, false}};
    // In pixels the element spans 50 to 100 across and 50 to 75 down. A point on an edge misses,
    // so 50,50 fails and 51,51 hits.
    for (const auto& c : cases)
        EXPECT_EQ(e.hit_test(c.x, c.y, exact), c.hit) << c.x << "," << c.y;
    EXPECT_FALSE(e.hit_test(75, 75, {}));
    EXPECT_FALSE(e.hit_test(75, 75, {0.5f, 0.0f}));
}

TEST(view_geometry, moving_and_resizing)
{
    views::text_view e;
    e.left = 1000;
    e.top = 1000;
    // Five pixels right are 5 / 0.5 = 10 units, three pixels up are 3 / 0.25 = 12 units.
    e.shift_object(10, 10, 15, 7, exact);
    EXPECT_EQ(e.left, 1010);
    EXPECT_EQ(e.top, 988);
    e.left = 2147483600;
    e.shift_object(0, 0, 100, 0, exact);
    // Adding 200 units would pass the int32 maximum, so the position stops there.
    EXPECT_EQ(e.left, 2147483647);

    struct
    {
        std::vector<int> drags;
        int width, height;
    } cases[] = {{{-100}, 20, 5}, {{-85}, 300, 75}, {{50}, 3000, 750}, {{50, -85}, 450, 113}, {{-91}, 20, 5}};
    for (const auto& c : cases) {
        e.width = 2000;
        e.height = 500;
        e.left = e.top = 100;
        // The drags build on each other: +50 gives 3000 by 750, then -85 keeps 15 percent, 450 by
        // 112.5, stored as 113. At -91 the result is 20 by 5, one hundredth, not 9 percent.
        for (int d : c.drags)
            e.size_object(0, 300, 300 + d);
        EXPECT_EQ(e.width, c.width) << c.drags.front();
        EXPECT_EQ(e.height, c.height) << c.drags.front();
        EXPECT_EQ(e.left, 100);
    }
}

TEST(view_geometry, rectangle_entries_times_100_in_double)
{
    const struct
    {
        const char* text;
        std::optional<std::int32_t> units;
    } cases[] = {{"12.5", 1250},        {"12.345", 1235},           {"0.125", 12}, {"12,5", std::nullopt},
                 {"abc", std::nullopt}, {"21474837", std::nullopt}, {"-3", -300},  {"1e400", std::nullopt},
                 {"", std::nullopt},    {" 5", std::nullopt}};
    // 0.125 gives exactly 12.5 and rounds to the even 12. 21474837 is refused because a hundred
    // times it exceeds int32.
    for (const auto& c : cases)
        EXPECT_EQ(views::percent_entry_to_units(c.text), c.units) << c.text;

    views::text_view e;
    EXPECT_TRUE(e.set_cell_text(2, "12.5"));
    EXPECT_EQ(e.left, 1250);
    EXPECT_FALSE(e.set_cell_text(3, "12,5"));
    // A refused entry leaves the old value in place.
    EXPECT_EQ(e.top, 100);
    EXPECT_TRUE(e.set_cell_text(5, "0.125"));
    EXPECT_EQ(e.height, 12);
    EXPECT_TRUE(e.set_cell_text(1, "Title"));
    EXPECT_EQ(e.name, "Title");
    EXPECT_FALSE(e.set_cell_text(6, "x"));
    EXPECT_FALSE(e.set_cell_text(7, "x"));
}

TEST(view_geometry, cells_show_percent_and_the_type)
{
    views::text_view e;
    e.left = 1000;
    e.top = 1234;
    e.width = 5;
    e.height = -250;
    const char* expected[] = {"", "Dummy text", "10", "12.34", "0.05", "-2.5", "", "Text view", ""};
    // Units are hundredths shown without trailing zeros, so 1000 reads "10" and 5 reads "0.05".
    // Columns 0 and 8 lie outside the grid and give empty text.
    for (int column = 0; column <= 8; ++column)
        EXPECT_EQ(e.cell_name(column), expected[column]) << column;
}

} // namespace
