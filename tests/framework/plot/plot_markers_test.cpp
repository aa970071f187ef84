/*
 * Checks markers and legends by the calls they leave in the log of the recording canvas, so
 * expected positions are pixels, ten to the millimetre, with y counted from the top of the page.
 * The parameterised test counts shapes per marker type; the others check positions, colour and
 * which rows a legend shows.
 */
#include "framework/plot/plot_markers.h"

#include "plot_fixture.h"

namespace {

using plot_test::drawing_fixture;

struct marker_case
{
    int type;
    std::size_t lines, rectangles, ellipses;
};

class marker : public drawing_fixture, public ::testing::WithParamInterface<marker_case>
{
};

TEST_P(marker, draws_its_shape)
{
    framework::draw_marker(static_cast<std::int16_t>(GetParam().type), 2, 100, 100, 2, 50);
    EXPECT_EQ(canvas.calls("line_to").size(), GetParam().lines);
    EXPECT_EQ(canvas.calls("rectangle").size(), GetParam().rectangles);
    EXPECT_EQ(canvas.calls("ellipse").size(), GetParam().ellipses);
}

// Types 10, 18 and -1 lie outside the range 11 to 17 and must draw no shape. Type 15 nests its
// rectangles: one of 2 mm and nineteen from 1.9 down to 0.1 make 20.
INSTANTIATE_TEST_SUITE_P(types, marker,
                         ::testing::Values(marker_case{11, 0, 0, 1}, marker_case{12, 0, 1, 0},
                                           marker_case{13, 4, 0, 0}, marker_case{14, 3, 0, 0},
                                           marker_case{15, 0, 20, 0}, // 2 mm, then 1.9 down to 0.1
                                           marker_case{16, 0, 0, 1}, marker_case{17, 1, 0, 0},
                                           marker_case{10, 0, 0, 0}, marker_case{18, 0, 0, 0},
                                           marker_case{-1, 0, 0, 0}));

TEST_F(drawing_fixture, a_filled_circle_marker_has_half_the_size_as_radius)
{
    // Size 2 gives a radius of 1 mm, or 10 pixels, around x = 1000 and y = (210 - 100) * 10 =
    // 1100, hence 990 to 1010 and 1090 to 1110.
    framework::draw_marker(16, 2, 100, 100, 2, 0);
    EXPECT_TRUE(logged("ellipse 990 1090 1010 1110"));
    EXPECT_TRUE(logged("brush solid #ff0000"));
}

TEST_F(drawing_fixture, a_legend_shows_the_first_rows_for_its_active_entries)
{
    framework::legend_parameters legend;
    legend.top = 150;
    legend.left = 100;
    legend.letter_height = 4;
    legend.mode = 3;
    legend.width = 80;
    // Three counted flags give three rows, but the rows take entries 0, 1 and 2, not 5, 17 and 40.
    // Counting flag 50 as well would add a fourth row.
    legend.entry_flags[5] = legend.entry_flags[17] = legend.entry_flags[40] = 1;
    legend.entry_flags[50] = 1; // beyond the 50 counted flags
    std::vector<std::string> names(51), values(51);
    std::vector<std::int16_t> pens(51, 2), modes(51, 1);
    for (int i = 0; i < 51; ++i) {
        names[static_cast<std::size_t>(i)] = "n" + std::to_string(i);
        values[static_cast<std::size_t>(i)] = "v" + std::to_string(i);
    }
    modes[1] = 11;
    framework::draw_legend(legend, names, values, pens, modes);
    EXPECT_EQ(canvas.texts(), (std::vector<std::string>{"n0", "v0", "n1", "v1", "n2", "v2"}));
    // A white box (4 + 2) * 4 mm high, framed: rows 0 and 2 have line samples, row 1 a circle.
    EXPECT_TRUE(logged("rectangle 1000 600 1800 840"));
    EXPECT_EQ(canvas.calls("ellipse").size(), 1u);
    // Names at 40 %, values at 65 % of the width, row 0 on y = 150 - 6 + 1.
    EXPECT_EQ(canvas.calls("text_out")[0].rfind("text_out 1320 ", 0), 0u);
    // 65 % of 80 is 52, so values start at 100 + 52 = 152 mm, pixel 1520; the prefix test leaves y
    // open.
    EXPECT_EQ(canvas.calls("text_out")[1].rfind("text_out 1520 ", 0), 0u);
}

TEST_F(drawing_fixture, a_legend_without_active_entries_draws_nothing)
{
    framework::legend_parameters legend;
    legend.letter_height = 4;
    std::vector<std::string> names(51), values(51);
    std::vector<std::int16_t> pens(51, 1), modes(51, 1);
    framework::draw_legend(legend, names, values, pens, modes);
    EXPECT_TRUE(canvas.log().empty());
}

} // namespace
