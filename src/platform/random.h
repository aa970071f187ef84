// The program's random generator: one generator shared by all threads, seeded from the clock by
// `randomize` or with a fixed seed for reproducible runs.
#pragma once
#include <cstdint>

namespace platform {

/// A number uniform in [0, 1).
double random_uniform();

/// An integer uniform in [0, n); 0 when n <= 0.
std::int32_t random_int(std::int32_t n);

/// An integer uniform in [low, high], both included; `low` when high < low.
std::int64_t random_between(std::int64_t low, std::int64_t high);

/// Seeds the generator from the clock.
void randomize();

/// Seeds the generator with a fixed value: the same seed gives the same sequence.
void set_random_seed(std::uint64_t seed);

} // namespace platform
