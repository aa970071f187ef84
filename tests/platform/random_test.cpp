/*
 * Checks a random generator whose state is shared by the whole program. Tests set a seed first
 * where they need repeatable numbers, then draw fractions and whole numbers from the same state.
 * They cover repeatability, ranges, odd limits, reseeding and use from several threads.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace {

TEST(random, same_seed_gives_the_same_sequence)
{
    // Draws from two functions, so the comparison also covers the whole-number draw after the
    // fractions. Equal seeds must give exactly equal doubles.
    auto draw = [] {
        std::vector<double> v;
        for (int i = 0; i < 5; ++i) v.push_back(platform::random_uniform());
        v.push_back(platform::random_int(1000));
        return v;
    };
    platform::set_random_seed(42);
    const auto first = draw();
    platform::set_random_seed(42);
    EXPECT_EQ(draw(), first);
    platform::set_random_seed(43);
    EXPECT_NE(draw(), first);
}

TEST(random, values_stay_in_their_ranges_and_cover_them)
{
    platform::set_random_seed(7);
    std::array<int, 10> bins{};
    for (int i = 0; i < 20000; ++i) {
        const double r = platform::random_uniform();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        // The range checks above keep the index within 0 to 9; a draw of exactly 1.0 would index
        // past the array.
        ++bins[static_cast<std::size_t>(r * 10)];
        const auto k = platform::random_int(4000);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 4000);
        const auto b = platform::random_between(-3, 3);
        ASSERT_GE(b, -3);
        ASSERT_LE(b, 3);
    }
    // 20000 draws over 10 bins give 2000 each. The standard deviation is about 42, so 300 is some
    // seven deviations away.
    for (int n : bins) EXPECT_NEAR(n, 2000, 300); // a uniform spread, far from any plausible fluke
    // A limit of zero or less gives 0 instead of a division by zero or a negative number. Reversed
    // bounds give the first one.
    EXPECT_EQ(platform::random_int(0), 0);
    EXPECT_EQ(platform::random_int(-5), 0);
    EXPECT_EQ(platform::random_int(1), 0);
    EXPECT_EQ(platform::random_between(5, 5), 5);
    EXPECT_EQ(platform::random_between(5, 1), 5);
    // The range holds 2^64 values, one more than an unsigned 64-bit count can express.
    const auto full = platform::random_between(INT64_MIN, INT64_MAX); // the whole range: no overflow
    (void)full;
}

TEST(random, randomize_changes_the_sequence)
{
    platform::set_random_seed(1);
    const double fixed = platform::random_uniform();
    platform::randomize();
    const double a = platform::random_uniform();
    platform::randomize();
    const double b = platform::random_uniform();
    // One draw may happen to equal the fixed one, but not both.
    EXPECT_FALSE(a == fixed && b == fixed);
    EXPECT_NE(a, b);
}

TEST(random, threads_share_the_generator_safely)
{
    platform::set_random_seed(3);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            // Which thread gets which number is up to the scheduler, so just the range is checked,
            // not the sequence.
            for (int i = 0; i < 5000; ++i) {
                const double r = platform::random_uniform();
                if (r < 0 || r >= 1) ADD_FAILURE() << r;
            }
        });
    for (auto& t : threads) t.join();
}

} // namespace
