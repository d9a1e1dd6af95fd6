#include "engine/core/subsystems.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/physics.h"
#include "engine/runtime/engine_state.h"
#include "engine/scene/layers.h"
#include "tests/engine/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using Names = std::vector<std::string>;

class PhysicsQueryTest : public PhysicsTest {
protected:
    // The name of the nearest collider along the ray, or "" when nothing is hit.
    std::string RayName(Vector3 origin, Vector3 direction, float maxDistance = 100.0f,
                        int mask = Physics::kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, &hit, maxDistance, mask, triggers)) return "";
        return hit.collider->GetSceneObject()->Name();
    }
    static Names Sorted(const std::vector<Collider*>& colliders) {
        Names names;
        for (const Collider* c : colliders) names.push_back(c->GetSceneObject()->Name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PhysicsQueryTest, ARayReportsTheNearestColliderWithItsPointNormalAndDistance) {
    Box("Near", {0, 0, 5}, {2, 2, 2});
    Box("Far", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 2}, &hit, 100));
    EXPECT_EQ(hit.collider->GetSceneObject()->Name(), "Near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ExpectNear(hit.point, {0, 0.5f, 4}, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);

    // Every kind of shape, turned and scaled: the ray meets its true surface.
    SphereCollider* ball = Sphere("Ball", {10, 0, 0}, 0.5f);
    ball->GetTransform()->SetLocalScale({2, 3, 1});  // the largest axis scales the radius
    SceneObject* pill = Make("Pill");
    pill->GetTransform()->SetPosition({-10, 0, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);  // lying along x
    capsule->SetHeight(4);
    BoxCollider* turned = Box("Turned", {0, 10, 0}, {2, 2, 2});
    turned->GetTransform()->SetEulerAngles({0, 0, 45});
    struct Case {
        Vector3 origin, direction;
        const char* name;
        float distance;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, "Ball", 10.0f - 1.5f},
        {{0, 0, 0}, {-1, 0, 0}, "Pill", 10.0f - 2.0f},
        {{0, 0, 0}, {0, 1, 0}, "Turned", 10.0f - std::sqrt(2.0f)},
        {{-10, 5, 0}, {0, -1, 0}, "Pill", 4.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, &hit, 100));
        EXPECT_EQ(hit.collider->GetSceneObject()->Name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }

    // Too short, pointing away, a zero direction, a negative length: nothing, and the hit is left alone.
    hit.distance = -7;
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, 3.9f));
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, -1}, &hit, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 0}, &hit, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, &hit, -1));
    EXPECT_EQ(hit.distance, -7);
    EXPECT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, nullptr));
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderDoesNotReportIt) {
    Box("Room", {0, 0, 0}, {4, 4, 4});
    Sphere("Ball", {0, 0, 0}, 0.5f);
    Box("Beyond", {0, 0, 10}, {2, 2, 2});
    // From inside both the room and the ball: the ball and the room's far wall are passed, Beyond is met.
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Beyond");
    EXPECT_EQ(RayName({0, 0, 0}, {0, 1, 0}), "");
    // From inside the room but outside the ball, toward it: the ball counts.
    EXPECT_EQ(RayName({0, 0, -1.5f}, {0, 0, 1}), "Ball");

    // A head ray from inside a character's own capsule finds the ladder in front of it.
    CharacterController* cc = Runner({20, 1, 0});
    Box("Ladder", {20, 1.5f, 0.9f}, {1, 3, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cc->GetTransform()->Position() + Vector3{0, 0.6f, 0}, {0, 0, 1}, &hit, 1.0f));
    EXPECT_EQ(hit.collider->GetSceneObject()->Name(), "Ladder");
    EXPECT_NEAR(hit.distance, 0.8f, 1e-3f);
    // From outside, the capsule itself is met.
    EXPECT_EQ(RayName({20, 1, -3}, {0, 0, 1}), "Runner");
}

TEST_F(PhysicsQueryTest, MasksAndTriggersDecideWhatQueriesSee) {
    BoxCollider* near = Box("Near", {0, 0, 3}, {2, 2, 2});
    near->GetSceneObject()->SetLayer(8);
    AsTrigger(Box("Zone", {0, 0, 6}, {2, 2, 2}));
    BoxCollider* hidden = Box("Hidden", {0, 0, 9}, {2, 2, 2});
    hidden->GetSceneObject()->SetLayer(Physics::kIgnoreRaycastLayer);
    Box("Last", {0, 0, 12}, {2, 2, 2});
    struct Case {
        int mask;
        QueryTriggers triggers;
        const char* expect;
    };
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, QueryTriggers::Ignore, "Near"},
        {Physics::kDefaultRaycastLayers & ~(1 << 8), QueryTriggers::Ignore, "Last"},
        {Physics::kDefaultRaycastLayers & ~(1 << 8), QueryTriggers::Collide, "Zone"},
        {Physics::kAllLayers & ~(1 << 8), QueryTriggers::Ignore, "Hidden"},
        {1 << 8, QueryTriggers::Ignore, "Near"},
        {0, QueryTriggers::Collide, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}, 100, c.mask, c.triggers), c.expect);
    }

    // The layer matrix is for controllers; queries go by their mask alone.
    Physics::IgnoreLayerCollision(0, 8);
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Near");

    EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0, 7.5f}, 2.0f)), (Names{"Hidden"}));
    EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0, 7.5f}, 2.0f, Physics::kAllLayers, QueryTriggers::Collide)),
              (Names{"Hidden", "Zone"}));
    EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0, 7.5f}, 2.0f, 1 << 8)), (Names{}));
}

TEST_F(PhysicsQueryTest, ASphereOverlapFindsWhatItMeetsOnce) {
    Floor();
    Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Sphere("Ball", {3, 0.5f, 0}, 0.5f);
    // The game's ground test: a sphere at the feet, a little smaller than the capsule's radius.
    EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 0.3f, 0}, 0.45f)), (Names{"Crate", "Floor"}));
    EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 1.05f, 0}, 0.45f)), (Names{"Crate"}));
    EXPECT_EQ(Sorted(Physics::OverlapSphere({0, 1.6f, 0}, 0.45f)), (Names{}));
    EXPECT_EQ(Sorted(Physics::OverlapSphere({1.5f, 0.5f, 0}, 1.01f)), (Names{"Ball", "Crate", "Floor"}));
    EXPECT_EQ(Sorted(Physics::OverlapSphere({1.5f, 3, 0}, 1.0f)), (Names{}));
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformsParentsAndDimensions) {
    SceneObject* rig = Make("Rig");
    BoxCollider* box = Box("Box", {0, 0, 5}, {1, 1, 1}, rig);
    box->GetTransform()->SetLocalPosition({0, 0, 5});
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Box");

    // Moved itself, moved by its parent, turned by its parent, resized, recentred.
    box->GetTransform()->SetLocalPosition({3, 0, 5});
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(RayName({3, 0, 0}, {0, 0, 1}), "Box");
    rig->GetTransform()->SetPosition({-3, 0, 0});
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Box");
    rig->GetTransform()->SetEulerAngles({0, 90, 0});  // local +z now points along world +x
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    RaycastHit hit;
    // Local (3, 0, 5) under a parent at (-3, 0, 0) turned 90 degrees: world (2, 0, -3).
    ASSERT_TRUE(Physics::Raycast({2, 0, -10}, {0, 0, 1}, &hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    rig->GetTransform()->SetEulerAngles({0, 0, 0});
    box->SetSize({1, 1, 12});  // now from z = -1 to 11
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    box->SetSize({1, 1, 1});
    box->SetCenter({0, 0, -2});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

    // Moved under another parent, keeping its local pose (3, 0, 5), then that parent moves.
    SceneObject* other = Make("Other");
    other->GetTransform()->SetPosition({0, 20, 0});
    box->GetSceneObject()->SetParent(other, false);
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(RayName({3, 20, 0}, {0, 0, 1}), "Box");
    other->GetTransform()->SetPosition({0, 30, 0});
    EXPECT_EQ(RayName({3, 20, 0}, {0, 0, 1}), "");
    EXPECT_EQ(RayName({3, 30, 0}, {0, 0, 1}), "Box");
    // A grandparent's move reaches it too.
    other->SetParent(rig, false);
    rig->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_EQ(RayName({8, 30, 0}, {0, 0, 1}), "Box");
}

TEST_F(PhysicsQueryTest, DisabledCollidersAndInactiveObjectsAreAbsentUntilBack) {
    auto& world = Subsystems::Get<CollisionWorld>();
    SceneObject* holder = Make("Holder");
    BoxCollider* box = Box("Box", {0, 0, 5}, {1, 1, 1}, holder);
    box->GetTransform()->SetPosition({0, 0, 5});
    const int count = world.Count();
    EXPECT_TRUE(box->InWorld());
    box->SetEnabled(false);
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(world.Count(), count - 1);
    box->SetEnabled(true);
    holder->SetActive(false);
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_FALSE(box->InWorld());
    holder->SetActive(true);
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Box");
    // Destroyed: gone from the world at the end of the frame.
    Destroy(holder);
    Tick();
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(world.Count(), count - 1);
}

TEST_F(PhysicsQueryTest, BoundsComeFromTheShapeAndItsTransform) {
    BoxCollider* box = Box("Box", {1, 2, 3}, {2, 4, 6});
    Bounds b = box->Bounds();
    ExpectNear(b.center, {1, 2, 3});
    ExpectNear(b.size, {2, 4, 6});
    ExpectNear(b.extents, {1, 2, 3});
    ExpectNear(b.min, {0, 0, 0});
    ExpectNear(b.max, {2, 4, 6});

    // Turned 90 degrees about y and scaled: x and z swap, the scale multiplies.
    box->GetTransform()->SetEulerAngles({0, 90, 0});
    box->GetTransform()->SetLocalScale({2, 1, 1});
    ExpectNear(box->Bounds().size, {6, 4, 4}, 1e-4f);
    box->SetCenter({0, 1, 0});
    ExpectNear(box->Bounds().center, {1, 3, 3}, 1e-4f);

    SphereCollider* ball = Sphere("Ball", {0, 0, 0}, 0.5f);
    ball->GetTransform()->SetLocalScale({1, 4, 2});
    ExpectNear(ball->Bounds().size, {4, 4, 4}, 1e-4f);

    SceneObject* pill = Make("Pill");
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(3);
    capsule->SetDirection(2);
    ExpectNear(capsule->Bounds().size, {1, 1, 3}, 1e-4f);
    capsule->SetHeight(0.5f);  // shorter than its caps: a sphere
    ExpectNear(capsule->Bounds().size, {1, 1, 1}, 1e-4f);
    capsule->SetDirection(7);  // refused
    EXPECT_EQ(capsule->Direction(), 2);

    SceneObject* body = Make("Body");
    body->GetTransform()->SetPosition({0, 1, 0});
    auto* cc = body->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    ExpectNear(cc->Bounds().min, {-0.5f, 1, -0.5f}, 1e-4f);
    ExpectNear(cc->Bounds().max, {0.5f, 3, 0.5f}, 1e-4f);

    EXPECT_TRUE(Bounds::FromMinMax({1, 1, 1}, {-1, -1, -1}).Contains({0, 1, 0}));
    EXPECT_FALSE(Bounds::FromMinMax({1, 1, 1}, {-1, -1, -1}).Contains({0, 1.01f, 0}));
    EXPECT_TRUE(b.Intersects(Bounds::FromCenterExtents({2.5f, 0, 0}, {0.5f, 0.5f, 0.5f})));
    EXPECT_FALSE(b.Intersects(Bounds::FromCenterExtents({3.5f, 0, 0}, {0.5f, 0.5f, 0.5f})));
}

TEST_F(PhysicsQueryTest, TheLayerMatrixIsSymmetricCheckedAndResetBetweenRuns) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 9));
    Physics::IgnoreLayerCollision(9, 3);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 3));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    Physics::IgnoreLayerCollision(3, 9, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 3));
    Physics::IgnoreLayerCollision(4, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 4));

    Physics::IgnoreLayerCollision(-1, 3);
    Physics::IgnoreLayerCollision(3, Layers::kCount);
    EXPECT_EQ(m_log.Count(LogLevel::Error), 2);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, Layers::kCount));
}

// Separate from the fixture: ResetEngineState runs only while no runtime exists.
TEST(PhysicsLayerMatrix, EngineStateResetClearsIt) {
    Physics::IgnoreLayerCollision(5, 6);
    ResetEngineState();
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(5, 6));
}

TEST_F(PhysicsQueryTest, AWorldThatGoesFirstLetsItsCollidersGo) {
    BoxCollider* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    {
        CollisionWorld spare;
        spare.Add(*box);  // moves over from the runtime's world
        EXPECT_EQ(spare.Count(), 1);
        EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "");
    }
    EXPECT_FALSE(box->InWorld());
    box->SetEnabled(false);  // leaving a world that is gone must not touch it
    box->SetEnabled(true);
    EXPECT_EQ(RayName({0, 0, 0}, {0, 0, 1}), "Box");
}

}  // namespace
}  // namespace eng::test
