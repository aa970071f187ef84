// Panning and zooming a diagram with keys and the mouse, and the window in per cent of the autoscaled
// span: the limits and ticks of the plot record.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/navigation/view_navigation.h"

namespace {

using namespace framework;

// Builds a record whose ticks, 500 and 0.1, are both nonzero, so that a test can tell ticks that
// were kept from ticks that were reset to 0.
plot_parameters view(float x0, float x1, float y0, float y1, bool log_x = false, bool log_y = false)
{
    plot_parameters p;
    // Negative decimals are what make an axis logarithmic; there is no separate flag to set.
    p.x.minimum = x0, p.x.maximum = x1, p.x.ticks = 500, p.x.decimals = log_x ? -1 : 1;
    p.y.minimum = y0, p.y.maximum = y1, p.y.ticks = 0.1f, p.y.decimals = log_y ? -1 : 1;
    return p;
}

void expect_axis(const axis_parameters& a, double lo, double hi, double ticks, const char* what)
{
    EXPECT_NEAR(a.minimum, lo, 1e-4 * std::max(1.0, std::fabs(lo))) << what;
    EXPECT_NEAR(a.maximum, hi, 1e-4 * std::max(1.0, std::fabs(hi))) << what;
    EXPECT_EQ(a.ticks, static_cast<float>(ticks)) << what;
}

TEST(view_navigation, panning_moves_by_a_quarter_span_and_keeps_the_ticks)
{
    struct
    {
        const char* key;
        pan_step step;
        double x0, x1, y0, y1;
    } const cases[] = {
        {"right", pan_steps::right, 2000, 6000, 0, 1},
        {"left", pan_steps::left, 0, 4000, 0, 1},
        {"up", pan_steps::up, 1000, 5000, 0.25, 1.25},
        {"down", pan_steps::down, 1000, 5000, -0.25, 0.75},
        {"home", pan_steps::left_up, 0, 4000, 0.25, 1.25},
        {"end", pan_steps::left_down, 0, 4000, -0.25, 0.75},
        {"page up", pan_steps::right_up, 2000, 6000, 0.25, 1.25},
        {"page down", pan_steps::right_down, 2000, 6000, -0.25, 0.75},
    };
    for (const auto& c : cases) {
        auto p = view(1000, 5000, 0, 1);
        pan_view(p, c.step);
        expect_axis(p.x, c.x0, c.x1, 500, c.key);
        expect_axis(p.y, c.y0, c.y1, 0.1, c.key);
    }
    // On a logarithmic axis the quarter is taken of the decades: 10 to 1000 spans two, so the
    // limits move by half a decade, a factor of 3.16228.
    auto log = view(10, 1000, 0, 1, true);
    pan_view(log, pan_steps::right);
    expect_axis(log.x, 31.6228, 3162.28, 500, "logarithmic");
}

TEST(view_navigation, key_zoom_halves_and_dezoom_doubles_the_zoom_axis)
{
    auto p = view(1000, 5000, 0, 1);
    // The centre 3000 stays and the half span goes from 2000 to 1000. The flag selects the axis,
    // true for x and false for y.
    key_zoom(p, true);
    expect_axis(p.x, 2000, 4000, 0, "zoom");
    expect_axis(p.y, 0, 1, 0.1, "y untouched");
    key_dezoom(p, true);
    expect_axis(p.x, 1000, 5000, 0, "dezoom");
    key_dezoom(p, true);
    expect_axis(p.x, -1000, 7000, 0, "second dezoom");

    // Dezooming y keeps the ticks while zooming sets them to 0. The x dezooms above start with
    // ticks already 0, so they do not show this.
    auto y = view(1000, 5000, 0, 1);
    key_dezoom(y, false);
    expect_axis(y.y, -0.5, 1.5, 0.1, "y dezoom keeps its ticks");
    key_zoom(y, false);
    expect_axis(y.y, 0, 1, 0, "y zoom");

    auto log = view(10, 1000, 0, 1, true);
    key_zoom(log, true);
    expect_axis(log.x, 31.6228, 316.228, 500, "logarithmic zoom keeps the ticks");
}

TEST(view_navigation, mouse_zoom_centres_on_the_click)
{
    auto p = view(1000, 5000, 0, 1);
    ASSERT_TRUE(mouse_zoom(p, {3000, 0.5}));
    expect_axis(p.x, 2000, 4000, 0, "left x");
    expect_axis(p.y, 0.25, 0.75, 0, "left y");

    // Unlike the key, the mouse dezoom resets the ticks of both linear axes.
    auto q = view(1000, 5000, 0, 1);
    ASSERT_TRUE(mouse_dezoom(q, {3000, 0.5}));
    expect_axis(q.x, -1000, 7000, 0, "right x");
    expect_axis(q.y, -0.5, 1.5, 0, "right y");

    auto log = view(10, 1000, 1, 100, true, true);
    ASSERT_TRUE(mouse_zoom(log, {100, 10}));
    expect_axis(log.x, 31.6228, 316.228, 500, "log x");
    expect_axis(log.y, 3.16228, 31.6228, 0.1, "log y");
}

TEST(view_navigation, clicks_on_the_frame_or_outside_change_nothing)
{
    // The first four points lie exactly on a limit, the last two beyond one; a click counts only
    // strictly inside both axes.
    for (data_point p : {data_point{1000, 0.5}, data_point{5000, 0.5}, data_point{3000, 0},
                         data_point{3000, 1}, data_point{0, 0.5}, data_point{3000, 7}}) {
        auto v = view(1000, 5000, 0, 1);
        const auto before = v.to_bytes();
        EXPECT_FALSE(mouse_zoom(v, p));
        EXPECT_FALSE(mouse_dezoom(v, p));
        EXPECT_EQ(v.to_bytes(), before);
    }
}

TEST(view_navigation, logarithmic_axes_without_positive_limits_stay_put)
{
    auto p = view(0, 1000, -1, 1, true, true);
    const auto before = p.to_bytes();
    pan_view(p, pan_steps::right_up);
    key_zoom(p, true);
    key_dezoom(p, false);
    // The click lies within both ranges, so it is the limits without a logarithm that stop the
    // zoom, not the position.
    mouse_zoom(p, {10, 0.5});
    mouse_dezoom(p, {10, 0.5});
    EXPECT_EQ(p.to_bytes(), before);
}

TEST(view_navigation, overflowing_limits_throw_and_leave_the_axis)
{
    // Doubling this span asks for limits of ±6e38, beyond the largest float of about 3.4e38. The
    // record must not be left with one limit changed.
    auto p = view(-3e38f, 3e38f, 0, 1);
    const auto before = p.to_bytes();
    EXPECT_ANY_THROW(key_dezoom(p, true));
    EXPECT_EQ(p.to_bytes(), before);
}

TEST(view_navigation, rescale_shows_a_window_of_the_autoscaled_span)
{
    auto p = view(800, 5200, 0, 1);
    rescale_view(p, 100, 50, 100, 50);
    expect_axis(p.x, 800, 5200, 0, "unchanged x");
    expect_axis(p.y, 0, 1, 0, "unchanged y");
    // The arguments are span and centre in per cent, x before y. Half of 4400 is 2200, and around
    // the centre 3000 that gives 1900 to 4100.
    rescale_view(p, 50, 50, 100, 50);
    expect_axis(p.x, 1900, 4100, 0, "middle half");
    auto log = view(10, 1000, 0, 1, true);
    // The percentages apply to the decades 1 to 3: a span of one decade centred at 1.5 runs from 1
    // to 2, hence 10 to 100. Here the ticks become 0 on a logarithmic axis too.
    rescale_view(log, 50, 25, 100, 50);
    expect_axis(log.x, 10, 100, 0, "logarithmic");
}

} // namespace
