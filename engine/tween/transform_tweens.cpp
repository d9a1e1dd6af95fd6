/*
 * Builds tweens that read and write a Transform through small getter and setter lambdas, run later
 * by the tween system. Rotation to Euler angles goes through EulerDriver instead, because plain
 * interpolation between two sets of angles could take the long way round. The transform's address
 * is also passed as the target, and the captured pointers rely on that for their lifetime.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/tween/tweens.h"

#include <memory>

namespace eng {
namespace {

// Turns a local rotation through Euler angles. The angles read back in [0, 360), so the end is moved next to
// the start, axis by axis: a turn from 350 to 10 degrees goes 20 degrees forward rather than 340 back.
class EulerDriver : public TweenDriver {
public:
    EulerDriver(Transform& transform, Vector3 end) : m_transform(transform), m_end(end) {}

    void Begin() override {
        m_start = m_transform.LocalEulerAngles();
        // With a start of 350 and an end of 10, m_end becomes 370, so halfway writes 360.
        // ApplyEnd(true) then writes 370, the same orientation as 10.
        for (int axis = 0; axis < 3; ++axis) m_end[axis] = m_start[axis] + DeltaAngle(m_start[axis], m_end[axis]);
    }
    void Apply(float progress) override { m_transform.SetLocalEulerAngles(Interpolate(m_start, m_end, progress)); }
    void ApplyEnd(bool atEnd) override { m_transform.SetLocalEulerAngles(atEnd ? m_end : m_start); }

private:
    // Stays valid because Rotate passes this transform as the target too, and the tween system
    // drives nothing once the target has died.
    Transform& m_transform;
    Vector3 m_start{0, 0, 0};
    Vector3 m_end;
};

}  // namespace

Tween TransformTweens::Move(Transform& transform, Vector3 position, float duration) {
    Transform* t = &transform;
    return Tweens::To<Vector3>(
        t, [t] { return t->Position(); }, [t](Vector3 p) { t->SetPosition(p); }, position, duration);
}

Tween TransformTweens::LocalMove(Transform& transform, Vector3 position, float duration) {
    Transform* t = &transform;
    return Tweens::To<Vector3>(
        t, [t] { return t->LocalPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, position, duration);
}

Tween TransformTweens::Scale(Transform& transform, Vector3 scale, float duration) {
    Transform* t = &transform;
    return Tweens::To<Vector3>(
        t, [t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, scale, duration);
}

Tween TransformTweens::Scale(Transform& transform, float scale, float duration) {
    return Scale(transform, Vector3{scale, scale, scale}, duration);
}

Tween TransformTweens::Rotate(Transform& transform, Vector3 eulerDegrees, float duration) {
    return Tweens::Run(std::make_unique<EulerDriver>(transform, eulerDegrees), &transform, duration);
}

// Turns the orientation as a whole about one axis, while the Euler overload moves each angle on
// its own, so the two can take different paths to the same end.
Tween TransformTweens::Rotate(Transform& transform, Quaternion rotation, float duration) {
    Transform* t = &transform;
    return Tweens::To<Quaternion>(
        t, [t] { return t->LocalRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, rotation, duration);
}

Tween TransformTweens::PunchScale(Transform& transform, Vector3 amount, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Tweens::Punch(
        t, [t] { return t->LocalScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, amount, duration, vibrato,
        elasticity);
}

}  // namespace eng
