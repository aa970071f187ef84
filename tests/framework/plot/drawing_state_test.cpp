/*
 * Checks the global drawing state: its defaults after a reset, the choice of pens, the mapping
 * between page millimetres and device pixels, and the dash patterns. The plain tests call
 * reset_drawing_state themselves because the state outlives a single test, while the fixture tests
 * draw on a recording canvas and judge a pen by the calls it logged. A pen's width follows from
 * the device width, so the device has to be set before the pen is selected.
 */
#include "framework/plot/drawing_state.h"

#include "plot_fixture.h"

namespace {

using plot_test::drawing_fixture;

TEST(drawing_state, starts_with_the_a4_landscape_page_and_no_pen)
{
    framework::reset_drawing_state();
    const auto& s = framework::drawing();
    EXPECT_EQ(s.page_width, 297.0f);
    EXPECT_EQ(s.page_height, 210.0f);
    EXPECT_EQ(s.device_width, 500);
    EXPECT_EQ(s.device_height, 300);
    EXPECT_EQ(s.current_pen, -1);
    EXPECT_EQ(s.full_repaint, 10);
    EXPECT_EQ(s.font_template.face, "Times New Roman");
    EXPECT_EQ(s.font_template.height, 15);
}

struct pen_case
{
    int device_width;
    int pen;
    int expected_width;
};

class pen_width : public drawing_fixture, public ::testing::WithParamInterface<pen_case>
{
};

TEST_P(pen_width, is_converted_to_device_units_and_at_least_one)
{
    use_device(GetParam().device_width, 300);
    // Pen 1 is 0.6 mm wide and the page 297 mm, so 1190 pixels give 0.6 * 1190 / 297 = 2.4,
    // rounded to 2, and 500 pixels give 1.01, rounded to 1.
    framework::select_pen(GetParam().pen);
    ASSERT_EQ(canvas.calls("pen").size(), 1u);
    EXPECT_EQ(canvas.pen().width, GetParam().expected_width);
}

INSTANTIATE_TEST_SUITE_P(devices, pen_width,
                         ::testing::Values(pen_case{1190, 1, 2},  // 0.6 mm on a 1190-pixel page
                                           pen_case{500, 9, 1},   // 0.1 mm would round to 0
                                           pen_case{2970, 1, 6},  // ten pixels per mm
                                           pen_case{2970, 12, 4}, // 0.4 mm
                                           pen_case{500, 1, 1}));

TEST_F(drawing_fixture, selecting_the_same_pen_twice_creates_it_once)
{
    framework::select_pen(4);
    framework::select_pen(4);
    EXPECT_EQ(canvas.calls("pen").size(), 1u);
    EXPECT_EQ(canvas.pen().colour, platform::rgb(0, 0, 255));
}

TEST_F(drawing_fixture, pen_numbers_outside_the_table_leave_the_pen_as_it_is)
{
    framework::select_pen(2);
    // Since -1 is also the value of current_pen after a reset, storing it would wrongly mean that
    // no pen is selected.
    for (int n : {-1, 17, 1000})
        framework::select_pen(n);
    EXPECT_EQ(framework::drawing().current_pen, 2);
    EXPECT_EQ(canvas.calls("pen").size(), 1u);
}

TEST_F(drawing_fixture, pen_zero_draws_nothing)
{
    framework::select_pen(0);
    EXPECT_EQ(canvas.pen().style, platform::pen_style::null);
}

TEST_F(drawing_fixture, a_new_device_forgets_the_selected_pen)
{
    framework::select_pen(3);
    platform::recording_canvas other({500, 300});
    // Selecting the current pen again is skipped, so without forgetting it here the second canvas
    // would never receive pen 3.
    framework::set_drawing_device(&other, &other, 0, 0, 500, 300);
    framework::select_pen(3);
    EXPECT_EQ(other.calls("pen").size(), 1u);
}

TEST_F(drawing_fixture, page_and_device_positions_convert_both_ways)
{
    // 594 by 420 pixels make 2 pixels per mm with the origin at 20, 10. Page y grows upwards and
    // device y downwards, so y = 210 lands on the top edge at 10 and y = 0 on 10 + 420 = 430.
    framework::set_drawing_device(&canvas, &canvas, 20, 10, 594, 420);
    EXPECT_EQ(framework::x_to_device(0), 20);
    EXPECT_EQ(framework::x_to_device(297), 614);
    EXPECT_EQ(framework::y_to_device(210), 10);
    EXPECT_EQ(framework::y_to_device(0), 430);
    EXPECT_NEAR(framework::x_from_device(317), 148.5, 1e-9);
    EXPECT_NEAR(framework::y_from_device(220), 105, 1e-9);
}

TEST(drawing_state, dash_patterns_exist_for_modes_2_to_9_only)
{
    framework::reset_drawing_state();
    // Mode 1 and the numbers outside the table give a null pointer, which a caller has to test
    // before it reads the lengths.
    for (int mode : {-1, 0, 1, 10, 11})
        EXPECT_EQ(framework::dash_of(mode), nullptr) << mode;
    ASSERT_NE(framework::dash_of(4), nullptr);
    EXPECT_EQ(framework::dash_of(4)->count, 4);
    EXPECT_FLOAT_EQ(framework::dash_of(4)->lengths[2], 0.05f);
    EXPECT_FLOAT_EQ(framework::dash_of(9)->lengths[0], 6.0f);
}

} // namespace
