// Replaces the plain operator new and delete of a test program to note the
// largest request, so a robustness test can tell that a count read from a
// damaged file never drove a huge allocation. Under the sanitizers malloc and
// free are still theirs, so every check they make stays in force.

#include <atomic>
#include <cstdlib>
#include <new>

extern std::atomic<size_t> g_nLargestAllocation;

namespace {

void* Allocate(size_t size)
{
    size_t largest = g_nLargestAllocation.load(std::memory_order_relaxed);
    while (size > largest && !g_nLargestAllocation.compare_exchange_weak(largest, size, std::memory_order_relaxed)) {
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(size_t size)
{
    return Allocate(size);
}
void* operator new[](size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept
{
    std::free(p);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
