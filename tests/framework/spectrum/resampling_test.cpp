#include "framework/spectrum/resampling.h"

#include <gtest/gtest.h>

#include "framework/spectrum/spectrum_test_support.h"
#include "support/numeric_compare.h"

namespace {

using framework::xy_pair;

struct resampling_case
{
    const char* name;
    std::vector<xy_pair> pairs;
    float xmin, xmax;
    std::vector<float> values;
};

TEST(Resampling, PairsAreSortedAndInterpolatedOntoTheGrid)
{
    const resampling_case cases[] = {
        {"uneven steps", {{1, 10}, {2, 20}, {4, 40}}, 1, 4, {10, 25, 40}},
        {"descending rows", {{4, 40}, {3, 30}, {2, 20}, {1, 10}}, 1, 4, {10, 20, 30, 40}},
        {"any order", {{3, 30}, {1, 10}, {4, 40}, {2, 20}}, 1, 4, {10, 20, 30, 40}},
        // Equal x keep file order when the first x is not above the last: the grid meets x = 1 at the
        // first of them.
        {"equal x ascending", {{0, 0}, {1, 5}, {1, 7}}, 0, 1, {0, 2.5f, 5}},
        // Descending data are reversed before the stable sort: equal x end in reverse file order.
        {"equal x descending", {{1, 5}, {1, 7}, {0, 0}}, 0, 1, {0, 3.5f, 7}},
        {"two points", {{2, 1}, {6, 3}}, 2, 6, {1, 3}},
        {"negative x", {{-2, 4}, {0, 0}, {2, 4}}, -2, 2, {4, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        framework::equidistant_grid grid;
        ASSERT_TRUE(framework::resample_onto_grid(c.pairs, grid));
        EXPECT_EQ(grid.xmin, c.xmin);
        EXPECT_EQ(grid.xmax, c.xmax);
        EXPECT_TRUE(zento_test::values_near(grid.y_values, c.values, 1e-5));
    }
}

TEST(Resampling, NoGridFromFewerThanTwoPairsOrEqualX)
{
    const std::vector<xy_pair> refused[] = {{}, {{1, 2}}, {{3, 1}, {3, 2}, {3, 3}}};
    for (const auto& pairs : refused) {
        framework::equidistant_grid grid = zento_test::make_grid(7, 8, {1, 2});
        EXPECT_FALSE(framework::resample_onto_grid(pairs, grid));
        EXPECT_EQ(grid.xmin, 7.0f);
        EXPECT_EQ(grid.xmax, 8.0f);
        EXPECT_EQ(grid.no_points(), 2);
    }
}

TEST(Resampling, CrowdedRepeatedXStaysInsideThePairs)
{
    // Many rows on two x values: grid positions between them interpolate, the search never passes the end.
    std::vector<xy_pair> pairs;
    for (int i = 0; i < 50; ++i)
        pairs.push_back({1e7f, static_cast<float>(i)});
    for (int i = 0; i < 50; ++i)
        pairs.push_back({1e7f + 1, 100.0f + static_cast<float>(i)});
    framework::equidistant_grid grid;
    ASSERT_TRUE(framework::resample_onto_grid(pairs, grid));
    ASSERT_EQ(grid.no_points(), 100);
    for (const float y : grid.y_values) {
        EXPECT_GE(y, 0.0f);
        EXPECT_LE(y, 149.0f);
    }
    EXPECT_EQ(grid.y_values.back(), 100.0f);
}

} // namespace
