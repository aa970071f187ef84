/*
 * Checks an evenly spaced spectral grid, and the lookups, unit conversions and area sums built on
 * it, against values worked out by hand. A grid holds its first x, its last x and the y values;
 * the x of a point follows from its index, so resizing or reversing the values changes what x they
 * stand for. Lookups are asked at a wavenumber, which is converted into the grid's unit before the
 * value is interpolated. The conversion from a grid point back to a wavenumber uses slightly
 * different constants. Each test builds its own grids, so the tests share no state.
 */
#include "framework/spectrum/spectral_lookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/spectrum/spectrum_test_support.h"
#include "platform/errors.h"
#include "support/numeric_compare.h"

namespace {

using framework::equidistant_grid;
using zento_test::make_grid;
namespace units = framework::spectral_units;

TEST(EquidistantGrid, NewGridHasTwentyZerosFrom1000To5000)
{
    const equidistant_grid grid;
    ASSERT_EQ(grid.no_points(), 20);
    EXPECT_EQ(grid.xval(0), 1000.0f);
    EXPECT_EQ(grid.xval(19), 5000.0f);
    // Twenty points have 19 intervals, so the step is 4000 / 19, about 210.53. The difference of
    // two rounded floats need not be exact, unlike the two ends above.
    EXPECT_FLOAT_EQ(grid.xval(1) - grid.xval(0), 4000.0f / 19);
    for (const float y : grid.y_values)
        EXPECT_EQ(y, 0.0f);
}

TEST(EquidistantGrid, CountChangesKeepValuesByIndex)
{
    struct change
    {
        std::int32_t n;
        // The number of leading values that must survive; points from this index on must be zero.
        std::size_t kept;
    };
    for (const change c : {change{25, 20}, change{10, 10}, change{20, 20}, change{0, 0}, change{-3, 0}}) {
        SCOPED_TRACE(c.n);
        equidistant_grid grid;
        // The values run from 1 to 20, so a kept value can't be mistaken for a zero filled in by
        // the resize.
        for (std::size_t i = 0; i < grid.y_values.size(); ++i)
            grid.y_values[i] = static_cast<float>(i + 1);
        grid.change_no_points(c.n);
        // A negative count acts as 0 and empties the grid.
        ASSERT_EQ(grid.no_points(), std::max(c.n, 0));
        for (std::size_t i = 0; i < grid.y_values.size(); ++i)
            EXPECT_EQ(grid.y_values[i], i < c.kept ? static_cast<float>(i + 1) : 0.0f) << i;
        // The range stays: the same values now stand at the new grid positions.
        EXPECT_EQ(grid.xmin, 1000.0f);
        // With 10 points the value 10, which stood at about 2894.7, now stands at 5000.
        EXPECT_EQ(grid.xmax, 5000.0f);
    }
}

TEST(EquidistantGrid, InterpolationBetweenAndBeyondThePoints)
{
    // y_i = i * i on 10 points over 0 .. 9 (1/cm).
    std::vector<float> values(10);
    for (int i = 0; i < 10; ++i)
        values[static_cast<std::size_t>(i)] = static_cast<float>(i * i);
    const equidistant_grid grid = make_grid(0, 9, values);
    struct probe
    {
        float w;
        float expected;
        float clamped; // the lookup of the figures of merit
    };
    // Below the first point the two lookups part. At -0.5 interpol continues the first segment, 0
    // + (-0.5) * (1 - 0) = -0.5, while clamped_interpol stays at 0. From one step out, as at -3,
    // interpol gives the end value too. At 2.25 both take a quarter of the way from 4 to 9, which
    // is 5.25.
    const probe probes[] = {
        {4.5f, (16.0f + 25.0f) / 2, (16.0f + 25.0f) / 2}, // midway between points 4 and 5
        {9.0f, 81.0f, 81.0f},                             // the last point
        {12.0f, 81.0f, 81.0f},                            // beyond it: the end value
        {-3.0f, 0.0f, 0.0f},                              // more than one step before the first point
        {-0.5f, 0.0f - 0.5f * 1.0f, 0.0f},                // less than one step before it: extrapolated
        {-0.999f, 0.0f - 0.999f * 1.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {2.25f, 4.0f + 0.25f * 5.0f, 4.0f + 0.25f * 5.0f},
    };
    for (const probe& p : probes) {
        EXPECT_FLOAT_EQ(framework::interpol(grid, units::wavenumber, p.w), p.expected) << p.w;
        EXPECT_FLOAT_EQ(framework::clamped_interpol(grid, units::wavenumber, p.w), p.clamped) << p.w;
    }
    // A descending grid clamps at its first point as well.
    const equidistant_grid descending = make_grid(5000, 1000, {1, 2, 3, 4, 5});
    // The step is -1000, so 5500 lies at position -0.5, before the first point. Clamped, it gives
    // 1; extrapolated, 1 - 0.5 * (2 - 1) = 0.5.
    EXPECT_FLOAT_EQ(framework::clamped_interpol(descending, units::wavenumber, 5500), 1.0f);
    EXPECT_FLOAT_EQ(framework::interpol(descending, units::wavenumber, 5500), 0.5f);
}

TEST(EquidistantGrid, DescendingGridIsLookedUpFromItsFirstPoint)
{
    // Positions count from x = 5000 in steps of -1000: 1500 is position 3.5, midway between the
    // values 4 and 5, and 4100 is position 0.9, closest to point 1.
    const equidistant_grid grid = make_grid(5000, 1000, {1, 2, 3, 4, 5});
    EXPECT_FLOAT_EQ(framework::interpol(grid, units::wavenumber, 4000), 2.0f);
    EXPECT_FLOAT_EQ(framework::interpol(grid, units::wavenumber, 1500), 4.5f);
    EXPECT_EQ(grid.xval(1), 4000.0f);
    EXPECT_EQ(grid.closest_point(4100), 1);
}

TEST(EquidistantGrid, ClosestPointRoundsHalvesToEvenAndStaysInside)
{
    const equidistant_grid grid = make_grid(0, 9, std::vector<float>(10));
    // 2.5 goes to 2 and 3.5 to 4, the even neighbour each time. For 1e30 the limit must apply
    // before the conversion to an integer, because converting a float outside the integer's range
    // is undefined.
    const std::pair<float, std::int32_t> cases[] = {{2.5f, 2},  {3.5f, 4},   {3.4f, 3}, {-100, 0},
                                                    {1e30f, 9}, {-1e30f, 0}, {9.4f, 9}, {0.0f, 0}};
    for (const auto& [x, index] : cases)
        EXPECT_EQ(grid.closest_point(x), index) << x;
}

TEST(EquidistantGrid, NoExtentOrNoPointsIsAComputationError)
{
    // Equal limits make the step 0, and finding a position would divide by it. A single point has
    // no interval at all, so even its x at index 0 is an error.
    const equidistant_grid flat = make_grid(3, 3, {1, 2, 3});
    EXPECT_THROW(flat.value_at(3), platform::computation_error);
    EXPECT_THROW(flat.closest_point(3), platform::computation_error);
    const equidistant_grid empty = make_grid(0, 1, {});
    EXPECT_THROW(empty.value_at(0.5f), platform::computation_error);
    const equidistant_grid single = make_grid(2, 2, {7});
    EXPECT_THROW(single.xval(0), platform::computation_error);
}

TEST(EquidistantGrid, IntegratedAreaAgainstHandValues)
{
    // A constant 2 on 100 points over 0 .. 100: step 0.1, samples 0.05 .. 99.95.
    const equidistant_grid constant = make_grid(0, 100, std::vector<float>(100, 2.0f));
    // 1000 samples of 2 * 0.1 add up to 200; the tolerance allows for rounding in the sum.
    EXPECT_NEAR(framework::integrated_area(constant, units::wavenumber, 0, 100), 200.0f, 1e-3);
    // y = x on 0 .. 10: the midpoint sum of a straight line is exact.
    std::vector<float> line(11);
    for (int i = 0; i <= 10; ++i)
        line[static_cast<std::size_t>(i)] = static_cast<float>(i);
    const equidistant_grid ramp = make_grid(0, 10, line);
    EXPECT_NEAR(framework::integrated_area(ramp, units::wavenumber, 0, 10), 50.0f, 1e-3);
    // Half of 4 * 4 - 2 * 2 is 6.
    EXPECT_NEAR(framework::integrated_area(ramp, units::wavenumber, 2, 4), 6.0f, 1e-4);
    // A narrow interval: the step is then a hundredth of it.
    const double x2 = 5.01f;
    // The expected area uses 5.01f as rounded to float. That rounding moves x by about 2.3e-7 and
    // the area by more than the tolerance of 1e-6, so the decimal 5.01 would not do here.
    EXPECT_NEAR(framework::integrated_area(ramp, units::wavenumber, 5, 5.01f), (x2 * x2 - 25) / 2, 1e-6);
}

TEST(EquidistantGrid, IntegratedAreaIsZeroUnlessTheBoundsAscend)
{
    const equidistant_grid grid = make_grid(0, 10, std::vector<float>(11, 1.0f));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Comparisons with NaN are false, so a check for x1 >= x2 would let NaN through; the bounds
    // have to pass x1 < x2 instead.
    const std::pair<float, float> bounds[] = {{5, 5}, {6, 2}, {nan, 3}, {3, nan}};
    for (const auto& [x1, x2] : bounds)
        EXPECT_EQ(framework::integrated_area(grid, units::wavenumber, x1, x2), 0.0f);
    // A huge start with a tiny width cannot stall the sum.
    const equidistant_grid far = make_grid(1e30f, 2e30f, std::vector<float>(4, 1.0f));
    // Neighbouring floats near 1e30 are about 7.6e22 apart. A hundredth of that added to a float
    // of this size changes nothing, so a loop that advances x by such steps would never reach its
    // end.
    EXPECT_GT(framework::integrated_area(far, units::wavenumber, 1e30f, std::nextafter(1e30f, 2e30f)), 0.0f);
}

TEST(EquidistantGrid, UnitConversionsUseBothConstantSets)
{
    // Into the field's unit (interpolation): 8065.452 and 0.02997925.
    EXPECT_FLOAT_EQ(framework::x_from_wavenumber(units::nanometre, 20000), 500.0f);
    EXPECT_NEAR(framework::x_from_wavenumber(units::electronvolt, 20000), 2.4797f, 1e-4);
    EXPECT_FLOAT_EQ(framework::x_from_wavenumber(units::micron, 20000), 0.5f);
    EXPECT_NEAR(framework::x_from_wavenumber(units::terahertz, 20000), 599.585f, 1e-3);
    EXPECT_EQ(framework::x_from_wavenumber(units::none, 20000), 20000.0f);
    EXPECT_EQ(framework::x_from_wavenumber(units::wavenumber, 20000), 20000.0f);
    // Wavelength is 1e7 divided by the wavenumber, so 0 has no result and raises the error instead
    // of giving infinity.
    EXPECT_THROW(framework::x_from_wavenumber(units::nanometre, 0), platform::computation_error);

    // From a grid point (the spectrum's own conversion): 8065 and 0.02998.
    const equidistant_grid ev = make_grid(1, 3, {10, 20, 30});
    // The two constant sets must stay apart. If the lookup below divided by 8065 instead of
    // 8065.452, 1.5 eV would land at about 1.50008 and the value 15 would be missed.
    EXPECT_EQ(framework::wavenumber_from_point(ev, units::electronvolt, 0), 8065.0f);
    const equidistant_grid thz = make_grid(1, 2, {0, 0});
    EXPECT_NEAR(framework::wavenumber_from_point(thz, units::terahertz, 0), 33.3556f, 1e-4);
    const equidistant_grid nm = make_grid(500, 1000, {0, 0});
    EXPECT_EQ(framework::wavenumber_from_point(nm, units::nanometre, 0), 20000.0f);
    EXPECT_EQ(framework::wavenumber_from_point(nm, units::micron, 1), 10.0f);

    // 1.5 eV is 1.5 * 8065.452 / cm for the lookup: the value midway between 1 and 2 eV.
    EXPECT_FLOAT_EQ(framework::interpol(ev, units::electronvolt, 1.5f * 8065.452f), 15.0f);
    // 20000 / cm is 500 nm.
    const equidistant_grid nm3 = make_grid(400, 600, {1, 2, 3});
    // 500 nm is the middle of 400 to 600, hence the middle value.
    EXPECT_FLOAT_EQ(framework::interpol(nm3, units::nanometre, 20000), 2.0f);
}

TEST(EquidistantGrid, MakeAscendingReversesADescendingGrid)
{
    // The value 1 stands at 4000 before and after; limits and values have to turn together.
    equidistant_grid grid = make_grid(4000, 400, {1, 2, 3, 4});
    grid.make_ascending();
    EXPECT_EQ(grid.xmin, 400.0f);
    EXPECT_EQ(grid.xmax, 4000.0f);
    EXPECT_TRUE(zento_test::values_near(grid.y_values, std::vector<float>{4, 3, 2, 1}, 0));
}

} // namespace
