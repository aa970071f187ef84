#include "platform/random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace platform {

namespace {

std::mutex generator_mutex;

std::mt19937_64& generator()
{
    static std::mt19937_64 g(0x5EED);
    return g;
}

// Uniform integer in [0, span] by rejection, so that every value is equally likely.
std::uint64_t draw_up_to(std::uint64_t span)
{
    auto& g = generator();
    if (span == UINT64_MAX) return g();
    const std::uint64_t range = span + 1;
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % range + 1) % range; // largest accepted draw
    std::uint64_t x;
    do x = g(); while (x > limit);
    return x % range;
}

} // namespace

double random_uniform()
{
    std::lock_guard lock(generator_mutex);
    // The top 53 bits as a fraction: exactly representable and never 1.0.
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

std::int32_t random_int(std::int32_t n)
{
    if (n <= 0) return 0;
    std::lock_guard lock(generator_mutex);
    return static_cast<std::int32_t>(draw_up_to(static_cast<std::uint64_t>(n) - 1));
}

std::int64_t random_between(std::int64_t low, std::int64_t high)
{
    if (high <= low) return low;
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    std::lock_guard lock(generator_mutex);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + draw_up_to(span));
}

void randomize()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::lock_guard lock(generator_mutex);
    // Mixed with the steady clock so that two calls within one clock tick still differ.
    const auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                      static_cast<std::uint32_t>(steady), static_cast<std::uint32_t>(steady >> 32)};
    generator().seed(seq);
}

void set_random_seed(std::uint64_t seed)
{
    std::lock_guard lock(generator_mutex);
    generator().seed(seed);
}

} // namespace platform
