/*
 * Draws single graphic objects on a recording canvas and compares the logged moves, lines, brushes
 * and shapes with positions worked out by hand. The fixture's device has ten pixels per mm, so 10
 * mm across the page becomes pixel 100. Dashed lines keep their phase in the global drawing state,
 * which the dash tests set before drawing and read afterwards. The remaining tests need no canvas:
 * they check hit testing, distances, crossings and the stream records.
 */
#include "framework/plot/graphic_objects.h"

#include <memory>

#include "framework/plot/vector_text.h"
#include "plot_fixture.h"

namespace {

using plot_test::drawing_fixture;
using plot_test::line;
using plot_test::move;

// Page y to device y on the fixture's device.
int dy(double y)
{
    // Page y runs upwards from the bottom edge and device y downwards, so y = 100 becomes (210 -
    // 100) * 10 = 1100.
    return static_cast<int>(std::lround((210 - y) * 10));
}

TEST_F(drawing_fixture, a_dashed_line_runs_its_pattern_from_the_given_phase)
{
    auto& s = framework::drawing();
    // Mode 3 alternates a dash of 2 mm with a gap of 1 mm. The state holds the current segment and
    // how much of it is left, so 2 and 0 mean the start of a full dash.
    s.dash_remaining = 2;
    s.dash_segment = 0;
    framework::tline(1, 10, 100, 20, 100, 3).draw();
    const std::vector<std::string> expected = {move(100, dy(100)), line(120, dy(100)), move(130, dy(100)),
                                               line(150, dy(100)), move(160, dy(100)), line(180, dy(100)),
                                               move(190, dy(100)), line(200, dy(100))};
    EXPECT_EQ(strokes(), expected);
    // The last dash begins at 19 mm and the line ends at 20, so 1 mm of it is left over for a line
    // that continues.
    EXPECT_FLOAT_EQ(s.dash_remaining, 1.0f);
    EXPECT_EQ(s.dash_segment, 0);
}

TEST_F(drawing_fixture, the_dash_pattern_is_carried_across_consecutive_lines)
{
    auto& s = framework::drawing();
    s.dash_remaining = 2;
    s.dash_segment = 0;
    framework::tline(1, 10, 100, 14, 100, 3).draw();
    // draw_continued starts with no move of its own and takes over the 1 mm left at the joint,
    // which gives the two lines to 140 and 150 in a row. A second draw would lift the pen in the
    // middle of the dash.
    framework::tline(1, 14, 100, 20, 100, 3).draw_continued();
    // The dash from 13 to 15 mm runs on across the joint at 14 mm.
    const std::vector<std::string> expected = {move(100, dy(100)), line(120, dy(100)), move(130, dy(100)),
                                               line(140, dy(100)), line(150, dy(100)), move(160, dy(100)),
                                               line(180, dy(100)), move(190, dy(100)), line(200, dy(100))};
    EXPECT_EQ(strokes(), expected);
}

TEST_F(drawing_fixture, a_pattern_restarted_at_zero_begins_with_its_first_gap)
{
    auto& s = framework::drawing();
    // A remaining length of 0 in segment 0 counts as a dash that is already used up, so the
    // pattern goes on with the gap instead of a dash.
    s.dash_remaining = 0;
    s.dash_segment = 0;
    framework::tline(1, 0, 100, 5, 100, 3).draw();
    const auto st = strokes();
    ASSERT_GE(st.size(), 3u);
    EXPECT_EQ(st[1], line(0, dy(100)));  // the dash of length 0 is passed at once
    EXPECT_EQ(st[2], move(10, dy(100))); // then the 1 mm gap
    EXPECT_EQ(st[3], line(30, dy(100))); // then a full 2 mm dash
}

TEST_F(drawing_fixture, line_modes_outside_1_to_9_draw_solid)
{
    // The numbers in a record may lie outside the table of patterns, and such a line must still
    // appear on the page.
    for (int mode : {-3, 0, 1, 10, 17, 1000}) {
        canvas.clear();
        framework::tline(1, 10, 100, 20, 100, mode).draw();
        EXPECT_EQ(strokes(), (std::vector<std::string>{move(100, dy(100)), line(200, dy(100))})) << mode;
    }
}

TEST_F(drawing_fixture, a_line_gives_its_pen_to_its_points)
{
    framework::tline l(4, 0, 0, 1, 1, 1);
    // The different pen on the point shows that drawing overwrites it: the line's pen wins, and
    // the change stays in the object.
    l.p1.pen = 7;
    l.draw();
    EXPECT_EQ(l.p1.pen, 4);
    EXPECT_EQ(l.p2.pen, 4);
    EXPECT_EQ(canvas.pen().colour, platform::rgb(0, 0, 255));
}

TEST_F(drawing_fixture, a_frame_box_of_mode_2_draws_an_axis_cross_of_arrows)
{
    framework::tframe_box box(1, 50, 35, 200, 150, 2);
    box.draw();
    // Each arrow runs 8 percent past the box: 35 + 1.08 * 150 = 197 upwards and 50 + 1.08 * 200 =
    // 266 to the right.
    EXPECT_TRUE(logged_pair(move(500, dy(35)), line(500, dy(197))));
    EXPECT_TRUE(logged_pair(move(500, dy(35)), line(2660, dy(35))));
    EXPECT_TRUE(canvas.calls("rectangle").empty());
}

TEST_F(drawing_fixture, a_frame_box_of_another_mode_draws_its_four_edges)
{
    framework::tframe_box(1, 50, 35, 200, 150, 1).draw();
    // The outline is one closed polyline from the lower left corner, up, right, down and back, so
    // it takes five strokes for four edges.
    const std::vector<std::string> expected = {move(500, dy(35)), line(500, dy(185)), line(2500, dy(185)),
                                               line(2500, dy(35)), line(500, dy(35))};
    EXPECT_EQ(strokes(), expected);
}

TEST_F(drawing_fixture, a_box_is_filled_in_its_pen_colour_and_mode_2_adds_a_black_border)
{
    framework::tbox(2, 10, 10, 20, 30, 2).draw();
    EXPECT_TRUE(logged("brush solid #ff0000"));
    // A tbox takes two opposite corners, not a size: x from 10 to 20 and y from 10 to 30, where y
    // = 30 becomes the top edge at 1800.
    EXPECT_TRUE(logged("rectangle 100 1800 200 2000"));
    EXPECT_EQ(canvas.brush().colour, platform::colors::white); // the previous brush is back
    EXPECT_TRUE(logged("pen solid 6 #000000"));
    EXPECT_EQ(canvas.calls("line_to").size(), 4u);
}

TEST_F(drawing_fixture, circles_are_outlined_and_full_circles_filled)
{
    framework::tcircle(3, 100, 100, 5).draw();
    EXPECT_TRUE(logged("brush hollow"));
    // The bounds are the centre less and plus the radius in pixels: 1000 and 1100, each 50 either
    // way.
    EXPECT_TRUE(logged("ellipse 950 1050 1050 1150"));
    canvas.clear();
    framework::tfullcircle(3, 100, 100, 5).draw();
    EXPECT_TRUE(logged("brush solid #00ff00"));
}

TEST_F(drawing_fixture, a_zero_length_arrow_draws_no_visible_head)
{
    framework::tarrow(1, 10, 10, 10, 10, 1).draw();
    // Start and tip coincide, so the arrow has no direction to turn its head by. The strokes must
    // stay on the one point and not run off to a position divided by zero.
    for (const auto& l : canvas.calls("line_to"))
        EXPECT_EQ(l, line(100, dy(10)));
}

TEST_F(drawing_fixture, an_arrow_head_is_open_four_mm_long_and_wide)
{
    framework::tarrow(1, 0, 100, 20, 100, 1).draw();
    // The tip is at 20 mm, and the two sides of the head start 4 mm behind it, 2 mm above and
    // below the shaft.
    EXPECT_TRUE(logged_pair(move(200, dy(100)), line(160, dy(102))));
    EXPECT_TRUE(logged_pair(move(160, dy(98)), line(200, dy(100))));
}

TEST(graphic_objects, box_contains_only_points_strictly_inside)
{
    const framework::tbox box(1, 10, 10, 20, 30, 1);
    EXPECT_TRUE(box.contains({15, 20}));
    // A point on an edge counts as outside, here on the left edge and below on the upper one.
    EXPECT_FALSE(box.contains({10, 20}));
    EXPECT_FALSE(box.contains({15, 30}));
    EXPECT_FALSE(box.contains({25, 20}));
    // The corners come in the opposite order, so contains must sort them before it compares.
    const framework::tbox reversed(1, 20, 30, 10, 10, 1);
    EXPECT_TRUE(reversed.contains({15, 20}));
}

TEST(graphic_objects, distances_from_a_page_point)
{
    struct distance_case
    {
        // The pointer to the base type keeps the derived object whole and makes distance go
        // through the virtual call, as it would in a mixed list.
        std::shared_ptr<framework::tgraphic_object> object;
        framework::page_vector p;
        double expected;
    };
    const distance_case cases[] = {
        {std::make_shared<framework::tgraphic_object>(), {1, 1}, 10},
        {std::make_shared<framework::tpoint>(1, 0, 0), {3, 4}, 5},
        {std::make_shared<framework::tcircle>(1, 0, 0, 2), {3, 4}, 3},
        {std::make_shared<framework::tline>(1, 0, 0, 10, 0, 1), {5, 2}, 2},
        {std::make_shared<framework::tline>(1, 0, 0, 10, 0, 1), {-3, 4}, 5},
        {std::make_shared<framework::tline>(1, 0, 0, 10, 0, 1), {13, 4}, 5},
        {std::make_shared<framework::tbox>(1, 0, 0, 10, 10, 1), {5, 4}, 4},
        {std::make_shared<framework::tbox>(1, 0, 0, 10, 10, 1), {15, 5}, 5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.object->distance(c.p), c.expected, 1e-9) << c.object->kind;
}

TEST(graphic_objects, moving_a_line_moves_both_points)
{
    framework::tline l(1, 0, 0, 10, 5, 1);
    l.move(2, 3);
    EXPECT_EQ(l.p1.x, 2);
    EXPECT_EQ(l.p1.y, 3);
    EXPECT_EQ(l.p2.x, 12);
    EXPECT_EQ(l.p2.y, 8);
}

TEST(graphic_objects, segments_cross_inside_both_or_not_at_all)
{
    const auto hit = framework::segment_intersection({0, 0}, {10, 10}, {0, 10}, {10, 0});
    EXPECT_TRUE(hit.found);
    EXPECT_NEAR(hit.at.x, 5, 1e-12);
    EXPECT_NEAR(hit.at.y, 5, 1e-12);
    const auto parallel = framework::segment_intersection({0, 0}, {10, 0}, {0, 1}, {10, 1});
    EXPECT_FALSE(parallel.found);
    EXPECT_EQ(parallel.at.x, 0);
    // The extended lines would meet at (5, 5), but the first segment stops at (1, 1), so this is
    // no crossing.
    const auto beyond = framework::segment_intersection({0, 0}, {1, 1}, {0, 10}, {10, 0});
    EXPECT_FALSE(beyond.found);
    // The first segment ends exactly on the other one, and touching counts as found. Otherwise a
    // curve with a point right on an edge could lose its crossing.
    const auto at_end = framework::segment_intersection({0, 0}, {5, 5}, {0, 10}, {10, 0});
    EXPECT_TRUE(at_end.found);
}

TEST(graphic_objects, stream_records_read_back_into_the_same_object)
{
    std::vector<
        std::pair<std::shared_ptr<framework::tgraphic_object>, std::shared_ptr<framework::tgraphic_object>>>
        pairs = {
            {std::make_shared<framework::tpoint>(3, 1.5f, 2.5f), std::make_shared<framework::tpoint>()},
            {std::make_shared<framework::tcircle>(4, 1, 2, 3), std::make_shared<framework::tcircle>()},
            {std::make_shared<framework::tarrow>(5, 1, 2, 3, 4, 7), std::make_shared<framework::tarrow>()},
            {std::make_shared<framework::tframe_box>(6, 1, 2, 3, 4, 2),
             std::make_shared<framework::tframe_box>()},
            {std::make_shared<framework::tvector_text>(7, 1, 2, "cm^-1^ \xC3\xA4", 4, 90, 1, 0),
             std::make_shared<framework::tvector_text>()},
        };
    for (auto& [written, read] : pairs) {
        platform::config_stream out;
        written->write_to_stream(out);
        platform::config_stream in(out.bytes());
        read->read_from_stream(in);
        EXPECT_TRUE(in.at_end());
        platform::config_stream again;
        // Writing the object again and comparing the bytes covers each stored field without naming
        // them, so a field that is written but not read shows up as a difference.
        read->write_to_stream(again);
        EXPECT_EQ(again.bytes(), out.bytes()) << written->kind;
    }
}

TEST(graphic_objects, a_line_record_is_kind_pen_two_point_records_and_mode)
{
    platform::config_stream out;
    framework::tline(3, 1, 2, 3, 4, 5).write_to_stream(out);
    // 4 + 2, two points of 4 + 2 + 4 + 4, then 4.
    EXPECT_EQ(out.size(), 6u + 2 * 14u + 4u);
    platform::config_stream in(out.bytes());
    // The outer record begins with kind 4 and pen 3; the next number is already the kind of the
    // first point, which is stored as a full record of its own.
    EXPECT_EQ(in.read_int32(), 4);
    EXPECT_EQ(in.read_int16(), 3);
    EXPECT_EQ(in.read_int32(), 1);
}

} // namespace
