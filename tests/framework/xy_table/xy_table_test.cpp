// The x-y table: its pairs after creation, sorting, the lookup by bisection, bounds and the stream
// parts of its record.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "framework/xy_table/xy_table.h"
#include "platform/errors.h"

namespace {

using framework::xy_table;

// Builds a table from two vectors of equal length. The count is taken from x before x is moved
// into the table.
xy_table table_of(std::vector<float> x, std::vector<float> y)
{
    xy_table t;
    t.change_no_points(static_cast<std::int32_t>(x.size()));
    t.x_values() = std::move(x);
    t.y_values() = std::move(y);
    return t;
}

// The pairs are (cos, sin) of i/100 for i = 0..199. The cosine falls all the way from 0 to 1.99,
// so x starts in descending order and sorting reverses the table: the pair with x = 1 moves from
// index 0 to 199.
TEST(xy_table, new_table_is_an_arc_that_sort_turns_round)
{
    xy_table t;
    ASSERT_EQ(t.no_points(), 200);
    EXPECT_EQ(t.xval(0), 1.0f);
    EXPECT_EQ(t.yval(0), 0.0f);
    EXPECT_FLOAT_EQ(t.yval(199), std::sin(1.99f));
    EXPECT_GT(t.xval(0), t.xval(199));
    t.sort();
    EXPECT_FLOAT_EQ(t.xval(0), std::cos(1.99f));
    EXPECT_FLOAT_EQ(t.yval(0), std::sin(1.99f));
    EXPECT_EQ(t.xval(199), 1.0f);
    EXPECT_TRUE(std::is_sorted(t.x_values().begin(), t.x_values().end()));
    EXPECT_EQ(t.formats, framework::xy_column_formats{});
}

// The sort has to be stable and move y along with x: of the two pairs at x = 1, the one with y =
// 10 stood first and stays before 11.
TEST(xy_table, sort_keeps_pairs_of_equal_x_in_order)
{
    auto t = table_of({3, 1, 3, 1}, {30, 10, 31, 11});
    t.sort();
    EXPECT_EQ(t.x_values(), (std::vector<float>{1, 1, 3, 3}));
    EXPECT_EQ(t.y_values(), (std::vector<float>{10, 11, 30, 31}));
}

TEST(xy_table, interpolates_between_sorted_pairs_and_holds_the_ends)
{
    const auto t = table_of({1, 2, 4}, {10, 20, 40});
    // The cases cover points between pairs, points on a pair and points beyond both ends. For x =
    // 1.5 the result is 10 + 0.5 * (20 - 10) = 15.
    struct
    {
        float x, y;
    } const cases[] = {{3, 30}, {0, 10}, {5, 40}, {1, 10}, {4, 40}, {1.5f, 15}, {2, 20}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(t.interpol_x(c.x), c.y) << c.x;
    // A single pair is both ends at once and answers for any x. An empty table has no end value to
    // hold, so the lookup throws.
    EXPECT_EQ(table_of({7}, {3}).interpol_x(100), 3);
    EXPECT_THROW(table_of({}, {}).interpol_x(1), std::out_of_range);
}

TEST(xy_table, index_access_is_bounds_tested)
{
    const auto t = table_of({1, 2}, {3, 4});
    EXPECT_EQ(t.yval(1), 4);
    // -1 checks that a negative index is refused, 2 is the first index past the end.
    for (int i : {-1, 2, 1000}) {
        EXPECT_THROW(t.xval(i), std::out_of_range) << i;
        EXPECT_THROW(t.yval(i), std::out_of_range) << i;
    }
}

TEST(xy_table, change_of_count_keeps_pairs_at_their_indices)
{
    auto t = table_of({1, 2, 3}, {4, 5, 6});
    // Growing appends zero pairs, and shrinking drops pairs from the end.
    t.change_no_points(5);
    EXPECT_EQ(t.x_values(), (std::vector<float>{1, 2, 3, 0, 0}));
    EXPECT_EQ(t.y_values(), (std::vector<float>{4, 5, 6, 0, 0}));
    t.change_no_points(2);
    EXPECT_EQ(t.x_values(), (std::vector<float>{1, 2}));
}

TEST(xy_table, stream_parts_round_trip_and_a_short_stream_changes_nothing)
{
    auto t = table_of({1, 2, 3}, {4, 5, 6});
    t.formats = {12, 3, 14, -2};
    platform::config_stream out;
    t.store_values(out);
    framework::store_column_formats(out, t.formats);
    ASSERT_EQ(out.size(), 3u * 8 + 16);

    xy_table back;
    platform::config_stream in(out.bytes());
    back.load_values(in, 3);
    EXPECT_EQ(back.x_values(), t.x_values());
    EXPECT_EQ(back.y_values(), t.y_values());
    // The formats follow the values in the stream, so they can only be read after load_values has
    // consumed its 24 bytes.
    EXPECT_EQ(framework::load_column_formats(in), t.formats);

    xy_table untouched;
    platform::config_stream short_stream(out.bytes());
    // A million pairs need 8 MB but the stream holds 40 bytes. The load must fail before it
    // resizes the table, which therefore still has its 200 pairs. A negative count fails in the
    // same way.
    EXPECT_THROW(untouched.load_values(short_stream, 1000000), platform::stream_error);
    EXPECT_THROW(untouched.load_values(short_stream, -1), platform::stream_error);
    EXPECT_EQ(untouched.no_points(), 200);
}

} // namespace
