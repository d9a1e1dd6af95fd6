/*
 * Builds axis-aligned boxes whose stored corners, centre and extents agree, and tests them with
 * inclusive comparisons.
 */
#include "engine/physics/bounds.h"

namespace eng {

Bounds Bounds::FromCenterExtents(Vector3 center, Vector3 extents) {
    extents = glm::abs(extents);
    return Bounds{center, extents * 2.0f, extents, center - extents, center + extents};
}

Bounds Bounds::FromMinMax(Vector3 a, Vector3 b) {
    // Corners may come in any order: x values 4 and 0 give lo 0, hi 4, centre 2 and extent 2.
    const Vector3 lo = glm::min(a, b);
    const Vector3 hi = glm::max(a, b);
    return FromCenterExtents((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

bool Bounds::Contains(Vector3 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    // Boxes that only share a face intersect.
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
}

}  // namespace eng
