// The allocation counter of a test executable, for the files that do not replace the allocation
// functions themselves (support/allocation_counter.h does, in one file of the executable).
#pragma once
#include <atomic>
#include <functional>

namespace zento_test {

inline std::atomic<long> allocations{0};

/// The allocations made while f runs.
inline long allocations_during(const std::function<void()>& f)
{
    const long before = allocations.load();
    f();
    return allocations.load() - before;
}

} // namespace zento_test
