#pragma once
// The game's one seedable random generator. It runs its own algorithm (PCG32), so a seed gives the same numbers
// with every compiler and standard library, and it starts from a fixed seed so headless runs repeat exactly.
//
// The state is static and belongs to the main thread: calling from another thread is a data race and would make
// runs unrepeatable. Code that needs unique identifiers must not use this generator.
#include <cstdint>

namespace eng {

class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 1;

    // Restarts the sequence; the same seed always gives the same sequence.
    static void InitState(std::uint64_t seed);

    // A whole number in [minInclusive, maxExclusive), every value equally likely; minInclusive when
    // maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A number between the two bounds, both included (the bounds may come in either order).
    static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1], both ends included.
    static float Value();
};

}  // namespace eng
