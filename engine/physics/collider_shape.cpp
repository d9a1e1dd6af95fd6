/*
 * Answers where a solid lies in the world, as an axis-aligned box or as an inside test, from its
 * world-space fields alone. Both treat a capsule as the segment between its two cap centres
 * thickened by the radius, which SegmentStart and SegmentEnd supply. Nothing is cached, so an
 * answer follows the fields as they stand at the call.
 */
#include "engine/physics/collider_shape.h"

#include <cmath>

namespace eng {
namespace {

Vector3 AxisVector(int axis) {
    Vector3 v{0, 0, 0};
    v[axis] = 1.0f;
    return v;
}

}  // namespace

Vector3 ColliderShape::SegmentStart() const {
    if (kind != Kind::Capsule) return center;
    return center - Rotate(rotation, AxisVector(axis)) * halfSegment;
}

Vector3 ColliderShape::SegmentEnd() const {
    if (kind != Kind::Capsule) return center;
    return center + Rotate(rotation, AxisVector(axis)) * halfSegment;
}

Bounds ColliderShape::WorldBounds() const {
    switch (kind) {
        case Kind::Box: {
            // The extent of a turned box along each world axis: |R| times the half extents.
            const glm::mat3 r = glm::mat3_cast(rotation);
            Vector3 e{0, 0, 0};
            for (int row = 0; row < 3; ++row) {
                // glm indexes the column first, hence r[col][row]. A cube with half extents of 1
                // turned 45 degrees about z gets 0.707 + 0.707 = 1.414 along x.
                for (int col = 0; col < 3; ++col) e[row] += std::abs(r[col][row]) * halfExtents[col];
            }
            return Bounds::FromCenterExtents(center, e);
        }
        case Kind::Sphere:
            return Bounds::FromCenterExtents(center, Vector3{radius, radius, radius});
        case Kind::Capsule: {
            const Vector3 a = SegmentStart();
            const Vector3 b = SegmentEnd();
            const Vector3 r{radius, radius, radius};
            return Bounds::FromMinMax(glm::min(a, b) - r, glm::max(a, b) + r);
        }
    }
    return Bounds::FromCenterExtents(center, {0, 0, 0});
}

bool ColliderShape::ContainsPoint(Vector3 point) const {
    switch (kind) {
        case Kind::Box: {
            // Undoing the rotation puts the point in the box's own frame, where each axis is
            // tested alone.
            const Vector3 local = Rotate(glm::conjugate(rotation), point - center);
            return std::abs(local.x) < halfExtents.x && std::abs(local.y) < halfExtents.y &&
                   std::abs(local.z) < halfExtents.z;
        }
        case Kind::Sphere:
            return SqrMagnitude(point - center) < radius * radius;
        case Kind::Capsule: {
            const Vector3 a = SegmentStart();
            const Vector3 ab = SegmentEnd() - a;
            const float len2 = SqrMagnitude(ab);
            // The clamp keeps the nearest point between the cap centres; with a zero-length
            // segment t stays 0 and the test becomes a sphere's.
            const float t = len2 > 0.0f ? glm::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            return SqrMagnitude(point - (a + ab * t)) < radius * radius;
        }
    }
    return false;
}

}  // namespace eng
