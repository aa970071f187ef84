// NaN-aware comparison of numeric sequences that names the first index that differs.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>

namespace zento_test {

template <typename A, typename B>
::testing::AssertionResult values_near(const A& actual, const B& expected, double tolerance)
{
    // Comparing sizes first keeps e from running past the end of expected, since the loop tests
    // only a.
    if (std::size(actual) != std::size(expected))
        return ::testing::AssertionFailure()
               << "size " << std::size(actual) << ", expected " << std::size(expected);
    std::size_t i = 0;
    auto e = std::begin(expected);
    for (auto a = std::begin(actual); a != std::end(actual); ++a, ++e, ++i) {
        const double x = static_cast<double>(*a), y = static_cast<double>(*e);
        // NaN on both sides counts as equal.
        if (std::isnan(x) && std::isnan(y)) continue;
        // The negated form matters: with NaN on one side the comparison is false, so the pair is
        // reported as different.
        if (!(std::fabs(x - y) <= tolerance))
            return ::testing::AssertionFailure() << "index " << i << ": actual " << x << ", expected " << y;
    }
    return ::testing::AssertionSuccess();
}

} // namespace zento_test
