/*
 * Takes the place of the C allocation functions for the whole process, passes each call on to
 * glibc's own version and keeps a running total of the bytes handed out. Sizes are the usable ones
 * that malloc reports, not those asked for, so a block counts the same when it comes and when it
 * goes.
 */
#include "HeapCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {

// Initialised at compile time, so they are valid even for allocations made before main or by other
// constructors.
std::atomic<std::int64_t> inUse{0};
std::atomic<std::int64_t> peak{0};

void Add(std::int64_t bytes)
{
    std::int64_t now = inUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::int64_t high = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads high, so the loop ends once this thread has stored its value or
    // another has stored one at least as large.
    while (now > high && !peak.compare_exchange_weak(high, now, std::memory_order_relaxed)) {
    }
}

void* Track(void* p)
{
    if (p) Add(static_cast<std::int64_t>(malloc_usable_size(p)));
    return p;
}

} // namespace

extern "C" {

void* malloc(std::size_t n)
{
    return Track(__libc_malloc(n));
}

void* calloc(std::size_t n, std::size_t size)
{
    return Track(__libc_calloc(n, size));
}

void* realloc(void* p, std::size_t n)
{
    // Read before the call, because p may no longer be valid after it.
    std::int64_t old = p ? static_cast<std::int64_t>(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, n);
    // A failed realloc leaves the old block alive, so its bytes stay counted. With n of 0 a null
    // result means that the block was freed.
    if (q || n == 0) Add(-old);
    return Track(q);
}

void free(void* p)
{
    // The size can only be asked for while the block still exists.
    if (p) Add(-static_cast<std::int64_t>(malloc_usable_size(p)));
    __libc_free(p);
}

void* memalign(std::size_t alignment, std::size_t n)
{
    return Track(__libc_memalign(alignment, n));
}

void* aligned_alloc(std::size_t alignment, std::size_t n)
{
    return Track(__libc_memalign(alignment, n));
}

int posix_memalign(void** out, std::size_t alignment, std::size_t n)
{
    void* p = __libc_memalign(alignment, n);
    if (!p) return ENOMEM;
    *out = Track(p);
    return 0;
}

} // extern "C"

namespace heapcounter {

std::size_t InUse()
{
    return static_cast<std::size_t>(inUse.load());
}
std::size_t Peak()
{
    return static_cast<std::size_t>(peak.load());
}
void ResetPeak()
{
    peak.store(inUse.load());
}

} // namespace heapcounter
