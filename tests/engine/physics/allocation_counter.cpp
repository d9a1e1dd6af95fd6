/*
 * Replaces the global operator new and delete with malloc and free, keeping a tally per thread so
 * that other threads cannot disturb a measurement.
 */
#include "tests/engine/physics/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local long t_allocations = 0;

}  // namespace

namespace eng::test {

long AllocationCounter::Count() {
    return t_allocations;
}

}  // namespace eng::test

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    ++t_allocations;
    // malloc(0) may return null, which would wrongly throw here.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // The scalar form does the counting, so an array counts once.
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
