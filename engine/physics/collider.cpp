/*
 * Keeps colliders joined to the running collision world while enabled and turns their local
 * dimensions into world-space shapes. Setters store a changed value, then notify the world through
 * ShapeChanged, which does nothing for a collider outside it. Each WorldShape starts from
 * PlacedShape's pose and applies the transform's scale to its own dimensions, computed afresh on
 * every call.
 */
#include "engine/physics/collider.h"

#include "engine/core/subsystems.h"
#include "engine/physics/collision_world.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The derived part is already gone here, so removal must not call WorldShape, which is pure
// virtual at this level.
Collider::~Collider() {
    Leave();
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (m_isTrigger == isTrigger) return;
    m_isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(Vector3 center) {
    if (m_center == center) return;
    m_center = center;
    ShapeChanged();
}

void Collider::OnEnable() {
    if (auto* world = Subsystems::Find<CollisionWorld>()) world->Add(*this);
}

void Collider::OnDisable() {
    Leave();
}

void Collider::OnDestroy() {
    Leave();
}

void Collider::ShapeChanged() {
    if (m_world) m_world->ShapeChanged(*this);
}

// Disable, destroy and the destructor may all come here; once the world has cleared m_world, later
// calls do nothing.
void Collider::Leave() {
    if (m_world) m_world->Remove(*this);
}

ColliderShape Collider::PlacedShape(ColliderShape::Kind kind) const {
    ColliderShape shape;
    shape.kind = kind;
    if (const Transform* t = GetTransform()) {
        shape.center = t->TransformPoint(m_center);
        shape.rotation = t->Rotation();
    } else {
        shape.center = m_center;
    }
    return shape;
}

namespace {

// Magnitudes keep a mirrored object's extents positive and let the largest axis win whatever its
// sign.
Vector3 ScaleOf(const Collider& c) {
    const Transform* t = c.GetTransform();
    return t ? glm::abs(t->LossyScale()) : Vector3{1, 1, 1};
}

}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    size = glm::abs(size);
    if (m_size == size) return;
    m_size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    ColliderShape shape = PlacedShape(ColliderShape::Kind::Box);
    shape.halfExtents = m_size * ScaleOf(*this) * 0.5f;
    return shape;
}

void SphereCollider::SetRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    ColliderShape shape = PlacedShape(ColliderShape::Kind::Sphere);
    const Vector3 s = ScaleOf(*this);
    shape.radius = m_radius * std::max({s.x, s.y, s.z});
    return shape;
}

void CapsuleCollider::SetRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (m_radius == radius) return;
    m_radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height = std::max(height, 0.0f);
    if (m_height == height) return;
    m_height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // The direction indexes the scale vector in WorldShape, so it must stay within 0 to 2.
    if (direction < 0 || direction > 2 || direction == m_direction) return;
    m_direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::WorldShape() const {
    ColliderShape shape = PlacedShape(ColliderShape::Kind::Capsule);
    const Vector3 s = ScaleOf(*this);
    const float along = s[m_direction];
    const float across = std::max(s[(m_direction + 1) % 3], s[(m_direction + 2) % 3]);
    shape.axis = m_direction;
    shape.radius = m_radius * across;
    // The caps come off the scaled half height: height 2, radius 0.5, axis 1 and scale (1, 2, 3)
    // give radius 1.5 and half segment 2 - 1.5 = 0.5.
    shape.halfSegment = std::max(m_height * along * 0.5f - shape.radius, 0.0f);
    return shape;
}

}  // namespace eng
