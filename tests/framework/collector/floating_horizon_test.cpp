// The floating horizon of the 3-D picture: what a walk draws in front of, on and behind the horizon,
// and walks that leave the page's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/collector/floating_horizon.h"

namespace {

using framework::floating_horizon;

struct recorder
{
    std::vector<std::string> calls;
    void attach(floating_horizon& h)
    {
        h.move_to = [this](int c, int r) { calls.push_back("move " + std::to_string(c) + " " + std::to_string(r)); };
        h.line_to = [this](int c, int r) { calls.push_back("line " + std::to_string(c) + " " + std::to_string(r)); };
    }
};

TEST(floating_horizon, a_line_behind_a_higher_one_is_hidden_and_one_on_the_horizon_too)
{
    floating_horizon h;
    recorder rec;
    rec.attach(h);
    h.start_polyline(100, 500, 200, 500); // front line: everything visible
    h.flush(200);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"move 100 500", "move 100 500", "line 200 500"}));
    EXPECT_EQ(h.upper(150), 500);
    EXPECT_EQ(h.lower(150), 500);

    rec.calls.clear();
    h.start_polyline(100, 500, 200, 500); // exactly on the horizon
    h.start_polyline(120, 450, 180, 450); // below the lower horizon: its underside is seen
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"move 100 500", "move 120 450", "move 120 450", "line 180 450"}));

    rec.calls.clear();
    floating_horizon g;
    rec.attach(g);
    g.start_polyline(100, 500, 200, 500);
    g.flush(200);
    g.start_polyline(100, 520, 200, 480); // rises above the front line on the left, dips behind it
    ASSERT_EQ(rec.calls.size(), 8u);
    EXPECT_EQ(rec.calls[4], "move 100 520");
    EXPECT_EQ(rec.calls[5], "line 149 500") << "drawn up to the first hidden point";
    EXPECT_EQ(rec.calls[6].substr(0, 5), "move ") << "seen again below the lower horizon";
    EXPECT_EQ(rec.calls[7], "line 200 480");
}

TEST(floating_horizon, a_steep_segment_in_one_column_is_drawn_whole)
{
    floating_horizon h;
    recorder rec;
    rec.attach(h);
    h.start_polyline(300, 100, 300, 400);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"move 300 100", "move 300 100", "line 300 400"}));
    // The column's horizon is written only when the walk leaves it.
    EXPECT_EQ(h.upper(300), -30000);
    h.trace(300, 400, 301, 400);
    EXPECT_EQ(h.upper(300), 400);
    EXPECT_EQ(h.lower(300), 100);
}

TEST(floating_horizon, walks_beyond_the_columns_are_skipped_there)
{
    floating_horizon h;
    recorder rec;
    rec.attach(h);
    h.start_polyline(-50000, 10, 60000, 10); // far beyond both ends of the arrays
    h.flush(60000);
    EXPECT_EQ(h.upper(0), 10);
    EXPECT_EQ(h.upper(floating_horizon::columns - 1), 10);
    ASSERT_GE(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls.back(), "line 60000 10");
    // A walk wholly outside changes nothing and draws only its start.
    floating_horizon g;
    recorder none;
    none.attach(g);
    g.start_polyline(7000, 10, 9000, 500);
    g.flush(9000);
    EXPECT_EQ(none.calls, (std::vector<std::string>{"move 7000 10"}));
}

} // namespace
