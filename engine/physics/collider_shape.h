#pragma once
// eng::ColliderShape: a collider's solid as it stands in the world this moment, from our own shape data (the
// collider's dimensions, its centre and its transform's world pose). The collision world builds its bodies from
// it and the bounds and the inside test are answered from it, so no query needs the collision library for them.
//
// Scale: a box takes the full lossy scale; a sphere the largest absolute axis; a capsule scales its length by
// its axis and its radius by the larger of the other two. A shape never has negative dimensions.
#include "engine/core/math.h"
#include "engine/physics/bounds.h"

namespace eng {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};                  // world centre of the solid
    Quaternion rotation = kIdentityRotation;  // world orientation of the solid
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};    // box
    float radius = 0.5f;                      // sphere, capsule
    float halfSegment = 0.0f;                 // capsule: half the distance between the two cap centres
    int axis = 1;                             // capsule: 0 x, 1 y, 2 z, in the solid's own frame

    Bounds WorldBounds() const;
    // True when the point lies strictly inside the solid (a point on its surface is outside).
    bool ContainsPoint(Vector3 point) const;
    // The two cap centres of a capsule in the world (both the centre for a sphere or a box).
    Vector3 SegmentStart() const;
    Vector3 SegmentEnd() const;
};

}  // namespace eng
