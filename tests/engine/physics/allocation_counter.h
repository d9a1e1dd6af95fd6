#pragma once
// AllocationCounter: counts the calls of the global operator new the engine tests make, for tests that hold a hot
// path of our own to no heap allocation once warmed up (the collision library allocates through its own aligned
// allocator, which this does not see). The counting operator new lives in allocation_counter.cpp, linked
// into the engine tests only; under AddressSanitizer it is left out (the sanitizer's own allocator stays in
// charge), and Available() says so, so those tests skip.
#include "tests/support/sanitizers.h"

namespace eng::test {

class AllocationCounter {
public:
    static constexpr bool Available() { return !test_support::kAddressSanitizer; }
    // Calls of operator new on this thread so far.
    static long Count();
};

}  // namespace eng::test
