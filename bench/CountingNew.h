// A global operator new that counts the heap allocations of a benchmark.
// Include it in one file of a benchmark only: it replaces the program's
// operator new.
#ifndef COUNTINGNEW_H
#define COUNTINGNEW_H

#include <atomic>
#include <cstdlib>
#include <new>

namespace countingnew {
inline std::atomic<long> allocations {0};
// Allocations of at least this many bytes, counted apart.
inline std::atomic<long> bigAllocations {0};
inline std::size_t bigSize = std::size_t(1) << 30;
} // namespace countingnew

void *operator new(std::size_t n)
{
    countingnew::allocations.fetch_add(1, std::memory_order_relaxed);
    if (n >= countingnew::bigSize)
        countingnew::bigAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void *operator new[](std::size_t n)
{
    return operator new(n);
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void *p) noexcept
{
    std::free(p);
}

void operator delete[](void *p, std::size_t) noexcept
{
    std::free(p);
}

#endif
