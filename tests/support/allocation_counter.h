// Counts the allocations of a test executable through the global operator new. Include it in exactly
// one source file of the executable: it replaces the global allocation functions.
#pragma once
#include <atomic>
#include <cstdlib>
#include <new>

#include "support/allocation_count.h"

void* operator new(std::size_t n)
{
    zento_test::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n)
{
    return operator new(n);
}
// The nothrow forms are replaced too: they pair with the plain delete below.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    zento_test::allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept
{
    return operator new(n, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace zento_test {

/// The allocations made while f runs.
template <class F> long allocations_of(F&& f)
{
    const long before = allocations.load();
    f();
    return allocations.load() - before;
}

} // namespace zento_test
