#include "framework/plot/vector_text.h"

#include "plot_fixture.h"

namespace {

using plot_test::drawing_fixture;

// On the fixture's device a 6 mm text has a 100-pixel font (6 * 5/3 / 210 * 2100), and the recording
// canvas makes each character 60 pixels (6 mm) wide.
constexpr float height = 6;

int dy(double y)
{
    return static_cast<int>(std::lround((210 - y) * 10));
}

struct text_case
{
    const char* text;
    std::vector<std::string> runs;
    std::vector<std::string> fonts;
    std::vector<std::string> outputs;
};

class marked_text : public drawing_fixture, public ::testing::WithParamInterface<text_case>
{
};

TEST_P(marked_text, draws_its_runs_in_their_faces_sizes_and_baselines)
{
    framework::tvector_text(1, 10, 50, GetParam().text, height, 0, 2, 2).draw();
    EXPECT_EQ(canvas.texts(), GetParam().runs);
    std::vector<std::string> fonts = canvas.calls("font");
    // Measuring switches the font too: keep the fonts in force at each text_out.
    std::vector<std::string> used, outputs;
    std::string current;
    for (const auto& l : canvas.log()) {
        if (l.rfind("font ", 0) == 0) current = l;
        if (l.rfind("text_out ", 0) == 0) {
            used.push_back(current);
            outputs.push_back(l);
        }
    }
    EXPECT_EQ(used, GetParam().fonts);
    EXPECT_EQ(outputs, GetParam().outputs);
}

INSTANTIATE_TEST_SUITE_P(
    markup, marked_text,
    ::testing::Values(
        // "cm" at full size, then "-1" smaller and raised by 0.45 of the height (2.7 mm).
        text_case{"cm^-1^",
                  {"cm", "-1"},
                  {"font Times New Roman 100 0 400", "font Times New Roman 70 0 400"},
                  {"text_out 100 " + std::to_string(dy(50)) + " cm",
                   "text_out 220 " + std::to_string(dy(52.7)) + " -1"}},
        // The letter between the bars in the symbol face (the Greek mu).
        text_case{
            "1/|m|m",
            {"1/", "m", "m"},
            {"font Times New Roman 100 0 400", "font Symbol 100 0 400", "font Times New Roman 100 0 400"},
            {"text_out 100 " + std::to_string(dy(50)) + " 1/",
             "text_out 220 " + std::to_string(dy(50)) + " m",
             "text_out 280 " + std::to_string(dy(50)) + " m"}},
        // A subscript run: smaller, 0.3 of the height (1.8 mm) lower, advancing 0.7 of its full width.
        text_case{"n_2_x",
                  {"n", "2", "x"},
                  {"font Times New Roman 100 0 400", "font Times New Roman 70 0 400",
                   "font Times New Roman 100 0 400"},
                  {"text_out 100 " + std::to_string(dy(50)) + " n",
                   "text_out 160 " + std::to_string(dy(48.2)) + " 2",
                   "text_out 202 " + std::to_string(dy(50)) + " x"}}));

struct alignment_case
{
    int horizontal;
    int vertical;
    int x;
    double baseline;
};

class aligned_text : public drawing_fixture, public ::testing::WithParamInterface<alignment_case>
{
};

TEST_P(aligned_text, is_placed_by_its_alignment)
{
    // "ab" is 12 mm wide.
    framework::tvector_text(1, 100, 50, "ab", height, 0, GetParam().horizontal, GetParam().vertical).draw();
    ASSERT_EQ(canvas.calls("text_out").size(), 1u);
    EXPECT_EQ(canvas.calls("text_out")[0], "text_out " + std::to_string(GetParam().x) + " " +
                                               std::to_string(dy(GetParam().baseline)) + " ab");
}

INSTANTIATE_TEST_SUITE_P(alignments, aligned_text,
                         ::testing::Values(alignment_case{0, 2, 940, 50},  // centred on the baseline
                                           alignment_case{1, 2, 880, 50},  // right-aligned
                                           alignment_case{2, 1, 1000, 44}, // top: hangs below y
                                           alignment_case{5, 0, 1000, 47}  // vertically centred
                                           ));

TEST_F(drawing_fixture, a_rotated_text_turns_its_runs_about_the_anchor)
{
    framework::tvector_text(1, 100, 50, "ab^c^", height, 90, 2, 2).draw();
    const auto outputs = canvas.calls("text_out");
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0], "text_out 1000 " + std::to_string(dy(50)) + " ab");
    // 12 mm further along the text is 12 mm up the page; raised 2.7 mm is 2.7 mm to the left.
    EXPECT_EQ(outputs[1], "text_out 973 " + std::to_string(dy(62)) + " c");
    EXPECT_TRUE(logged("font Times New Roman 100 900 400"));
}

TEST_F(drawing_fixture, text_takes_the_colour_of_its_pen_and_pen_1_outside_the_table)
{
    framework::tvector_text(2, 10, 10, "a", height, 0, 2, 2).draw();
    EXPECT_EQ(canvas.text_color(), platform::rgb(255, 0, 0));
    for (int pen : {-1, 17, 300}) {
        framework::tvector_text(static_cast<std::int16_t>(pen), 10, 10, "a", height, 0, 2, 2).draw();
        EXPECT_EQ(canvas.text_color(), platform::colors::black) << pen;
    }
    EXPECT_TRUE(canvas.calls("pen").empty()); // the pen itself is not selected
}

TEST_F(drawing_fixture, empty_texts_and_texts_without_height_draw_nothing)
{
    framework::tvector_text(1, 10, 10, "", height, 0, 2, 2).draw();
    framework::tvector_text(1, 10, 10, "a", 0, 0, 2, 2).draw();
    framework::tvector_text(1, 10, 10, "a", -1, 0, 2, 2).draw();
    EXPECT_TRUE(canvas.log().empty());
}

TEST_F(drawing_fixture, width_counts_sub_and_superscripts_at_their_smaller_size)
{
    const framework::tvector_text t(1, 0, 0, "", height, 0, 2, 2);
    EXPECT_NEAR(framework::vector_text_width(t, "ab"), 12, 1e-9);
    EXPECT_NEAR(framework::vector_text_width(t, "a^b^"), 6 + 4.2, 1e-9);
    EXPECT_NEAR(framework::vector_text_width(t, "^_|"), 0, 1e-9);
    EXPECT_EQ(framework::vector_text_width(framework::tvector_text(1, 0, 0, "", 0, 0, 2, 2), "ab"), 0);
}

TEST_F(drawing_fixture, a_point_near_a_text_is_on_it)
{
    const framework::tvector_text t(1, 100, 50, "ab", height, 0, 2, 2); // 100-112 x 50-56
    EXPECT_EQ(t.distance({105, 53}), 0);
    EXPECT_EQ(t.distance({98.5, 48.5}), 0); // within the 2 mm margin
    EXPECT_EQ(t.distance({115, 53}), 4);
    const framework::tvector_text up(1, 100, 50, "ab", height, 90, 2, 2); // reads upwards
    EXPECT_EQ(up.distance({97, 60}), 0);
    EXPECT_EQ(up.distance({105, 53}), 4);
}

} // namespace
