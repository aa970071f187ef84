// The size of a processor cache line, for data that threads write side by side.
#pragma once
#include <cstddef>

namespace platform {

/// Data of one thread on lines of its own share no line with another thread's writes.
inline constexpr std::size_t cache_line = 64;

/// Stores v unless `field` holds it already: a store takes the field's line from every other core that
/// has it, also when the value stays the same, and threads that only read the field would then fetch it
/// again.
template <class T, class V> void set_changed(T& field, V v)
{
    if (!(field == T(v))) field = T(v);
}

} // namespace platform
