#include "engine/physics/character_controller.h"
#include "engine/core/subsystems.h"
#include "engine/physics/collision_world.h"
#include "tests/engine/physics/allocation_counter.h"
#include "tests/engine/physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using Names = std::vector<std::string>;

class CharacterControllerTest : public PhysicsTest {
protected:
    // A runner standing still on the floor at the origin, grounded by one settling move.
    CharacterController* Standing(Vector3 at = {0, 0, 0}) {
        Floor();
        CharacterController* cc = Runner({at.x, StandingY(CharacterController()) + at.y, at.z});
        cc->Move({0, -0.1f, 0});
        m_hits->entries.clear();
        return cc;
    }
    Vector3 At(const CharacterController& cc) const { return cc.GetTransform()->Position(); }
};

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndRestsTheSkinAboveIt) {
    Floor(1.0f);
    CharacterController* cc = Runner({0, 6, 0});
    int flags = 0;
    for (int i = 0; i < 40 && !(flags & kCollisionBelow); ++i) flags = cc->Move({0, -0.25f, 0});
    EXPECT_EQ(flags, kCollisionBelow);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(At(*cc).y, StandingY(*cc, 1.0f), 1e-3f);

    // Resting: every further move keeps the height and reports the floor again, with an upward normal.
    m_hits->entries.clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cc->Move({0, -0.1f, 0}), kCollisionBelow);
    EXPECT_NEAR(At(*cc).y, StandingY(*cc, 1.0f), 1e-3f);
    ASSERT_EQ(m_hits->Names(), (Names{"hit Floor", "hit Floor", "hit Floor"}));
    ExpectNear(m_hits->entries[0].normal, {0, 1, 0}, 1e-3f);
    ExpectNear(m_hits->entries[0].moveDirection, {0, -1, 0}, 1e-4f);
    EXPECT_NEAR(m_hits->entries[0].point.y, 1.0f, 1e-3f);

    // A move with no downward part touches nothing and is not grounded.
    EXPECT_EQ(cc->Move({0.1f, 0, 0}), kCollisionNone);
    EXPECT_FALSE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, WallsStopTheCapsuleAndTurnTheMoveAlongThem) {
    struct Case {
        const char* name;
        Vector3 motion;
        float expectX;  // where the body ends across the wall
        float expectZ;
    };
    // A wall along x whose near face is at z = 2; the runner at z = 0 ends at 2 - radius - skin = 1.42.
    const Case cases[] = {
        {"straight in", {0, -0.1f, 5}, 0.0f, 1.42f},
        {"at 45 degrees keeps the part along the wall", {3, -0.1f, 3}, 3.0f, 1.42f},
        {"along the wall is not blocked", {3, -0.1f, 0}, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterController* cc = Standing();
        BoxCollider* wall = Box("Wall", {0, 2, 2.5f}, {40, 4, 1});
        const int flags = cc->Move(c.motion);
        EXPECT_NEAR(At(*cc).x, c.expectX, 2e-3f);
        EXPECT_NEAR(At(*cc).z, c.expectZ, 2e-3f);
        EXPECT_NEAR(At(*cc).y, StandingY(*cc), 2e-3f);
        if (c.expectZ < 1.0f) {
            EXPECT_EQ(flags, kCollisionBelow);
            EXPECT_EQ(m_hits->Names(), (Names{"hit Floor"}));
        } else {
            EXPECT_EQ(flags, kCollisionSides | kCollisionBelow);
            ASSERT_EQ(m_hits->Names(), (Names{"hit Wall", "hit Floor"}));
            ExpectNear(m_hits->entries[0].normal, {0, 0, -1}, 1e-3f);
        }
        (void)wall;
        ClearScene();
    }
}

TEST_F(CharacterControllerTest, AirborneSideHitsGiveSidesAloneAndTheWallIsReportedOnce) {
    Floor();
    Box("Wall", {0, 5, 2.5f}, {40, 10, 1});
    CharacterController* cc = Runner({0, 5, 0});
    // Two slides against the same wall in one move still make one report.
    EXPECT_EQ(cc->Move({0.5f, 0.2f, 4}), kCollisionSides);
    EXPECT_EQ(m_hits->Names(), (Names{"hit Wall"}));
    EXPECT_EQ(m_hits->entries[0].flags, kCollisionSides);
}

TEST_F(CharacterControllerTest, ACornerStopsTheCapsuleAgainstBothWalls) {
    CharacterController* cc = Standing();
    Box("WallZ", {0, 2, 2.5f}, {40, 4, 1});
    Box("WallX", {2.5f, 2, 0}, {1, 4, 40});
    for (int i = 0; i < 20; ++i) cc->Move({0.4f, -0.2f, 0.3f});
    EXPECT_NEAR(At(*cc).x, 1.42f, 2e-3f);
    EXPECT_NEAR(At(*cc).z, 1.42f, 2e-3f);
    EXPECT_NEAR(At(*cc).y, StandingY(*cc), 2e-3f);
    m_hits->entries.clear();
    EXPECT_EQ(cc->Move({0.4f, -0.2f, 0.3f}), kCollisionSides | kCollisionBelow);
    EXPECT_EQ(m_hits->Names().size(), 3u);
    EXPECT_EQ(m_hits->Names().back(), "hit Floor");

    // An acute corner (walls at 60 degrees) does not squeeze the capsule through either wall.
    BoxCollider* slanted = Box("Slanted", {0, 2, 0}, {1, 4, 40});
    slanted->GetTransform()->SetEulerAngles({0, 30, 0});
    slanted->GetTransform()->SetPosition({-3, 2, 0});
    for (int i = 0; i < 30; ++i) cc->Move({-0.5f, -0.2f, 0.5f});
    EXPECT_LE(At(*cc).z, 1.42f + 2e-3f);
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, WalkableSlopesAreClimbedAndSteepOnesAreWalls) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20, true}, Case{40, true}, Case{55, false}, Case{70, false}}) {
        SCOPED_TRACE(c.degrees);
        Floor(0.0f);
        BoxCollider* ramp = Ramp(c.degrees);
        CharacterController* cc = Runner({0, StandingY(CharacterController()), -3});
        cc->Move({0, -0.1f, 0});
        // Sliding up a slope keeps only the part of the walk along it, so steeper slopes are climbed slower.
        Walk(*cc, {0, -10, 5}, 150);
        const float z = At(*cc).z;
        if (c.climbs) {
            EXPECT_GT(z, 3.0f);
            EXPECT_TRUE(cc->IsGrounded());
            // On the slope: the bottom of the capsule sits on the ramp's surface at that point.
            EXPECT_GT(At(*cc).y, StandingY(*cc) + (z - 1.0f) * std::tan(glm::radians(c.degrees)) * 0.8f);
            EXPECT_EQ(cc->GetCollisionFlags() & kCollisionSides, 0);
        } else {
            EXPECT_LT(z, 0.0f);
            EXPECT_NEAR(At(*cc).y, StandingY(*cc), 0.05f);
            EXPECT_EQ(cc->GetCollisionFlags(), kCollisionSides | kCollisionBelow);
        }
        (void)ramp;
        ClearScene();
    }
}

TEST_F(CharacterControllerTest, ASteepSlopeIsSlidDownAndNotStoodOn) {
    Ramp(60);
    Floor(-6.0f);
    // Dropped onto the slope: it never counts as ground, the body slides down it, away from the rise.
    CharacterController* cc = Runner({0, 5.5f, 2});
    const float startZ = At(*cc).z;
    bool everGrounded = false;
    for (int i = 0; i < 20; ++i) everGrounded |= (cc->Move({0, -0.3f, 0}) & kCollisionBelow) != 0;
    EXPECT_FALSE(everGrounded);
    EXPECT_LT(At(*cc).z, startZ - 0.5f);
    const Names names = m_hits->Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "hit Ramp"), names.end());
}

TEST_F(CharacterControllerTest, StepsUpToTheStepOffsetAreClimbedHigherOnesBlock) {
    struct Case {
        float height;
        bool climbs;
    };
    for (const Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{0.8f, false}}) {
        SCOPED_TRACE(c.height);
        CharacterController* cc = Standing();
        BoxCollider* step = Box("Step", {0, c.height * 0.5f, 12}, {40, c.height, 20});
        Walk(*cc, {0, -10, 5}, 60);
        if (c.climbs) {
            // On the step, at most the skin above its top.
            EXPECT_GT(At(*cc).z, 2.5f);
            EXPECT_LE(At(*cc).y, StandingY(*cc, c.height) + 1e-3f);
            EXPECT_GE(At(*cc).y, StandingY(*cc, c.height) - cc->SkinWidth());
        } else {
            // Stopped at the face, or over its rim by the rounded bottom, never on it.
            EXPECT_GE(At(*cc).z, 2.0f - 0.58f - 2e-3f);
            EXPECT_LE(At(*cc).z, 1.5f + 1e-3f);
            EXPECT_NEAR(At(*cc).y, StandingY(*cc), 2e-3f);
            EXPECT_EQ(cc->GetCollisionFlags(), kCollisionSides | kCollisionBelow);
        }
        (void)step;
        ClearScene();
    }
}

TEST_F(CharacterControllerTest, NoStepIsTakenWhileAirborneOrRising) {
    Floor();
    Box("Step", {0, 0.1f, 3}, {40, 0.2f, 2});
    // Not yet grounded (no move has landed): the low step is a wall.
    CharacterController* cc = Runner({0, StandingY(CharacterController()), 1.3f});
    EXPECT_EQ(cc->Move({0, -0.01f, 0.5f}), kCollisionSides | kCollisionBelow);
    EXPECT_LT(At(*cc).z, 1.5f);
    // Rising (a jump's first frames) against the step's face: blocked, no climb.
    EXPECT_EQ(cc->Move({0, 0.01f, 0.5f}) & kCollisionSides, kCollisionSides);
    EXPECT_LT(At(*cc).z, 1.5f);
    // Grounded and walking: climbed.
    cc->Move({0, -0.1f, 0});
    for (int i = 0; i < 10; ++i) cc->Move({0, -0.1f, 0.2f});
    EXPECT_NEAR(At(*cc).y, StandingY(*cc, 0.2f), cc->SkinWidth());
}

TEST_F(CharacterControllerTest, ACeilingStopsTheRiseWithAbove) {
    CharacterController* cc = Standing();
    Box("Ceiling", {0, 4.5f, 0}, {40, 1, 40});
    int flags = 0;
    for (int i = 0; i < 10 && !(flags & kCollisionAbove); ++i) flags = cc->Move({0, 0.5f, 0});
    EXPECT_EQ(flags, kCollisionAbove);
    EXPECT_NEAR(At(*cc).y + 1.0f, 4.0f - cc->SkinWidth(), 2e-3f);
    EXPECT_EQ(m_hits->Names().back(), "hit Ceiling");
    ExpectNear(m_hits->entries.back().normal, {0, -1, 0}, 1e-3f);

    // A ceiling lower than the step offset above the head does not stop a walk under it.
    Box("Low", {0, 2.08f + 0.15f + 0.5f, 5}, {40, 1, 2});
    CharacterController* walker = Runner({3, StandingY(CharacterController()), 2}, "Walker");
    walker->Move({0, -0.1f, 0});
    EXPECT_EQ(walker->Move({0, -0.1f, 3}), kCollisionBelow);
    EXPECT_NEAR(At(*walker).z, 5.0f, 2e-3f);
}

TEST_F(CharacterControllerTest, WalkingOffALedgeLeavesTheGroundAndLandsBelow) {
    Floor(-3.0f, "Lower");
    Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});  // top at 0, its brink at z = 2
    CharacterController* cc = Runner({0, StandingY(CharacterController()), 0});
    cc->Move({0, -0.1f, 0});
    // Standing with the axis just past the brink, the rounded bottom still rests on the edge.
    cc->GetTransform()->SetPosition({0, StandingY(*cc), 2.1f});
    EXPECT_EQ(cc->Move({0, -0.1f, 0}), kCollisionBelow);
    EXPECT_NEAR(At(*cc).y, StandingY(*cc), 0.02f);
    bool leftTheGround = false;
    for (int i = 0; i < 90; ++i) {
        leftTheGround |= !(cc->Move(Vector3{0, -10, 3} / 60.0f) & kCollisionBelow);
    }
    EXPECT_TRUE(leftTheGround);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NEAR(At(*cc).y, StandingY(*cc, -3.0f), 2e-3f);
    EXPECT_EQ(m_hits->Names().back(), "hit Lower");
}

TEST_F(CharacterControllerTest, NoSpeedTunnelsThroughThinColliders) {
    Box("Thin floor", {0, -0.01f, 0}, {40, 0.02f, 40});
    Box("Thin wall", {0, 5, 10}, {40, 10, 0.02f});
    CharacterController* cc = Runner({0, 500, 0});
    EXPECT_EQ(cc->Move({0, -2000, 0}), kCollisionBelow);
    EXPECT_NEAR(At(*cc).y, StandingY(*cc), 2e-3f);
    EXPECT_EQ(cc->Move({0, -1, 1000}), kCollisionSides | kCollisionBelow);
    EXPECT_NEAR(At(*cc).z, 10.0f - 0.01f - 0.58f, 2e-3f);
}

TEST_F(CharacterControllerTest, APlatformMovingIntoTheCapsulePushesItOutAndIsReported) {
    CharacterController* cc = Standing();
    // From the side: the platform's face moves 0.3 into the capsule between two moves.
    BoxCollider* pusher = Box("Pusher", {0, 1, 1.3f}, {4, 2, 1});
    pusher->GetTransform()->SetPosition({0, 1, 0.7f});
    cc->Move({0, -0.1f, 0});
    EXPECT_LE(At(*cc).z, 0.2f - 0.5f + 1e-3f);
    EXPECT_EQ(m_hits->Names(), (Names{"hit Pusher", "hit Floor"}));
    ExpectNear(m_hits->entries[0].normal, {0, 0, -1}, 1e-2f);

    // From below: a lift rising into the capsule carries it up and stays its ground.
    Tick();
    CharacterController* rider = Runner({6, StandingY(CharacterController()), 0}, "Rider");
    BoxCollider* lift = Box("Lift", {6, -0.5f, 0}, {2, 1, 2});
    rider->Move({0, -0.1f, 0});
    m_hits->entries.clear();
    lift->GetTransform()->SetPosition({6, -0.2f, 0});
    EXPECT_EQ(rider->Move({0, -0.1f, 0}), kCollisionBelow);
    EXPECT_NEAR(At(*rider).y, StandingY(*rider, 0.3f), 0.02f);
    EXPECT_EQ(m_hits->Names(), (Names{"hit Lift"}));

    // Over the seam of two lifts rising together: both push the same way, and the capsule is lifted once.
    Tick();
    CharacterController* seated = Runner({-6, StandingY(CharacterController()), 0}, "Seated");
    BoxCollider* left = Box("Left", {-7, -0.5f, 0}, {2, 1, 2});
    BoxCollider* right = Box("Right", {-5, -0.5f, 0}, {2, 1, 2});
    seated->Move({0, -0.1f, 0});
    m_hits->entries.clear();
    left->GetTransform()->SetPosition({-7, -0.2f, 0});
    right->GetTransform()->SetPosition({-5, -0.2f, 0});
    EXPECT_EQ(seated->Move({0, -0.1f, 0}), kCollisionBelow);
    EXPECT_NEAR(At(*seated).y, StandingY(*seated, 0.3f), 0.02f);
    EXPECT_EQ(m_hits->Names().size(), 2u);
}

TEST_F(CharacterControllerTest, PositionAndFlagsAreWrittenBeforeTheReportsAndTheGroundComesLast) {
    CharacterController* cc = Standing();
    Box("Wall", {0, 2, 2.5f}, {40, 4, 1});
    Box("Pillar", {1.8f, 2, 1.25f}, {1, 4, 1.5f});
    cc->Move({1, -0.1f, 3});
    const Names names = m_hits->Names();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.back(), "hit Floor");
    for (const HitLog::Entry& e : m_hits->entries) {
        EXPECT_EQ(e.flags, kCollisionSides | kCollisionBelow) << e.what;
        ExpectNear(e.position, At(*cc));
    }
}

TEST_F(CharacterControllerTest, AReportMayTeleportTheBodyOrSwitchItOffAndTheLaterReportsStillGoOut) {
    CharacterController* cc = Standing();
    Box("Wall", {0, 2, 2.5f}, {40, 4, 1});
    auto* second = cc->GetSceneObject()->AddComponent<HitLog>();
    Tick();
    // The first component teleports the body and throws at the wall; the second still hears both reports.
    m_hits->onHit = [&](const ControllerColliderHit& hit) {
        if (hit.GameObject()->Name() != "Wall") return;
        cc->GetTransform()->SetPosition({10, 10, 10});
        throw std::runtime_error("a faulty listener");
    };
    cc->Move({0, -0.1f, 3});
    EXPECT_EQ(m_hits->Names(), (Names{"hit Wall", "hit Floor"}));
    EXPECT_EQ(second->Names(), (Names{"hit Wall", "hit Floor"}));
    ExpectNear(At(*cc), {10, 10, 10});
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1);

    // A report that moves again (a state switch placing the body) runs the inner move's reports in between.
    m_hits->entries.clear();
    second->entries.clear();
    cc->GetTransform()->SetPosition({0, StandingY(*cc), 0});
    bool moved = false;
    m_hits->onHit = [&](const ControllerColliderHit& hit) {
        if (hit.GameObject()->Name() != "Wall" || moved) return;
        moved = true;
        cc->Move({0, -0.1f, 0});
    };
    cc->Move({0, -0.1f, 3});
    EXPECT_EQ(m_hits->Names(), (Names{"hit Wall", "hit Floor", "hit Floor"}));

    // Disabling the listener stops its reports only.
    m_hits->entries.clear();
    second->entries.clear();
    m_hits->onHit = [&](const ControllerColliderHit&) { m_hits->SetEnabled(false); };
    cc->Move({0, -0.1f, 3});
    EXPECT_EQ(m_hits->Names(), (Names{"hit Wall"}));
    EXPECT_EQ(second->Names(), (Names{"hit Wall", "hit Floor"}));
}

TEST_F(CharacterControllerTest, TwoMovesInOneFrameEachCollideAndReport) {
    CharacterController* cc = Standing();
    BoxCollider* door = Box("Door", {0, 2, 5.5f}, {40, 4, 1});
    // Both moves run in one update; between them the door closes in, and the second move sees it where it is now.
    AddRecorder(Make("Mover"), "mover", [&](Recorder& r) {
        r.onUpdate = [&] {
            cc->Move({0, -0.1f, 2});
            door->GetTransform()->SetPosition({0, 2, 3.5f});
            cc->Move({0, -0.1f, 2});
        };
    });
    Tick();
    EXPECT_NEAR(At(*cc).z, 3.0f - 0.58f, 2e-3f);
    EXPECT_EQ(m_hits->Names(), (Names{"hit Floor", "hit Door", "hit Floor"}));
    // The velocity is the last move's displacement over the frame time.
    EXPECT_NEAR(cc->Velocity().z, 0.42f * 60.0f, 0.2f);
}

TEST_F(CharacterControllerTest, TriggersNeverBlockAndReportEnterOnceAndExitOnLeaving) {
    CharacterController* cc = Standing();
    AsTrigger(Box("Coin", {0, 1, 2}, {1, 1, 1}));
    AsTrigger(Sphere("Far", {10, 1, 40}, 0.5f));
    Walk(*cc, {0, -10, 6}, 60);
    const Names names = m_hits->TakeNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "enter Coin"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "exit Coin"), 1);
    EXPECT_LT(std::find(names.begin(), names.end(), "enter Coin"), std::find(names.begin(), names.end(), "exit Coin"));
    EXPECT_GT(At(*cc).z, 3.0f);
    EXPECT_EQ(std::count(names.begin(), names.end(), "enter Far"), 0);

    // A move that passes through a trigger enters and leaves it in the same move; the floor still comes first.
    cc->Move({0, -0.1f, 30});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor"}));
    AsTrigger(Box("Gate", {0, 1, 40}, {4, 4, 0.1f}));
    cc->Move({0, -0.1f, 20});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor", "enter Gate", "exit Gate"}));
}

TEST_F(CharacterControllerTest, ATriggerWithinTheSkinIsNotReachedUntilTheCapsuleMeetsIt) {
    // The sweeps look a skin beyond the move; what lies only there is not touched.
    CharacterController* cc = Standing();
    AsTrigger(Box("Pad", {0, 0.01f, 0}, {4, 0.02f, 4}));  // on the floor, thinner than the skin
    AsTrigger(Box("Coin", {0, 1, 2.05f}, {1, 1, 1}));     // near face 0.05 beyond the capsule after 1 unit
    for (int i = 0; i < 3; ++i) {
        cc->Move({0, -0.1f, 0});
        EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor"}));
    }
    cc->Move({0, -0.1f, 1});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor"}));
    cc->Move({0, -0.1f, 0.1f});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor", "enter Coin"}));
    cc->Move({0, -0.1f, -0.1f});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor", "exit Coin"}));
}

TEST_F(CharacterControllerTest, StartingInsideATriggerEntersItOnTheFirstMove) {
    CharacterController* cc = Standing();
    SphereCollider* zone = AsTrigger(Sphere("Zone", {0, 1, 0}, 3));
    cc->Move({0, -0.1f, 0});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor", "enter Zone"}));
    cc->Move({0, -0.1f, 0.1f});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor"}));
    // A trigger switched off is left; switched on again, entered again.
    zone->SetEnabled(false);
    cc->Move({0, -0.1f, 0});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor", "exit Zone"}));
    zone->SetEnabled(true);
    cc->Move({0, -0.1f, 0});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor", "enter Zone"}));

    // Destroyed while the capsule is inside them: forgotten without an exit, and the move out meets nothing.
    SphereCollider* gate = AsTrigger(Sphere("Gate", {0, 1, 1}, 0.6f));
    cc->Move({0, -0.1f, 0.5f});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor", "enter Gate"}));
    Destroy(zone->GetSceneObject());
    Destroy(gate->GetSceneObject());
    Tick();
    cc->Move({0, -0.1f, 5});
    EXPECT_EQ(m_hits->TakeNames(), (Names{"hit Floor"}));
}

TEST_F(CharacterControllerTest, DisabledCollidersInactiveObjectsAndIgnoredLayersDoNotExist) {
    struct Case {
        const char* name;
        std::function<void(BoxCollider&, CharacterController&)> hide;
    };
    const Case cases[] = {
        {"disabled collider", [](BoxCollider& w, CharacterController&) { w.SetEnabled(false); }},
        {"inactive object", [](BoxCollider& w, CharacterController&) { w.GetSceneObject()->SetActive(false); }},
        {"inactive parent",
         [](BoxCollider& w, CharacterController&) { w.GetSceneObject()->Parent()->SetActive(false); }},
        {"ignored layer pair",
         [](BoxCollider& w, CharacterController& cc) {
             w.GetSceneObject()->SetLayer(9);
             cc.GetSceneObject()->SetLayer(10);
             Physics::IgnoreLayerCollision(10, 9);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterController* cc = Standing();
        SceneObject* holder = Make("Holder");
        BoxCollider* wall = Box("Wall", {0, 2, 2.5f}, {40, 4, 1}, holder);
        wall->GetTransform()->SetPosition({0, 2, 2.5f});
        c.hide(*wall, *cc);
        cc->Move({0, -0.1f, 5});
        EXPECT_NEAR(At(*cc).z, 5.0f, 1e-3f);
        EXPECT_EQ(m_hits->Names(), (Names{"hit Floor"}));
        Physics::ResetLayerCollisions();
        ClearScene();
    }
}

TEST_F(CharacterControllerTest, ControllersBumpIntoEachOtherUnlessTheirLayersIgnoreEachOther) {
    Floor();
    CharacterController* robot = Runner({0, StandingY(CharacterController()), 3}, "Robot");
    robot->Move({0, -0.1f, 0});
    CharacterController* cc = Runner({0, StandingY(CharacterController()), 0});
    cc->Move({0, -0.1f, 0});
    m_hits->entries.clear();
    EXPECT_EQ(cc->Move({0, -0.1f, 5}), kCollisionSides | kCollisionBelow);
    EXPECT_NEAR(At(*cc).z, 3.0f - 1.0f - cc->SkinWidth(), 2e-3f);
    EXPECT_EQ(m_hits->Names(), (Names{"hit Robot", "hit Floor"}));

    robot->GetSceneObject()->SetLayer(9);
    cc->GetSceneObject()->SetLayer(10);
    Physics::IgnoreLayerCollision(9, 10);
    m_hits->entries.clear();
    EXPECT_EQ(cc->Move({0, -0.1f, 5}), kCollisionBelow);
    EXPECT_EQ(m_hits->Names(), (Names{"hit Floor"}));
}

TEST_F(CharacterControllerTest, AMoveWithANonFinitePartIsRefusedAndTheBodyKeepsItsPlace) {
    CharacterController* cc = Standing();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 moves[] = {{0, -inf, 0}, {inf, -0.1f, 0}, {0, -0.1f, nan}, {nan, nan, nan}};
    for (const Vector3& motion : moves) {
        SCOPED_TRACE(testing::Message() << motion.x << " " << motion.y << " " << motion.z);
        cc->Move(motion);
        ExpectNear(At(*cc), {0, StandingY(*cc), 0}, 1e-3f);
        EXPECT_TRUE(cc->IsGrounded());
        EXPECT_TRUE(m_hits->entries.empty());
    }
    EXPECT_EQ(m_log.Count(LogLevel::Error), 4);
    // The body still moves as before.
    EXPECT_EQ(cc->Move({0, -0.1f, 1}), kCollisionBelow);
    EXPECT_NEAR(At(*cc).z, 1.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, AWarmedUpMoveAllocatesNothing) {
    if (!AllocationCounter::Available()) GTEST_SKIP() << "the sanitizer's allocator is not counted";
    CharacterController* cc = Standing();
    Box("Wall", {0, 2, 2.5f}, {40, 4, 1});
    Box("Step", {3, 0.1f, 0}, {2, 0.2f, 40});
    AsTrigger(Box("Zone", {0, 1, 0}, {1, 1, 1}));
    HitLog* second = cc->GetSceneObject()->AddComponent<HitLog>();
    m_hits->entries.reserve(64);
    second->entries.reserve(64);
    struct Case {
        const char* name;
        Vector3 motion;
    };
    // Resting, walking, against a wall with a slide, into a step it climbs, out of the trigger and back.
    const Case cases[] = {{"rest", {0, -0.1f, 0}},       {"walk", {0, -0.1f, 0.1f}}, {"wall", {0.5f, -0.1f, 3}},
                          {"step", {3, -0.1f, 0}},       {"back", {-3.5f, -0.1f, -3}}};
    const Vector3 start = At(*cc);
    for (int round = 0; round < 2; ++round) {
        cc->GetTransform()->SetPosition(start);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_hits->entries.clear();
            second->entries.clear();
            const long before = AllocationCounter::Count();
            cc->Move(c.motion);
            // The first round warms the controller's buffers.
            if (round == 1) {
                EXPECT_EQ(AllocationCounter::Count() - before, 0);
            }
        }
    }
}

TEST_F(CharacterControllerTest, ADisabledControllerStaysPut) {
    CharacterController* cc = Standing();
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move({0, 0, 3}), kCollisionNone);
    ExpectNear(At(*cc), {0, StandingY(*cc), 0}, 1e-3f);
    EXPECT_TRUE(m_hits->entries.empty());
    cc->SetEnabled(true);
    EXPECT_EQ(cc->Move({0, -0.1f, 3}), kCollisionBelow);
    EXPECT_NEAR(At(*cc).z, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace eng::test
