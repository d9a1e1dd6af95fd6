#pragma once
// eng::Bounds: an axis-aligned box in world space, as colliders report their extent. All five fields are kept
// consistent by the two makers; a Bounds written field by field is the caller's to keep consistent.
#include "engine/core/math.h"

namespace eng {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 size{0, 0, 0};     // 2 * extents
    Vector3 extents{0, 0, 0};  // half the size
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    static Bounds FromCenterExtents(Vector3 center, Vector3 extents);
    // `min` and `max` may come in any order per axis.
    static Bounds FromMinMax(Vector3 a, Vector3 b);

    // Closed box: a point on a face is inside.
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
};

}  // namespace eng
