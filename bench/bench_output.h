// Timing helpers and the output line of the benchmark program.
#pragma once

#include <chrono>
#include <cstdio>
#include <string_view>

namespace bench {

/// Prints one figure as `name: value unit`.
inline void print(std::string_view name, double value, std::string_view unit)
{
    std::printf("%.*s: %.3f %.*s\n", int(name.size()), name.data(), value, int(unit.size()), unit.data());
    std::fflush(stdout);
}

/// Runs fn `runs` times and gives the fastest run in milliseconds.
template <class Fn> double best_ms(int runs, Fn&& fn)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (took.count() < best) best = took.count();
    }
    return best;
}

}  // namespace bench
