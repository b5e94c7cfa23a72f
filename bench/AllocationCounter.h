#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// Counts the program's heap allocations, so a benchmark can report what a frame or a query allocates.
// It replaces the global operator new and delete: include it in exactly one file of a benchmark program
// (each bench/*.cpp is its own program).

namespace AllocationCounter
{
inline std::atomic<long> allocations{0};

inline long Count()
{
    return allocations.load(std::memory_order_relaxed);
}
} // namespace AllocationCounter

// The replaced operator new below takes its memory from malloc, so free is its match; the compiler
// sees only the new-expressions and the free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    AllocationCounter::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
