#pragma once
// eng::TransformTweens: tweens of a Transform's pose. Each is a thin wrapper over Tweens::To or Tweens::Punch
// with the transform as the target, so it dies with the transform's object and Tweens::KillByTarget(&transform)
// ends it. The start value is read when the tween starts (after its delay), not when it is made.
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace eng {

class TransformTweens {
public:
    // World position.
    static Tween Move(Transform& transform, Vector3 position, float duration);
    // Local position.
    static Tween LocalMove(Transform& transform, Vector3 position, float duration);
    // Local scale, per axis or the same on all three.
    static Tween Scale(Transform& transform, Vector3 scale, float duration);
    static Tween Scale(Transform& transform, float scale, float duration);
    // Local rotation to Euler angles (degrees); each angle takes its shorter turn from where it starts.
    static Tween Rotate(Transform& transform, Vector3 eulerDegrees, float duration);
    // Local rotation, by spherical interpolation along the shorter arc.
    static Tween Rotate(Transform& transform, Quaternion rotation, float duration);
    // Swings the local scale around its value at the start by `amount` (see engine/tween/punch_driver.h); ends
    // exactly at that value.
    static Tween PunchScale(Transform& transform, Vector3 amount, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
};

}  // namespace eng
