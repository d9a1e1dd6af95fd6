#include "engine/scene/transform.h"

#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng::test {
namespace {

using TransformTest = SceneTest;

constexpr float kEpsilon = 1e-4f;

struct Pose {
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};
    Vector3 scale{1, 1, 1};
};

// A chain of objects, outermost first; returns the innermost.
SceneObject* MakeChain(const std::vector<Pose>& poses) {
    SceneObject* object = nullptr;
    for (const Pose& pose : poses) {
        object = SceneObject::Create("Link", object);
        Transform* t = object->GetTransform();
        t->SetLocalPosition(pose.position);
        t->SetLocalEulerAngles(pose.euler);
        t->SetLocalScale(pose.scale);
    }
    return object;
}

TEST_F(TransformTest, WorldPoseComesThroughRotatedAndScaledParents) {
    struct Case {
        const char* name;
        std::vector<Pose> parents;
        Pose local;
        Vector3 worldPosition;
        Vector3 worldEuler;
    };
    // Yaw 90 turns +z into +x and +x into -z; pitch 90 tips +z down to -y.
    const Case cases[] = {
        {"no parent", {}, {{1, 2, 3}, {0, 40, 0}}, {1, 2, 3}, {0, 40, 0}},
        {"translated parent", {{{1, 2, 3}}}, {{1, 0, 0}}, {2, 2, 3}, {0, 0, 0}},
        {"yawed parent", {{{10, 0, 0}, {0, 90, 0}}}, {{0, 0, 1}, {0, 30, 0}}, {11, 0, 0}, {0, 120, 0}},
        {"scaled parent", {{{0, 0, 0}, {0, 0, 0}, {2, 2, 2}}}, {{1, 2, 3}}, {2, 4, 6}, {0, 0, 0}},
        {"yawed, unevenly scaled parent", {{{0, 5, 0}, {0, 90, 0}, {2, 1, 1}}}, {{1, 0, 0}}, {0, 5, -2}, {0, 90, 0}},
        {"pitched parent", {{{0, 0, 0}, {90, 0, 0}}}, {{0, 0, 1}}, {0, -1, 0}, {90, 0, 0}},
        // The parent's turn applies after the child's own: pitch first, then the parent's yaw.
        {"pitched child of a yawed parent", {{{0, 0, 0}, {0, 90, 0}}}, {{0, 0, 1}, {90, 0, 0}}, {1, 0, 0}, {90, 90, 0}},
        {"two levels",
         {{{1, 0, 0}, {0, 90, 0}}, {{0, 0, 2}, {0, 0, 0}, {3, 3, 3}}},
         {{0, 0, 1}, {0, -90, 0}},
         {6, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pose> chain = c.parents;
        chain.push_back(c.local);
        Transform* t = MakeChain(chain)->GetTransform();
        ExpectNear(t->Position(), c.worldPosition);
        ExpectSameRotation(t->Rotation(), EulerToQuaternion(c.worldEuler));
        ExpectNear(t->Forward(), Rotate(EulerToQuaternion(c.worldEuler), {0, 0, 1}));

        // Setting the world pose writes back the local pose that produced it.
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(kIdentityRotation);
        t->SetPosition(c.worldPosition);
        t->SetRotation(EulerToQuaternion(c.worldEuler));
        ExpectNear(t->LocalPosition(), c.local.position);
        ExpectSameRotation(t->LocalRotation(), EulerToQuaternion(c.local.euler));
        if (Transform* parent = t->Parent()) {
            ExpectNear(parent->InverseTransformPoint(t->Position()), c.local.position);
        }
        Destroy(t->GetSceneObject()->Root());
        Tick();
    }
}

TEST_F(TransformTest, TransformPointAndItsInverseRoundTrip) {
    Transform* t = MakeChain({{{3, -1, 2}, {20, 70, 10}, {2, 0.5f, 1.5f}},
                              {{1, 1, -4}, {-35, 200, 45}, {1, 3, 1}},
                              {{0, 2, 0}, {0, 0, 0}, {0.25f, 0.25f, 0.25f}}})
                       ->GetTransform();
    ExpectNear(t->TransformPoint({0, 0, 0}), t->Position());
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -2, 3.5f}, Vector3{-100, 50, 7}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p, 1e-3f);
        ExpectNear(t->TransformPoint(t->InverseTransformPoint(p)), p, 1e-3f);
        ExpectNear(t->InverseTransformDirection(t->TransformDirection(p)), p, 1e-3f);
    }
    // Directions turn but do not scale.
    EXPECT_NEAR(glm::length(t->TransformDirection({0, 0, 1})), 1.0f, kEpsilon);
    ExpectNear(t->TransformDirection({0, 0, 1}), t->Forward());

    const glm::mat4 product = t->LocalToWorldMatrix() * t->WorldToLocalMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(product[column][row], column == row ? 1.0f : 0.0f, 1e-4f);
    }
}

TEST_F(TransformTest, EulerAnglesReadBackWithinZeroTo360) {
    struct Case {
        Vector3 set;
        Vector3 expected;
    };
    const Case cases[] = {
        {{-30, -45, -10}, {330, 315, 350}},
        {{370, 725, -350}, {10, 5, 10}},
        {{45, 180, 90}, {45, 180, 90}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
        // Past the pole the same rotation reads back with the pitch folded under 90.
        {{100, 0, 0}, {80, 180, 180}},
        {{-100, 0, 0}, {280, 180, 180}},
    };
    SceneObject* parent = Make("Parent");
    parent->GetTransform()->SetLocalEulerAngles({0, 350, 0});
    Transform* t = Make("Child", parent)->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
        t->SetLocalEulerAngles(c.set);
        const Vector3 local = t->LocalEulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(local[axis], 0.0f);
            EXPECT_LT(local[axis], 360.0f);
            EXPECT_NEAR(DeltaAngle(local[axis], c.expected[axis]), 0.0f, 2e-3f) << "axis " << axis;
        }
        ExpectSameRotation(EulerToQuaternion(local), EulerToQuaternion(c.set));
    }

    // A world yaw of 350 + 20 reads as 10, not 370.
    t->SetLocalEulerAngles({0, 20, 0});
    const Vector3 world = t->EulerAngles();
    EXPECT_NEAR(world.y, 10.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(world.x, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(world.z, 0.0f), 0.0f, 1e-3f);
    t->SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(t->LocalEulerAngles().y, 100.0f, 1e-3f);
}

}  // namespace
}  // namespace eng::test
