#include "engine/physics/character_controller.h"

#include "engine/core/time.h"
#include "engine/scene/transform.h"

#include <algorithm>

namespace eng {

void CharacterController::SetHeight(float height) {
    m_height = std::max(height, 0.0f);
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    m_radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void CharacterController::SetStepOffset(float stepOffset) {
    m_stepOffset = std::max(stepOffset, 0.0f);
}

void CharacterController::SetSlopeLimit(float degrees) {
    m_slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}

void CharacterController::SetSkinWidth(float skinWidth) {
    m_skinWidth = std::max(skinWidth, 0.0f);
}

ColliderShape CharacterController::WorldShape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = (GetTransform() ? GetTransform()->Position() : Vector3{0, 0, 0}) + Center();
    shape.radius = m_radius;
    shape.halfSegment = std::max(m_height * 0.5f - m_radius, 0.0f);
    shape.axis = 1;
    return shape;
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    Transform* t = GetTransform();
    if (!t) return kCollisionNone;
    t->SetPosition(t->Position() + motion);
    m_flags = kCollisionNone;
    const float dt = Time::DeltaTime();
    m_velocity = dt > 0.0f ? motion / dt : Vector3{0, 0, 0};
    return m_flags;
}

void CharacterController::OnDisable() {
    Collider::OnDisable();
    m_triggersInside.clear();
}

}  // namespace eng
