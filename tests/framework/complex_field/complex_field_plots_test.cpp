/*
 * Checks the pair of plot records that show a complex field, one for the real and one for the
 * imaginary part. Autoscaling derives the axis limits from the data, writes them to the real
 * record and gives the imaginary record the same ones; pans, key zooms and mouse zooms then change
 * a single record, and restoring brings back the backup copies. The first tests work on records
 * alone. Those of the fixture first put a device into the shared drawing state, at one pixel per
 * millimetre, so that the expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/complex_field/complex_field_plots.h"
#include "framework/plot/drawing_state.h"
#include "platform/recording_canvas.h"

namespace {

using framework::complex_field_data;
using framework::complex_field_plots;
using framework::plot_parameters;

// Compares the serialized bytes, so one assertion covers each field that to_bytes writes, and
// without a tolerance for floats.
bool same_record(const plot_parameters& a, const plot_parameters& b)
{
    return a.to_bytes() == b.to_bytes();
}

/// Real part 1 .. 5, imaginary part -3 .. 2 on 10 .. 50.
complex_field_data sample()
{
    complex_field_data d;
    d.xmin = 10;
    d.xmax = 50;
    // Sets the count before the values are written; a fresh field has 20 points, and the loop
    // below fills just 5.
    d.change_no_points(5);
    const float re[] = {1, 2, 5, 3, 4};
    const float im[] = {0, -3, 2, 1, 0};
    for (int i = 0; i < 5; ++i) {
        d.re_values()[i] = re[i];
        d.im_values()[i] = im[i];
    }
    return d;
}

TEST(complex_field_plots, defaults)
{
    const complex_field_plots p;
    const auto& re = p.plotpara_re;
    EXPECT_EQ(re.title.get(), "Title");
    EXPECT_EQ(re.title_height, 7.0f);
    EXPECT_EQ(re.frame_mode, 1);
    EXPECT_EQ(re.grid_line_mode, 1);
    EXPECT_EQ(re.pen_data, 4);
    EXPECT_EQ(re.pen_frame, 1);
    EXPECT_EQ(re.pen_grid, 5);
    EXPECT_EQ(re.plot_name.get(), "");
    EXPECT_EQ(re.x.name.get(), "x-axis");
    EXPECT_EQ(re.y.text.get(), "y-axis");
    EXPECT_EQ(re.x.maximum, 2.0f);
    EXPECT_EQ(re.y.minimum, -2.0f);
    EXPECT_EQ(re.x.offset, 50.0f);
    EXPECT_EQ(re.y.offset, 35.0f);
    EXPECT_EQ(re.x.length, 200.0f);
    EXPECT_EQ(re.y.length, 150.0f);
    EXPECT_EQ(re.y.ticks, 1.0f);
    EXPECT_EQ(re.x.height, 7.0f);
    EXPECT_EQ(re.x.decimals, 1);
    EXPECT_EQ(p.plotpara_im.frame_mode, 0);
    EXPECT_EQ(p.plotpara_im.line_mode, 1);
    EXPECT_EQ(p.plotpara_im.pen_data, 2);
    EXPECT_TRUE(same_record(p.plotpara_re_backup, re));
    EXPECT_TRUE(same_record(p.plotpara_im_backup, p.plotpara_im));
}

// Linear axes get a margin of 5% of the span on both sides: x 10 .. 50 gives 40 * 0.05 = 2, hence
// 8 .. 52. With negative decimals the limits are scaled instead: 10 * 0.95 = 9.5 and 50 * 1.05 =
// 52.5. The y range joins both parts, -3 from the imaginary and 5 from the real one.
TEST(complex_field_plots, autoscale_covers_both_parts)
{
    struct
    {
        const char* what;
        std::int16_t x_decimals, y_decimals;
        float x_min, x_max, y_min, y_max;
    } const cases[] = {
        {"linear", 1, 1, 8, 52, -3.4f, 5.4f},
        {"logarithmic x", -2, 1, 9.5f, 52.5f, -3.4f, 5.4f},
        {"logarithmic y", 1, -1, 8, 52, -2.85f, 5.25f},
    };
    for (const auto& c : cases) {
        complex_field_plots p;
        p.plotpara_re.x.decimals = c.x_decimals;
        p.plotpara_re.y.decimals = c.y_decimals;
        // Below the smallest length that autoscaling leaves, so the result expected further down
        // is 5 and not 3.
        p.plotpara_re.x.length = 3;
        p.plotpara_re.line_mode = 12;
        // Taken before the call to show that autoscaling leaves the backup alone; otherwise a
        // later restore would bring back the scaled limits.
        const plot_parameters backup = p.plotpara_re_backup;
        framework::auto_scale_complex_field(p, sample());
        const auto& re = p.plotpara_re;
        EXPECT_FLOAT_EQ(re.x.minimum, c.x_min) << c.what;
        EXPECT_FLOAT_EQ(re.x.maximum, c.x_max) << c.what;
        EXPECT_FLOAT_EQ(re.y.minimum, c.y_min) << c.what;
        EXPECT_FLOAT_EQ(re.y.maximum, c.y_max) << c.what;
        EXPECT_EQ(re.x.ticks, 0.0f) << c.what;
        EXPECT_EQ(re.y.ticks, 0.0f) << c.what;
        EXPECT_EQ(re.x.length, 5.0f) << c.what;
        // The imaginary diagram follows the real one, drawn into its frame.
        plot_parameters expected_im = re;
        expected_im.frame_mode = 0;
        expected_im.pen_data = 2;
        EXPECT_TRUE(same_record(p.plotpara_im, expected_im)) << c.what;
        EXPECT_EQ(p.plotpara_im.line_mode, 12) << c.what;
        EXPECT_TRUE(same_record(p.plotpara_re_backup, backup)) << c.what;
    }
}

TEST(complex_field_plots, autoscale_of_a_constant_field)
{
    complex_field_plots p;
    complex_field_data d; // 1 + 0i everywhere: lo 0, hi 1
    for (auto& v : d.im_values())
        v = 1;
    framework::auto_scale_complex_field(p, d);
    // All values are now 1, so the span is zero. The expected limits are those of the range 1 .. 2
    // with its 5% margin: 1 - 0.05 and 2 + 0.05.
    EXPECT_FLOAT_EQ(p.plotpara_re.y.minimum, 0.95f);
    EXPECT_FLOAT_EQ(p.plotpara_re.y.maximum, 2.05f);
    EXPECT_FLOAT_EQ(p.plotpara_re.x.minimum, -0.05f);
}

TEST(complex_field_plots, restore_gives_the_last_edited_records)
{
    complex_field_plots p;
    p.plotpara_im.pen_data = 7; // as the imaginary part's plot dialog leaves it
    p.plotpara_im_backup = p.plotpara_im;
    framework::auto_scale_complex_field(p, sample());
    // Moves the real record away from both its default and its autoscaled limits, so the restore
    // has something to undo in each record.
    framework::pan_complex_plot(p.plotpara_re, 1, 1);
    framework::restore_complex_plots(p);
    EXPECT_EQ(p.plotpara_im.pen_data, 7);
    EXPECT_TRUE(same_record(p.plotpara_re, framework::default_complex_real_plot()));
}

// One row of the table below: the x axis before the action, the action itself and the x axis
// expected after it. Negative decimals make the axis logarithmic.
struct axis_change
{
    const char* what;
    std::int16_t decimals;
    float min, max, ticks;
    void (*act)(plot_parameters&);
    float new_min, new_max, new_ticks;
};

// Pans shift by a quarter of the span: 8 / 4 = 2, or one decade of the four in 1 .. 1e4. A zoom
// cuts a quarter off each end, a dezoom adds half the span at each end: 0 .. 8 becomes -4 .. 12,
// and 10 .. 100 gains half a decade, a factor sqrt(10), each way. Zooming resets the ticks of a
// linear x axis to 0 but keeps them on a logarithmic one.
const axis_change x_axis_changes[] = {
    {"pan right", 1, 0, 8, 2, [](plot_parameters& p) { framework::pan_complex_plot(p, 1, 0); }, 2, 10, 2},
    {"pan left", 1, 0, 8, 2, [](plot_parameters& p) { framework::pan_complex_plot(p, -1, 0); }, -2, 6, 2},
    {"pan right in decades", -1, 1, 1e4f, 2,
     [](plot_parameters& p) { framework::pan_complex_plot(p, 1, -1); }, 10, 1e5f, 2},
    {"zoom", 1, 0, 8, 2, [](plot_parameters& p) { framework::key_zoom_complex_plot(p, true); }, 2, 6, 0},
    {"zoom in decades", -1, 1, 1e4f, 2, [](plot_parameters& p) { framework::key_zoom_complex_plot(p, true); },
     10, 1e3f, 2},
    {"dezoom", 1, 0, 8, 2, [](plot_parameters& p) { framework::key_dezoom_complex_plot(p, true); }, -4, 12,
     0},
    {"dezoom in decades", -1, 10, 100, 2,
     [](plot_parameters& p) { framework::key_dezoom_complex_plot(p, true); }, std::sqrt(10.0f),
     100 * std::sqrt(10.0f), 2},
    {"zoom of the other axis", 1, 0, 8, 2,
     [](plot_parameters& p) { framework::key_zoom_complex_plot(p, false); }, 0, 8, 2},
};

TEST(complex_field_plots, pans_and_key_zooms_of_the_x_axis)
{
    for (const auto& c : x_axis_changes) {
        plot_parameters p = framework::default_complex_real_plot();
        p.x.decimals = c.decimals;
        p.x.minimum = c.min;
        p.x.maximum = c.max;
        p.x.ticks = c.ticks;
        c.act(p);
        // The tolerance is relative, so an expected limit of 0 has to be met exactly.
        EXPECT_NEAR(p.x.minimum, c.new_min, std::fabs(c.new_min) * 1e-5) << c.what;
        EXPECT_NEAR(p.x.maximum, c.new_max, std::fabs(c.new_max) * 1e-5) << c.what;
        EXPECT_EQ(p.x.ticks, c.new_ticks) << c.what;
    }
}

TEST(complex_field_plots, pans_move_only_the_real_record_and_y_upwards)
{
    plot_parameters p = framework::default_complex_real_plot(); // y -2 .. 2
    framework::pan_complex_plot(p, 0, 1);
    EXPECT_EQ(p.y.minimum, -1.0f);
    EXPECT_EQ(p.y.maximum, 3.0f);
    EXPECT_EQ(p.x.minimum, 0.0f);
    // Both directions at once: y goes back by 4 / 4 = 1, while x moves left by a quarter of its
    // span 2, from 0 to -0.5.
    framework::pan_complex_plot(p, -1, -1);
    EXPECT_EQ(p.y.minimum, -2.0f);
    EXPECT_EQ(p.x.minimum, -0.5f);
}

// The two axes differ here: a dezoom of y leaves its tick distance of 1, a dezoom of a linear x
// axis sets it to 0.
TEST(complex_field_plots, key_dezoom_keeps_the_y_ticks)
{
    plot_parameters p = framework::default_complex_real_plot();
    p.x.ticks = 0.5f;
    framework::key_dezoom_complex_plot(p, false);
    EXPECT_EQ(p.y.minimum, -4.0f);
    EXPECT_EQ(p.y.maximum, 4.0f);
    EXPECT_EQ(p.y.ticks, 1.0f);
    framework::key_dezoom_complex_plot(p, true);
    EXPECT_EQ(p.x.ticks, 0.0f);
}

TEST(complex_field_plots, a_logarithmic_axis_without_positive_limits_is_a_computation_fault)
{
    plot_parameters p = framework::default_complex_real_plot();
    p.x.decimals = -1; // limits 0 .. 2
    // The lower limit 0 has no logarithm. The error must come before the record is changed, which
    // the unchanged maximum confirms.
    EXPECT_THROW(framework::pan_complex_plot(p, 1, 0), platform::computation_error);
    EXPECT_EQ(p.x.maximum, 2.0f);
}

class complex_field_drawing : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        framework::reset_drawing_state();
        // The page 297 x 210 mm on 297 x 210 device pixels, y downwards.
        framework::set_drawing_device(&canvas, &canvas, 0, 0, 297, 210);
    }
    // The drawing state outlives a single test, so it is reset while the canvas it was given still
    // exists.
    void TearDown() override { framework::reset_drawing_state(); }
    platform::recording_canvas canvas;
};

TEST_F(complex_field_drawing, mouse_zoom_inside_and_outside_the_real_diagram)
{
    // The real diagram spans 50 .. 250 mm (x 0 .. 2) and 35 .. 185 mm (y -2 .. 2).
    plot_parameters p = framework::default_complex_real_plot();
    // Pixel y counts from the top, so 210 - 110 is 110 mm above the bottom edge: (110 - 35) / 150
    // = 0.5 of the axis, which is y = 0. The zoom halves both spans around that point; the
    // tolerances leave room for rounding to pixels.
    ASSERT_TRUE(framework::mouse_zoom_complex_plot(p, 150, 210 - 110)); // the point (1, 0)
    EXPECT_NEAR(p.x.minimum, 0.5, 1e-2);
    EXPECT_NEAR(p.x.maximum, 1.5, 1e-2);
    EXPECT_NEAR(p.y.minimum, -1.0, 3e-2);
    EXPECT_NEAR(p.y.maximum, 1.0, 3e-2);
    EXPECT_EQ(p.x.ticks, 0.0f);
    EXPECT_EQ(p.y.ticks, 0.0f);

    plot_parameters q = framework::default_complex_real_plot();
    ASSERT_TRUE(framework::mouse_dezoom_complex_plot(q, 150, 100));
    EXPECT_NEAR(q.x.minimum, -1.0, 2e-2);
    EXPECT_NEAR(q.x.maximum, 3.0, 2e-2);

    const plot_parameters before = framework::default_complex_real_plot();
    plot_parameters r = before;
    // At 10 mm from the left the point lies outside the frame, which starts at 50 mm. Both calls
    // must then return false and leave the record as it was.
    EXPECT_FALSE(framework::mouse_zoom_complex_plot(r, 10, 10));
    EXPECT_FALSE(framework::mouse_dezoom_complex_plot(r, 10, 10));
    EXPECT_TRUE(same_record(r, before));
}

TEST_F(complex_field_drawing, cursor_text_from_the_real_or_the_imaginary_diagram)
{
    complex_field_plots p;
    // x fraction 150/297 of the page, y 100 mm from the bottom: the point (1, -0.267) of the real part.
    EXPECT_EQ(framework::complex_cursor_position(p, 150.0 / 297, 1 - 100.0 / 210), " 1.000,-0.267");
    // A separate imaginary diagram below the real one answers for its own box.
    p.plotpara_re.y.offset = 110;
    p.plotpara_re.y.length = 90;
    p.plotpara_im.frame_mode = 1;
    p.plotpara_im.y.offset = 10;
    p.plotpara_im.y.length = 90;
    p.plotpara_im.y.minimum = 0;
    p.plotpara_im.y.maximum = 9;
    p.plotpara_im.y.decimals = 0;
    // The height 55 mm is below the real box (110 .. 200) and in the middle of the imaginary one
    // (10 .. 100), so y is half of 9. With 0 axis decimals the text has 2.
    EXPECT_EQ(framework::complex_cursor_position(p, 150.0 / 297, 1 - 55.0 / 210), " 1.000,  4.50");
    EXPECT_EQ(framework::complex_cursor_position(p, 0.01, 0.5), "");
}

TEST_F(complex_field_drawing, the_imaginary_curve_shares_the_real_frame_in_frame_mode_0)
{
    complex_field_plots p;
    auto d = sample();
    framework::auto_scale_complex_field(p, d);
    p.plotpara_im.y.minimum = 100; // overwritten from the real record before drawing
    p.plotpara_im.x.offset = 3;
    const auto reports = framework::plot_complex_field(p, d);
    EXPECT_TRUE(reports.re.message.empty());
    EXPECT_TRUE(reports.im.message.empty());
    EXPECT_EQ(p.plotpara_im.y.minimum, p.plotpara_re.y.minimum);
    EXPECT_EQ(p.plotpara_im.x.offset, p.plotpara_re.x.offset);
    EXPECT_EQ(p.plotpara_im.y.decimals, p.plotpara_re.y.decimals);

    // In another frame mode the imaginary part keeps a diagram of its own.
    p.plotpara_im.frame_mode = 1;
    // Limits that differ from the real record's, so a copy made in this mode as well would show up
    // in the check below.
    p.plotpara_im.y.minimum = -10;
    p.plotpara_im.y.maximum = 10;
    framework::plot_complex_field(p, d);
    EXPECT_EQ(p.plotpara_im.y.minimum, -10.0f);
}

TEST_F(complex_field_drawing, rescale_after_autoscale)
{
    complex_field_plots p;
    auto d = sample();
    framework::auto_scale_complex_field(p, d); // x 8 .. 52, y -3.4 .. 5.4
    // The values act as percentages, a size and a centre per axis. For x, 50% of the span 44
    // around the middle 30 gives 19 .. 41; for y, the full span 8.8 around the old minimum -3.4
    // gives -7.8 .. 1.0.
    framework::rescale_complex_plots(p, 50, 50, 100, 0);
    EXPECT_FLOAT_EQ(p.plotpara_re.x.minimum, 19);
    EXPECT_FLOAT_EQ(p.plotpara_re.x.maximum, 41);
    EXPECT_FLOAT_EQ(p.plotpara_re.y.minimum, -7.8f);
    EXPECT_FLOAT_EQ(p.plotpara_re.y.maximum, 1.0f);
    EXPECT_EQ(p.plotpara_im.frame_mode, 0);
    EXPECT_EQ(p.plotpara_im.y.maximum, p.plotpara_re.y.maximum);
}

} // namespace
