#include "framework/plot/plot_ticks.h"

#include "plot_fixture.h"

namespace {

using plot_test::drawing_fixture;

// Label widths come from the recording canvas: on the fixture's device a character of a label h mm high
// is about h mm wide.
struct spacing_case
{
    double minimum, maximum, length, height, factor;
    double expected;
    int decimals;
};

class automatic_ticks : public drawing_fixture, public ::testing::WithParamInterface<spacing_case>
{
};

TEST_P(automatic_ticks, give_the_spacing_and_decimals)
{
    const spacing_case& c = GetParam();
    std::int16_t decimals = -7;
    const double q =
        framework::tick_spacing(0, decimals, c.minimum, c.maximum, c.factor, 0, c.length, c.height);
    EXPECT_NEAR(q, c.expected, c.expected * 1e-9) << c.minimum << " to " << c.maximum;
    EXPECT_EQ(decimals, c.decimals);
    std::int16_t y_decimals = 0;
    EXPECT_EQ(framework::tick_spacing(1, y_decimals, c.minimum, c.maximum, c.factor, 0, c.length, c.height),
              q);
}

INSTANTIATE_TEST_SUITE_P(
    ranges, automatic_ticks,
    ::testing::Values(spacing_case{0, 100, 200, 4, 1, 10, 0},        // labels of 10 fit
                      spacing_case{0, 100, 200, 7, 1, 20, 0},        // labels of 10 too wide: 20
                      spacing_case{0, 100, 200, 12, 1, 50, 0},       // and of 20 too: 50
                      spacing_case{0, 30, 200, 4, 1, 5, 0},          // fewer than 5 intervals of 10: halved
                      spacing_case{0, 1, 200, 4, 1, 0.1, 1},         //
                      spacing_case{0, 2, 200, 4, 1, 0.2, 1},         // a fifth of the power of ten
                      spacing_case{0, 2, 200, 7, 1, 0.5, 1},         // whose labels are too wide: half
                      spacing_case{-5, 5, 200, 4, 1, 1, 0},          //
                      spacing_case{400, 4000, 200, 4, 1000, 500, 1}, // labels in units of the factor
                      spacing_case{5, 5, 200, 4, 1, 0.1, 1},         // no range: spaced as a range of 1
                      spacing_case{100, 0, 200, 4, 1, 10, 0}         // reversed: as its ascending range
                      ));

TEST(tick_decimals, stop_at_15_where_labels_never_differ)
{
    EXPECT_EQ(framework::tick_decimals(1e-17, 1.0, 1.0 + 1e-15, 1), 15);
    EXPECT_EQ(framework::tick_decimals(0.05, 0, 1, 1), 2);
    EXPECT_EQ(framework::tick_decimals(5, 0, 100, 1), 0);
}

TEST(first_tick, is_the_first_multiple_of_the_step_inside_the_axis)
{
    struct
    {
        double value, reference, step, expected;
    } cases[] = {
        {0.5, 10, 1, 1}, {-3.5, 10, 1, -3},  {3, 10, 1, 3},
        {10, 0, 3, 9},   {-10, -20, 3, -12}, {400, 4000, 500, 500},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(framework::first_tick(c.value, c.reference, c.step), c.expected) << c.value;
}

TEST(tick_label, never_shows_a_minus_before_zero)
{
    EXPECT_EQ(framework::tick_label(-1e-9, 1, 1), "0.0");
    EXPECT_EQ(framework::tick_label(-0.0, 1, 0), "0");
    EXPECT_EQ(framework::tick_label(-1.5, 1, 1), "-1.5");
    EXPECT_EQ(framework::tick_label(2500, 1000, 1), "2.5");
}

TEST(tick_label, unit_factor_prefix_is_ten_raised_to_its_exponent)
{
    EXPECT_EQ(framework::factor_prefix(1000), "10^3^ ");
    EXPECT_EQ(framework::factor_prefix(0.01), "10^-2^ ");
    EXPECT_EQ(framework::factor_prefix(1.5), "");
}

} // namespace
