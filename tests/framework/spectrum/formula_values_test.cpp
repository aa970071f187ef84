/*
 * Checks how a formula text is applied to the y values of an equidistant grid. A call parses the
 * text into the tree, evaluates it at each grid point with X and Y, and replaces the values only
 * when the whole run succeeds. A bad formula shows up as a false result and a failing evaluation
 * as an exception, and in both cases the old values must still be there.
 */
#include "framework/spectrum/formula_values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/spectrum/spectrum_test_support.h"
#include "platform/errors.h"
#include "support/numeric_compare.h"

namespace {

TEST(FormulaValues, XOverThousandOnTheDefaultGrid)
{
    framework::equidistant_grid grid; // 20 points on 1000 .. 5000
    framework::formula_tree tree;
    ASSERT_TRUE(framework::apply_formula_to_values("X/1000", tree, grid));
    std::vector<float> expected;
    // The tolerance below is 0, so the expected values are formed in long double and rounded to
    // float once. The last one is 1 + 4/19 * 19 = 5.
    for (int i = 0; i < 20; ++i)
        expected.push_back(static_cast<float>(1.0L + 4.0L / 19 * i));
    EXPECT_TRUE(zento_test::values_near(grid.y_values, expected, 0));
    EXPECT_FALSE(tree.empty());
}

TEST(FormulaValues, YIsTheValueBeforeTheStep)
{
    struct formula_case
    {
        const char* formula;
        std::vector<float> after_one, after_two;
    };
    // In the last row Y = 3 at x = 30 gives 9 - 3 = 6, and the second step gives 36 - 3 = 33.
    const formula_case cases[] = {
        {"Y*2", {2, 4, 6}, {4, 8, 12}},
        {"y", {1, 2, 3}, {1, 2, 3}},
        {"Y+X", {11, 22, 33}, {21, 42, 63}}, // X = 10, 20, 30
        {"sqr(Y) - x/10", {0, 2, 6}, {-1, 2, 33}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        framework::equidistant_grid grid = zento_test::make_grid(10, 30, {1, 2, 3});
        framework::formula_tree tree;
        ASSERT_TRUE(framework::apply_formula_to_values(c.formula, tree, grid));
        EXPECT_TRUE(zento_test::values_near(grid.y_values, c.after_one, 1e-6));
        // The second call gets the tree the first one filled and must read the new y values, not
        // the ones from before.
        ASSERT_TRUE(framework::apply_formula_to_values(c.formula, tree, grid));
        EXPECT_TRUE(zento_test::values_near(grid.y_values, c.after_two, 1e-6));
    }
}

TEST(FormulaValues, AFormulaErrorLeavesTheOldValues)
{
    const std::vector<float> old{5, 6, 7};
    for (const char* text : {"", "   ", "X+*2", "(X", "NOSUCH(X)"}) {
        SCOPED_TRACE(text);
        framework::equidistant_grid grid = zento_test::make_grid(10, 30, old);
        framework::formula_tree tree;
        EXPECT_FALSE(framework::apply_formula_to_values(text, tree, grid));
        EXPECT_TRUE(zento_test::values_near(grid.y_values, old, 0));
    }
}

TEST(FormulaValues, AnArithmeticFaultPartWayLeavesTheOldValues)
{
    // exp(X/10) leaves the float range at X = 900, after nine points succeeded.
    std::vector<float> old(11);
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<float>(i);
    framework::equidistant_grid grid = zento_test::make_grid(0, 1000, old);
    framework::formula_tree tree;
    EXPECT_THROW(framework::apply_formula_to_values("EXP(X/10)", tree, grid), platform::computation_error);
    EXPECT_TRUE(zento_test::values_near(grid.y_values, old, 0));
}

} // namespace
