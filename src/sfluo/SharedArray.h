#ifndef SHAREDARRAY_H
#define SHAREDARRAY_H

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

// A fixed-size array shared between its copies until one of them is
// changed (copy on write): the points of a map hold one channel-header
// and ROI-text array while they all hold the same. Writing goes through
// the non-const operator[], which makes the array this holder's own first;
// reading through a const holder never copies. One pointer in size.
template <typename T>
class SharedArray
{
public:
    SharedArray() = default;
    explicit SharedArray(int n)
        : d(make(n))
    {
    }
    SharedArray(const SharedArray &o) noexcept
        : d(o.d)
    {
        if (d)
            d->ref.fetch_add(1, std::memory_order_relaxed);
    }
    SharedArray(SharedArray &&o) noexcept
        : d(std::exchange(o.d, nullptr))
    {
    }
    SharedArray &operator=(SharedArray o) noexcept
    {
        std::swap(d, o.d);
        return *this;
    }
    ~SharedArray() { drop(d); }

    int size() const { return d ? d->n : 0; }
    const T &operator[](int i) const { return d->items()[i]; }
    T &operator[](int i)
    {
        detach();
        return d->items()[i];
    }
    const T &at(int i) const { return d->items()[i]; }
    // Both hold the very same array.
    bool sharesWith(const SharedArray &o) const { return d == o.d; }

private:
    struct alignas(16) Block
    {
        std::atomic<int> ref{1};
        int n = 0;
        T *items() { return reinterpret_cast<T *>(this + 1); }
    };
    static_assert(alignof(T) <= alignof(Block), "SharedArray: over-aligned element");

    static Block *make(int n)
    {
        if (n <= 0)
            return nullptr;
        void *raw = ::operator new(sizeof(Block) + sizeof(T) * size_t(n));
        Block *b = new (raw) Block;
        int made = 0;
        try {
            for (; made < n; made++)
                new (b->items() + made) T();
        } catch (...) {
            destroy(b, made);
            throw;
        }
        b->n = n;
        return b;
    }
    static Block *copyOf(Block *from)
    {
        void *raw = ::operator new(sizeof(Block) + sizeof(T) * size_t(from->n));
        Block *b = new (raw) Block;
        int made = 0;
        try {
            for (; made < from->n; made++)
                new (b->items() + made) T(from->items()[made]);
        } catch (...) {
            destroy(b, made);
            throw;
        }
        b->n = from->n;
        return b;
    }
    static void destroy(Block *b, int n)
    {
        for (int i = 0; i < n; i++)
            b->items()[i].~T();
        b->~Block();
        ::operator delete(b);
    }
    static void drop(Block *b)
    {
        if (b && b->ref.fetch_sub(1, std::memory_order_acq_rel) == 1)
            destroy(b, b->n);
    }
    void detach()
    {
        if (d && d->ref.load(std::memory_order_acquire) != 1) {
            Block *own = copyOf(d);
            drop(std::exchange(d, own));
        }
    }

    Block *d = nullptr;
};

#endif
