#pragma once
// BoxCourse: a long running course of 600 box colliders built in code, the world the physics benchmarks (and
// the runner benchmarks built on them) move through. Deterministic: the same boxes every time.
//
// Layout along +z: 200 sections, each a 4 x 1 x 6 platform (tops rising and falling by 0.1 from one section to
// the next, so a walk climbs and drops small steps), a low wall on its left edge and, alternately, a pillar on
// its right edge or a crossbeam overhead. A body walking along x = 0 from Start() stays on the platforms, never
// meets a wall or a pillar, and passes under the beams.
//
// Lifetime: the objects live in the active scene of the running runtime, at its root under one "Course" object;
// the Refs read null once that scene goes.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

#include <vector>

namespace bench {

class BoxCourse {
public:
    static constexpr int kSections = 200;
    static constexpr int kBoxes = 3 * kSections;
    static constexpr float kSectionLength = 6.0f;

    // Builds the course in the active scene (one must be running).
    BoxCourse();

    // Where a body of height 2 stands on the first platform (its feet on the top, its centre 1 above).
    eng::Vector3 Start() const;
    // The z past which a walk has left the last platform.
    float End() const { return kSections * kSectionLength; }
    // The top of the platform under z (the first one before it, the last one past it).
    float TopAt(float z) const;

    eng::SceneObject* Root() const { return m_root.Get(); }
    const std::vector<eng::Ref<eng::BoxCollider>>& Boxes() const { return m_boxes; }

private:
    eng::Ref<eng::SceneObject> m_root;
    std::vector<eng::Ref<eng::BoxCollider>> m_boxes;
    std::vector<float> m_tops;
};

}  // namespace bench
