/*
 * Runs the plotting of a curve with frame, axes and labels and checks both the logged canvas calls
 * and the changes made to the plot record. The sample record puts a box from 50, 35 to 250, 185 mm
 * on the page with both axes from 0 to 10, so a value x lies at 50 + 20x mm and y at 35 + 15y mm.
 * plot_2d writes ticks, limits and frame mode back into the record, so a test that plots
 * repeatedly starts from a new sample where this matters. The last test covers the latch that
 * keeps a message from repeating.
 */
#include "framework/plot/plot_2d.h"

#include <cstring>
#include <limits>

#include "platform/headless_host.h"
#include "plot_fixture.h"
#include "plot_record_helpers.h"

namespace {

using plot_test::line;
using plot_test::move;

// The fixture's device has ten pixels per mm and starts at the left edge of the page, so no offset
// is needed.
int dx(double x)
{
    return static_cast<int>(std::lround(x * 10));
}
int dy(double y)
{
    return static_cast<int>(std::lround((210 - y) * 10));
}

const std::string data_pen = "pen solid 6 #ff0000"; // pen 2 on the fixture's device

// The fixture keeps the record and the values as members, so that a test can set up the record
// first, plot, and then inspect what the plot changed in it.
class plot_engine : public plot_test::drawing_fixture
{
  protected:
    framework::plot_report plot(std::vector<float> ys, bool equidistant = true, float xmin = 0,
                                float xmax = 10)
    {
        ys_ = std::move(ys);
        // With equidistant values the positions follow from xmin and xmax, and the x values are
        // not needed.
        return framework::plot_2d(xs_, ys_, equidistant, xmin, xmax, static_cast<std::int32_t>(ys_.size()),
                                  para);
    }
    framework::plot_report plot_xy(std::vector<float> xs, std::vector<float> ys)
    {
        xs_ = std::move(xs);
        return plot(std::move(ys), false);
    }
    // The curve is recognised by its pen. That works only if the pen was not already selected,
    // because choosing the same pen again logs nothing.
    bool drew_curve() const { return logged(data_pen); }

    framework::plot_parameters para = plot_test::sample_record();
    std::vector<float> xs_, ys_;
};

TEST_F(plot_engine, automatic_ticks_are_written_into_the_record)
{
    const auto report = plot({1, 2, 3, 4});
    EXPECT_TRUE(report.message.empty());
    EXPECT_EQ(para.x.ticks, 1.0f);
    EXPECT_EQ(para.y.ticks, 1.0f);
    const auto bytes = para.to_bytes();
    float stored;
    // The offset is not a multiple of four, so the bytes are copied into a float instead of being
    // read through a float pointer.
    std::memcpy(&stored, bytes.data() + 528 + 266, 4);
    EXPECT_EQ(stored, 1.0f);
    // eleven labelled ticks on each axis
    int zeros = 0;
    for (const auto& t : canvas.texts())
        zeros += t == "0";
    // One zero per axis: a label drawn twice or missing at the origin would change the count.
    EXPECT_EQ(zeros, 2);
}

TEST_F(plot_engine, a_spacing_above_a_fortieth_of_the_range_and_its_decimals_stay)
{
    struct
    {
        float ticks;
        // The x range is 10, so the limit is 10 / 40 = 0.25, which itself is still kept. At 0.2
        // there would be 50 intervals, and the automatic spacing takes over together with its own
        // decimals.
        bool kept;
    } cases[] = {{2, true}, {0.25f, true}, {0.2f, false}, {-1, false}};
    for (const auto& c : cases) {
        para = plot_test::sample_record();
        para.x.ticks = c.ticks;
        para.x.decimals = 3;
        plot({1, 2, 3});
        if (c.kept) {
            EXPECT_EQ(para.x.ticks, c.ticks);
            EXPECT_EQ(para.x.decimals, 3);
        } else {
            EXPECT_EQ(para.x.ticks, 1.0f) << c.ticks;
            EXPECT_EQ(para.x.decimals, 0) << c.ticks;
        }
    }
}

TEST_F(plot_engine, autoscaling_sets_the_limits_from_the_data_and_turns_into_grid_mode)
{
    para.frame_mode = framework::frame_modes::autoscale;
    para.x.length = 2;
    // 2 would pass as a spacing chosen by the user, since the new y range of 4 has its limit at
    // 0.1. Autoscaling must therefore drop it explicitly, which leads to the 0.5 below.
    para.y.ticks = 2;
    plot({3, 5, 7, 4}, true, 100, 200);
    EXPECT_EQ(para.frame_mode, 3);
    EXPECT_EQ(para.y.minimum, 3.0f);
    EXPECT_EQ(para.y.maximum, 7.0f);
    // The x limits come from the arguments here, because equidistant values carry no positions of
    // their own.
    EXPECT_EQ(para.x.minimum, 100.0f);
    EXPECT_EQ(para.x.maximum, 200.0f);
    EXPECT_EQ(para.x.length, 5.0f);
    EXPECT_EQ(para.y.ticks, 0.5f); // automatic again
}

TEST_F(plot_engine, autoscaling_flat_data_gives_a_range_of_one)
{
    para.frame_mode = framework::frame_modes::autoscale;
    plot_xy({2, 2, 2}, {4, 4, 4});
    EXPECT_EQ(para.x.minimum, 2.0f);
    // Equal smallest and largest values would leave an axis without length and a division by zero
    // in the scaling, so the upper limit is moved up by 1.
    EXPECT_EQ(para.x.maximum, 3.0f);
    EXPECT_EQ(para.y.maximum, 5.0f);
}

TEST_F(plot_engine, two_points_or_fewer_draw_frame_and_axes_only)
{
    for (std::size_t n : {0u, 1u, 2u}) {
        canvas.clear();
        // Another pen has to be current first; otherwise the data pen could still be selected and
        // a curve would go unnoticed.
        framework::select_pen(0);
        plot(std::vector<float>(n, 5.0f));
        EXPECT_FALSE(drew_curve()) << n;
        EXPECT_FALSE(canvas.texts().empty()) << n;
    }
    canvas.clear();
    plot({1, 2, 3});
    EXPECT_TRUE(drew_curve());
}

TEST_F(plot_engine, frame_mode_0_draws_only_the_curve_without_clearing)
{
    para.frame_mode = 0;
    // With a repaint switch of 0 the box would normally be cleared, so the missing rectangle is
    // due to the frame mode alone.
    framework::drawing().full_repaint = 0;
    plot({1, 2, 3});
    EXPECT_TRUE(drew_curve());
    EXPECT_TRUE(canvas.calls("rectangle").empty());
    EXPECT_TRUE(canvas.texts().empty());
}

TEST_F(plot_engine, a_negative_frame_mode_draws_nothing)
{
    para.frame_mode = -1;
    plot({1, 2, 3});
    EXPECT_TRUE(canvas.log().empty());
}

TEST_F(plot_engine, the_box_is_cleared_white_unless_the_whole_page_is_repainted)
{
    framework::drawing().full_repaint = 0;
    plot({1, 2, 3});
    EXPECT_TRUE(logged("brush solid #ffffff"));
    // The cleared area is the box in pixels: the upper edge at (210 - 185) * 10 = 250 and the
    // lower one at (210 - 35) * 10 = 1750.
    EXPECT_TRUE(logged("rectangle 500 250 2500 1750"));
    canvas.clear();
    framework::drawing().full_repaint = 10;
    plot({1, 2, 3});
    EXPECT_TRUE(canvas.calls("rectangle").empty());
}

TEST_F(plot_engine, the_title_with_a_unit_factor_shows_ten_raised_before_the_unit)
{
    para.x.factor = 1000;
    para.x.unit.set("nm");
    para.x.text.set("Wavelength");
    plot({1, 2, 3});
    const auto texts = canvas.texts();
    // The title is put out in pieces because the exponent is raised: the factor 1000 becomes 10
    // with a separate 3, followed by the unit and the closing bracket.
    const auto at = std::find(texts.begin(), texts.end(), "Wavelength [10");
    ASSERT_NE(at, texts.end());
    ASSERT_LE(at + 3, texts.end());
    EXPECT_EQ(*(at + 1), "3");
    EXPECT_EQ(*(at + 2), "  nm]");
}

TEST_F(plot_engine, a_unit_alone_is_shown_in_brackets)
{
    para.y.unit.set("%");
    plot({1, 2, 3});
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "y [%]"), texts.end());
}

TEST_F(plot_engine, a_logarithmic_axis_labels_its_decades_and_grids_each_multiple)
{
    para.frame_mode = 4;
    para.x.decimals = -1;
    para.x.minimum = 0.5f;
    para.x.maximum = 2000;
    para.y.height = 0;
    plot({1, 2, 3});
    std::vector<std::string> exponents;
    const auto texts = canvas.texts();
    // Each decade label consists of two texts, the 10 and its exponent, so the text after a 10 is
    // the exponent.
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i] == "10") exponents.push_back(texts[i + 1]);
    EXPECT_EQ(exponents, (std::vector<std::string>{"0", "1", "2", "3"}));

    std::vector<double> values;
    for (double decade : {0.1, 1.0, 10.0, 100.0})
        for (int m = 1; m <= 9; ++m)
            if (m * decade >= 0.5) values.push_back(m * decade);
    values.push_back(1000);
    values.push_back(2000);
    const double span = std::log10(2000.0) - std::log10(0.5);
    for (double v : values) {
        // Positions are linear in the logarithm: for v = 10 this is 50 + 200 * 1.301 / 3.602 =
        // 122.2 mm, or pixel 1222.
        const int x = dx(50 + 200 * (std::log10(v) - std::log10(0.5)) / span);
        EXPECT_TRUE(logged_pair(move(x, dy(35)), line(x, dy(185)))) << v;
    }
}

TEST_F(plot_engine, a_logarithmic_axis_without_positive_limits_draws_nothing_and_says_so)
{
    para.y.decimals = -1;
    para.y.minimum = 0;
    const auto before = para.to_bytes();
    const auto report = plot({1, 2, 3});
    EXPECT_EQ(report.message, framework::y_axis_log_message);
    EXPECT_TRUE(canvas.log().empty());
    // The refusal comes before anything is written back, so the user finds the record as it was
    // entered.
    EXPECT_EQ(para.to_bytes(), before);
}

TEST_F(plot_engine, autoscaled_limits_a_logarithmic_axis_cannot_show_are_refused)
{
    para.frame_mode = framework::frame_modes::autoscale;
    para.y.decimals = -1;
    // These limits suit a logarithmic axis, so the refusal can only come from the -1 in the data
    // that autoscaling would use as the new minimum.
    para.y.minimum = 1;
    para.y.maximum = 10;
    const auto before = para.to_bytes();
    const auto report = plot({-1, 2, 3});
    EXPECT_EQ(report.message, framework::y_axis_log_message);
    EXPECT_TRUE(canvas.log().empty());
    // The frame mode stays on autoscale too, so the next plot with better data can still scale
    // itself.
    EXPECT_EQ(para.to_bytes(), before);
}

TEST_F(plot_engine, equal_limits_are_widened_before_drawing)
{
    para.x.minimum = para.x.maximum = 4;
    para.y.decimals = -1;
    para.y.minimum = para.y.maximum = 10;
    const auto report = plot({10, 20, 30});
    EXPECT_TRUE(report.message.empty());
    EXPECT_EQ(para.x.maximum, 5.0f);
    // A logarithmic axis is widened by a whole decade, 10 to 100, where a linear one gets 1 added.
    EXPECT_EQ(para.y.maximum, 100.0f);
}

// At 1e30 adding 1 gives the same float, and a decade above 1e38 is beyond the floats: the limits
// still come apart, and the axis gets a few ticks instead of thousands on one spot.
TEST_F(plot_engine, equal_limits_beyond_the_float_resolution_come_apart)
{
    const struct
    {
        float limit;
        std::int16_t decimals;
    } cases[] = {{1e30f, 0}, {-1e30f, 0}, {std::numeric_limits<float>::max(), 0}, {1e38f, -1}};
    for (const auto& c : cases) {
        canvas.clear();
        para = plot_test::sample_record();
        para.x.decimals = c.decimals;
        para.x.minimum = para.x.maximum = c.limit;
        plot({1, 2, 3});
        EXPECT_LT(para.x.minimum, para.x.maximum) << c.limit;
        EXPECT_TRUE(std::isfinite(para.x.minimum) && std::isfinite(para.x.maximum)) << c.limit;
        EXPECT_LT(canvas.texts().size(), 60u) << c.limit;
    }
}

TEST_F(plot_engine, a_value_a_logarithmic_axis_cannot_show_keeps_frame_and_axes)
{
    para.y.decimals = -1;
    para.y.minimum = 1;
    para.y.maximum = 100;
    const auto report = plot({10, 0, 30});
    // The limits are fine and only one value is not, so unlike bad limits this still leaves a
    // frame with its labels to look at.
    EXPECT_EQ(report.message, framework::data_error_message);
    EXPECT_FALSE(canvas.texts().empty());
}

TEST_F(plot_engine, a_unit_factor_of_zero_or_below_draws_as_one)
{
    // A NaN fails each comparison, so a test for zero or below alone would let it through.
    for (float factor : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        canvas.clear();
        para = plot_test::sample_record();
        para.x.factor = factor;
        EXPECT_TRUE(plot({1, 2, 3}).message.empty());
        const auto texts = canvas.texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "10"), texts.end()) << factor;
    }
}

TEST_F(plot_engine, limits_that_are_not_numbers_draw_nothing_and_never_hang)
{
    para.x.maximum = std::numeric_limits<float>::infinity();
    plot({1, 2, 3});
    para = plot_test::sample_record();
    para.y.minimum = std::numeric_limits<float>::quiet_NaN();
    plot({1, 2, 3});
    // The canvas is not cleared between the two plots, so this one check covers both records.
    EXPECT_FALSE(drew_curve());
}

TEST_F(plot_engine, a_reversed_axis_gets_its_ticks)
{
    para.x.minimum = 10;
    para.x.maximum = 0;
    plot({1, 2, 3});
    // The difference of the limits is -10, but the spacing is taken from its size and stays
    // positive.
    EXPECT_EQ(para.x.ticks, 1.0f);
    const auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10"), texts.end());
    EXPECT_TRUE(drew_curve());
}

TEST_F(plot_engine, a_segment_through_the_box_is_drawn_between_its_two_crossings)
{
    framework::drawing().full_repaint = 10;
    // The first segment runs straight up at x = 5 from y = -5 to 15. Both ends lie outside, so
    // testing only the end points would lose the part between the crossings at y = 0 and 10.
    plot_xy({5, 5, 20}, {-5, 15, 15});
    EXPECT_TRUE(logged_pair(move(dx(150), dy(35)), line(dx(150), dy(185))));
}

TEST_F(plot_engine, a_curve_leaving_and_entering_the_box_is_cut_at_the_edges)
{
    plot_xy({2, 4, 6, 8}, {5, 15, 15, 5});
    // 2,5 -> 4,15 leaves through the top at x = 3; 6,15 -> 8,5 enters through the top at x = 7.
    EXPECT_TRUE(logged_pair(move(dx(50 + 20 * 2), dy(110)), line(dx(50 + 20 * 3), dy(185))));
    EXPECT_TRUE(logged_pair(move(dx(50 + 20 * 7), dy(185)), line(dx(50 + 20 * 8), dy(110))));
}

TEST_F(plot_engine, a_curve_continues_one_polyline_inside_the_box)
{
    plot({1, 2, 3, 4, 5});
    const auto& log = canvas.log();
    const auto pen = std::find(log.begin(), log.end(), data_pen);
    ASSERT_NE(pen, log.end());
    const std::vector<std::string> st(pen + 1, log.end());
    const auto first = st.begin();
    ASSERT_EQ(*first, move(dx(50), dy(35 + 15)));
    ASSERT_LE(first + 5, st.end());
    // Five points over 0 to 10 are 2.5 apart, or 50 mm on the page. One move followed by lines
    // alone shows that inner points do not lift the pen, which would break a dash pattern at each
    // of them.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(*(first + i), line(dx(50 + 50 * i), dy(35 + 15 * (i + 1))));
}

TEST_F(plot_engine, never_reads_past_the_fields)
{
    ys_ = {1, 2, 3, 4};
    xs_ = {1, 2};
    // The claimed count of 1000 is cut to the values that exist, here four, since equidistant
    // plotting ignores the short x field.
    framework::plot_2d(xs_, ys_, true, 0, 10, 1000, para);
    EXPECT_TRUE(drew_curve());
    canvas.clear();
    framework::plot_2d(xs_, ys_, false, 0, 10, 1000, para); // two x values: no curve
    EXPECT_FALSE(drew_curve());
    EXPECT_EQ(framework::field_maximum(ys_, 1000), 4.0f);
    // With no values to look at the result is 0, not the first element.
    EXPECT_EQ(framework::field_minimum(ys_, 0), 0.0f);
    EXPECT_EQ(framework::field_minimum(ys_, 2), 1.0f);
}

TEST_F(plot_engine, markers_are_drawn_at_the_points_inside_the_box)
{
    para.line_mode = 12;
    plot({1, 20, 3});
    EXPECT_EQ(canvas.calls("rectangle").size(), 2u); // the point at 20 lies above the box
    for (int mode : {10, 18}) {
        canvas.clear();
        para.line_mode = static_cast<std::int16_t>(mode);
        // The full repaint keeps the plot from clearing the box, as that clearing would itself log
        // a rectangle.
        framework::drawing().full_repaint = 10;
        plot({1, 2, 3});
        EXPECT_TRUE(canvas.calls("rectangle").empty()) << mode;
    }
}

TEST_F(plot_engine, data_points_convert_to_device_and_back)
{
    const auto d = framework::data_to_device(para, 5, 5);
    EXPECT_EQ(d.x, dx(150));
    EXPECT_EQ(d.y, dy(110));
    const auto back = framework::device_to_data(d.x, d.y, para);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 5, 1e-9);
    const auto mm = framework::mm_to_data(para, 250, 35);
    EXPECT_NEAR(mm.x, 10, 1e-9);
    EXPECT_NEAR(mm.y, 0, 1e-9);

    para.x.decimals = -1;
    para.x.minimum = 1;
    para.x.maximum = 1000;
    // Three decades share 200 mm, so a third of the width is one decade above the minimum of 1.
    const auto lg = framework::device_to_data(dx(50 + 200.0 / 3), 0, para);
    EXPECT_NEAR(lg.x, 10, 0.05); // within a pixel
}

TEST_F(plot_engine, points_far_off_the_page_stay_on_their_side)
{
    // The result is held at a fixed bound, because an unlimited position could overflow the device
    // coordinates and reappear on the opposite side.
    EXPECT_EQ(framework::data_to_device(para, 1e6, 5).x, 32001);
    EXPECT_EQ(framework::data_to_device(para, -1e6, 5).x, -32001);
    // Device y points down, so a huge value has to end at the negative bound.
    EXPECT_EQ(framework::data_to_device(para, 5, 1e6).y, -32001); // far top
    EXPECT_EQ(framework::data_to_device(para, 5, -1e6).y, 32001); // far bottom
    para.x.decimals = -1;
    para.x.minimum = 1;
    // A logarithm of -3 does not exist, so such a value is placed far on the side of the small
    // ones.
    EXPECT_EQ(framework::data_to_device(para, -3, 5).x, -32001);
}

TEST(plot_message_latch, shows_a_message_once_until_the_record_changes)
{
    auto& host = platform::headless_host::instance();
    // The host is a single shared instance, so its messages are cleared before the count and again
    // at the end for the tests that follow.
    host.clear_messages();
    framework::plot_message_latch latch;
    framework::plot_parameters record = plot_test::sample_record();
    const framework::plot_report bad{framework::x_axis_log_message};
    latch.show(bad, record);
    latch.show(bad, record);
    EXPECT_EQ(host.messages().size(), 1u);
    record.x.minimum = -2;
    latch.show(bad, record);
    EXPECT_EQ(host.messages().size(), 2u);
    // An empty report means the plot succeeded. It resets the latch, so the same fault is shown
    // again although the record has not changed since.
    latch.show({}, record);
    latch.show(bad, record);
    EXPECT_EQ(host.messages().size(), 3u);
    EXPECT_EQ(host.messages().back().text, framework::x_axis_log_message);
    host.clear_messages();
}

} // namespace
