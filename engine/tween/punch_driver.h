#pragma once
// A punch: a value knocked away from where it rests that swings back and forth around its rest value, each swing
// smaller than the last, and comes to rest exactly where it started. PunchOffset is the pure computation, shared
// by every punch (a transform's scale, a UI rectangle's scale); PunchDriver drives a Vector3 with it.
#include "engine/tween/tween_driver.h"

#include <functional>

namespace eng {

struct PunchSettings {
    Vector3 amount{0, 0, 0};  // the first swing heads this way and nearly this far from the rest value
    int vibrato = 10;         // swings (half oscillations) over the whole duration, >= 1
    float elasticity = 1.0f;  // 0..1: how far the swings on the far side of the rest value go (1 as far as the
                              // near side, 0 not at all)
};

// The offset from the rest value at `progress` in [0, 1] (clamped): zero at 0 and at 1; the first swing heads
// toward `amount`; the amplitude falls linearly to zero over the duration.
Vector3 PunchOffset(const PunchSettings& punch, float progress);

class PunchDriver : public TweenDriver {
public:
    PunchDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter, PunchSettings punch);

    void Begin() override;
    void Apply(float progress) override;
    // Both ends are the rest value.
    void ApplyEnd(bool atEnd) override;

private:
    std::function<Vector3()> m_getter;
    std::function<void(Vector3)> m_setter;
    PunchSettings m_punch;
    Vector3 m_rest{0, 0, 0};
};

}  // namespace eng
