/*
 * Builds the course section by section as box colliders under one root and keeps each platform's
 * height in m_tops, which Start and TopAt read instead of querying the scene.
 */
#include "bench/box_course.h"

#include "engine/scene/transform.h"

#include <algorithm>
#include <string>

namespace bench {
namespace {

// Small steps up and down, never below 0: 0, 0.1, 0.2, 0.1, 0, 0.1, ...
float SectionTop(int section) {
    // Phases 0 to 3 give 0, 0.1, 0.2 and 0.1, so the wrap to the next 0 is also a single 0.1 step.
    const int phase = section % 4;
    return 0.1f * static_cast<float>(phase == 3 ? 1 : phase);
}

}  // namespace

BoxCourse::BoxCourse() {
    eng::SceneObject* root = eng::SceneObject::Create("Course");
    m_root = root;
    m_boxes.reserve(kBoxes);
    m_tops.reserve(kSections);
    const auto add = [&](const std::string& name, eng::Vector3 center, eng::Vector3 size) {
        eng::SceneObject* o = eng::SceneObject::Create(name, root);
        o->GetTransform()->SetLocalPosition(center);
        auto* box = o->AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        m_boxes.emplace_back(box);
    };
    for (int i = 0; i < kSections; ++i) {
        const float top = SectionTop(i);
        const float z = (static_cast<float>(i) + 0.5f) * kSectionLength;
        const std::string n = std::to_string(i);
        m_tops.push_back(top);
        add("Platform" + n, {0, top - 0.5f, z}, {4, 1, kSectionLength});
        add("Wall" + n, {-2.25f, top + 0.5f, z}, {0.5f, 1, kSectionLength});
        if (i % 2 == 0) {
            add("Pillar" + n, {1.75f, top + 1.5f, z}, {0.5f, 3, 0.5f});
        } else {
            // The position is the box's centre, so the underside is at top + 3.25.
            add("Beam" + n, {0, top + 3.5f, z}, {4, 0.5f, 0.5f});
        }
    }
}

eng::Vector3 BoxCourse::Start() const {
    return {0, m_tops.front() + 1.0f, 1.0f};
}

float BoxCourse::TopAt(float z) const {
    // z = 13 falls in section 2; the clamp turns z = -20 into section 0 and z = 1300 into section
    // 199.
    const int section = std::clamp(static_cast<int>(z / kSectionLength), 0, kSections - 1);
    return m_tops[static_cast<std::size_t>(section)];
}

}  // namespace bench
