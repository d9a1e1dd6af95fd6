/*
 * Moves a platform along its waypoints, turns it, and publishes what each frame applied. Start
 * puts the start position into the waypoint list and converts the list to world space, which Move1
 * and Move2 rely on. Update clears both deltas, runs one of the two moves by moveType, then Rota;
 * the moves hand their new position to Publish, which measures it against _lastPos.
 */
#include "gameplay/platform_move.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace {

// Closer than this (squared, units²) the platform has reached its waypoint.
constexpr float kReachedSqrDistance = 1e-10f;
// Below this sine of half the angle a rotation counts as none, and its axis as undefined.
constexpr float kNoTurnSine = 1e-7f;

bool Reached(eng::Vector3 position, eng::Vector3 target) {
    return eng::SqrMagnitude(position - target) < kReachedSqrDistance;
}

}  // namespace

void PlatformMove::Start() {
    // The local position is inserted before ToWorldPoint, so that it is converted together with
    // the authored waypoints.
    targetPos.insert(targetPos.begin(), GetTransform()->LocalPosition());
    _lastPos = GetTransform()->Position();
    ToWorldPoint();
}

void PlatformMove::ToWorldPoint() {
    if (targetPos.size() <= 1) return;
    const eng::Transform* parent = GetTransform()->Parent();
    if (parent == nullptr) return;
    for (eng::Vector3& point : targetPos) point = parent->TransformPoint(point);
}

void PlatformMove::Update() {
    // Cleared first because the moves and Rota can return early; otherwise riders would be given
    // the last step again.
    deltaPostion = eng::Vector3{0, 0, 0};
    deltaRotation = eng::kIdentityRotation;
    if (moveType == 1) {
        Move2();
    } else {
        Move1();
    }
    Rota();
}

eng::Vector3 PlatformMove::StepTowards(eng::Vector3 target) {
    eng::Transform* transform = GetTransform();
    const eng::Vector3 position = eng::MoveTowards(transform->Position(), target, moveSpeed * eng::Time::DeltaTime());
    transform->SetPosition(position);
    return position;
}

void PlatformMove::Publish(eng::Vector3 position) {
    deltaPostion += position - _lastPos;
    _lastPos = position;
}

void PlatformMove::Move1() {
    if (targetPos.size() <= 1) return;
    const int last = static_cast<int>(targetPos.size()) - 1;
    // Waypoints taken away while running leave the index in range.
    _posIndex = std::clamp(_posIndex, 0, last);
    eng::Vector3 position = GetTransform()->Position();
    // The platform starts on waypoint 0, so the first frame already turns to waypoint 1 and begins
    // a pause. With three waypoints the index runs 0, 1, 2, 1, 0; a middle waypoint keeps the
    // direction.
    if (Reached(position, targetPos[_posIndex])) {
        if (_posIndex == 0) {
            _offset = 1;
        } else if (_posIndex == last) {
            _offset = -1;
        }
        _curTime = 0;
        _posIndex += _offset;
    }
    // With stopTime 1 and frames of 0.25 s, four frames wait and the fifth moves.
    if (_curTime < stopTime) {
        _curTime += eng::Time::DeltaTime();
    } else {
        position = StepTowards(targetPos[_posIndex]);
    }
    Publish(position);
}

void PlatformMove::Move2() {
    if (targetPos.size() <= 1) return;
    const eng::Vector3 start = targetPos[0];
    const eng::Vector3 end = targetPos[1];
    // With start x = 0 and end x = 10, _lastPos goes from 10 to 0 along with the platform, so a
    // step to 0.1 publishes 0.1 and not -9.9.
    if (Reached(GetTransform()->Position(), end)) {
        GetTransform()->SetPosition(start);
        // The jump back is not a displacement a rider should follow.
        _lastPos -= end - start;
    }
    Publish(StepTowards(end));
}

void PlatformMove::Rota() {
    if (rotaSpeed == 0) return;
    const float angle = rotaSpeed * eng::Time::DeltaTime();
    deltaRotation = eng::AngleAxis(angle, rotaAxis);
    eng::Transform* transform = GetTransform();
    if (rotaType != 0) {
        transform->Rotate(rotaAxis * angle);
    } else {
        transform->SetRotation(deltaRotation * transform->Rotation());
    }
}

// Example: a quarter turn about z with radius 2 and normal (1, 0, 0) gives (-2, 2, 0), the way
// from (2, 0, 0) to (0, 2, 0).
eng::Vector3 PlatformMove::CalculateSurfaceOffset(eng::Quaternion deltaRotation, float radius,
                                                  eng::Vector3 surfaceNormal) {
    // A near-zero quaternion cannot be normalised, and below, a near-zero imaginary part has no
    // axis to divide out.
    if (glm::length(deltaRotation) < kNoTurnSine) return eng::Vector3{0, 0, 0};
    const eng::Quaternion q = glm::normalize(deltaRotation);
    const eng::Vector3 imaginary{q.x, q.y, q.z};
    const float sinHalf = glm::length(imaginary);
    if (sinHalf < kNoTurnSine) return eng::Vector3{0, 0, 0};
    const eng::Vector3 axis = imaginary / sinHalf;
    const float angle = 2 * std::atan2(sinHalf, q.w);
    const eng::Vector3 c = glm::cross(axis, surfaceNormal);
    return radius * (std::sin(angle) * c + (1 - std::cos(angle)) * glm::cross(axis, c));
}
