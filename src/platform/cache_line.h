// The size of a processor cache line, for data that threads write side by side.
#pragma once
#include <cstddef>

namespace platform {

/// Data of one thread on lines of its own share no line with another thread's writes.
inline constexpr std::size_t cache_line = 64;

} // namespace platform
