#include "engine/core/random.h"

#include <algorithm>

namespace eng {
namespace {

// PCG32 (O'Neill, "PCG: A Family of Simple Fast Space-Efficient Statistically Good Algorithms for Random Number
// Generation"): a 64-bit linear congruential state with a permuted 32-bit output.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Stream selector 54, as in the algorithm's reference demonstration, so its published outputs check ours.
constexpr std::uint64_t kStream = 54;

struct Pcg32 {
    std::uint64_t state = 0;
    std::uint64_t increment = 0;

    constexpr std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * kMultiplier + increment;
        const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
    }

    static constexpr Pcg32 Seeded(std::uint64_t seed) {
        Pcg32 g;
        g.increment = (kStream << 1u) | 1u;
        g.Next();
        g.state += seed;
        g.Next();
        return g;
    }
};

Pcg32 s_generator = Pcg32::Seeded(Random::kDefaultSeed);

// A uniform value below `bound` (> 0) without modulo bias: draws below 2^32 mod bound are thrown away.
std::uint32_t NextBelow(std::uint32_t bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t r = s_generator.Next();
        if (r >= threshold) return r % bound;
    }
}

}  // namespace

void Random::InitState(std::uint64_t seed) {
    s_generator = Pcg32::Seeded(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + NextBelow(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Rounding may land a hair outside the bounds.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    // The top 24 bits fit a float exactly, so both 0 and 1 are reachable and every step is the same size.
    constexpr float kMax24 = 16777215.0f;
    return static_cast<float>(s_generator.Next() >> 8u) / kMax24;
}

}  // namespace eng
