/*
 * Samples keyframed curves at a clip time and works out how far a clip's root has moved. Both
 * samplers pick neighbouring keys through Bracket and mix their values; RootTravel samples the
 * root curve at the time LocalTime folds into one play. No state is kept between calls.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// The keys around `time` and the fraction between them; both the same key outside the keys' span.
template <class Key>
void Bracket(const std::vector<Key>& keys, float time, const Key*& a, const Key*& b, float& t) {
    // Finds the first key strictly after `time`, so a time exactly on a key starts from that key.
    // Keys at 0, 1 and 3 with time 2 give the pair 1 and 3 and t = 0.5.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float v, const Key& k) { return v < k.time; });
    if (after == keys.begin()) {
        a = b = &keys.front();
        t = 0.0f;
        return;
    }
    if (after == keys.end()) {
        a = b = &keys.back();
        t = 0.0f;
        return;
    }
    b = &*after;
    a = &*(after - 1);
    const float span = b->time - a->time;
    t = span > 0.0f ? (time - a->time) / span : 1.0f;
}

}  // namespace

Vector3 SamplePositions(const std::vector<PositionKey>& keys, float time) {
    // Bracket reads front() and back(), so an empty list must be answered before it.
    if (keys.empty()) return Vector3{0.0f, 0.0f, 0.0f};
    const PositionKey* a = nullptr;
    const PositionKey* b = nullptr;
    float t = 0.0f;
    Bracket(keys, time, a, b, t);
    return a->value + (b->value - a->value) * t;
}

Quaternion SampleRotations(const std::vector<RotationKey>& keys, float time) {
    if (keys.empty()) return kIdentityRotation;
    const RotationKey* a = nullptr;
    const RotationKey* b = nullptr;
    float t = 0.0f;
    Bracket(keys, time, a, b, t);
    return glm::slerp(a->value, b->value, t);
}

float AnimationClip::LocalTime(float clipTime) const {
    if (loop) {
        const float folded = std::fmod(std::max(clipTime, 0.0f), length);
        return folded;
    }
    return std::clamp(clipTime, 0.0f, length);
}

Vector3 AnimationClip::RootTravel(float clipTime) const {
    if (rootMotion.empty()) return Vector3{0.0f, 0.0f, 0.0f};
    const Vector3 start = SamplePositions(rootMotion, 0.0f);
    if (!loop) return SamplePositions(rootMotion, LocalTime(clipTime)) - start;
    // With length 2, an even 3 units per play and clip time 5, two cycles give 6 and the folded
    // second adds 1.5.
    const float cycles = std::floor(std::max(clipTime, 0.0f) / length);
    const Vector3 perCycle = SamplePositions(rootMotion, length) - start;
    return perCycle * cycles + (SamplePositions(rootMotion, LocalTime(clipTime)) - start);
}

}  // namespace eng
