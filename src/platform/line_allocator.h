// An allocator whose blocks start on a cache line. Arrays that several threads write side by side, each
// its own part, then share no line at cuts that fall on a line's start.
#pragma once
#include <cstddef>
#include <new>
#include <vector>

#include "platform/cache_line.h"

namespace platform {

template <class T> struct line_allocator
{
    using value_type = T;
    line_allocator() = default;
    template <class U> line_allocator(const line_allocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(cache_line)));
    }
    void deallocate(T* p, std::size_t) noexcept { ::operator delete(p, std::align_val_t(cache_line)); }
    template <class U> bool operator==(const line_allocator<U>&) const noexcept { return true; }
};

/// A vector whose elements begin on a cache line.
template <class T> using line_vector = std::vector<T, line_allocator<T>>;

} // namespace platform
