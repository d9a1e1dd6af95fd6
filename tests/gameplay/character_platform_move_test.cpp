// The platform rider on the player at 60 frames per second: a grounded runner rides a sliding, lifting or
// turning platform and stays where it stood on it, whichever of the two the scene made first; a platform turning
// the other way carries only its displacement and yaw; an airborne runner, one on an ordinary collider and one
// whose runner component is gone are not moved.
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/character_collider.h"
#include "gameplay/character_platform_move.h"
#include "gameplay/platform_move.h"
#include "gameplay/player.h"
#include "tests/gameplay/course_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr eng::Vector3 kDeckTop{0, 0, 20};     // where the moving platform's top starts
constexpr eng::Vector3 kDeckSize{6, 1, 6};
constexpr eng::Vector3 kStandOffset{1.5f, 0, 1};  // where on the deck the runner stands, from its centre

struct RideCase {
    std::string name;
    eng::Vector3 travel;     // the one waypoint, from the start (a platform without a parent: world units)
    float rotaSpeed;         // about +y
    bool colliderOnChild;    // the PlatformMove on the collider's parent rather than on its own object
};

// Counts the controller's contact reports on the runner's object.
class ContactProbe : public eng::Component {
public:
    int hits = 0;
    void OnControllerColliderHit(const eng::ControllerColliderHit&) override { ++hits; }
};

class PlatformRiding : public CourseFixture {
protected:
    // The start checkpoint at the origin, the player and the level controller, with the moving platform made
    // before or after the player; the run started.
    void Build(const RideCase& ride, bool platformFirst) {
        m_course.AddCheckpoint({0, 0, 0});
        if (platformFirst) m_deck = MakeDeck(ride);
        m_rig = m_course.AddPlayer();
        if (!platformFirst) m_deck = MakeDeck(ride);
        m_level = m_course.AddLevelController(m_rig.player);
        StartRun(*m_level);
        Tick(2);
    }

    // Drops the runner onto `top` + kStandOffset from half a unit up (so it lands at the controller's skin
    // distance, as from any fall) and lets it settle; it stands grounded on what it landed on.
    void StandAt(eng::Vector3 top) {
        Body()->SetPosition(top + kStandOffset + eng::Vector3{0, 0.5f, 0});
        Tick(20);
        ASSERT_TRUE(m_rig.player->isGround);
        ASSERT_NE(m_rig.player->characterCollider->colliderInfo.Get(), nullptr);
    }

    // Where the runner stands in the moving platform's own frame (unscaled).
    eng::Vector3 OnDeck() const {
        const eng::Transform* mover = m_deck->GetTransform();
        return glm::inverse(mover->Rotation()) * (Body()->Position() - mover->Position());
    }

    eng::Transform* Body() const { return m_rig.object->GetTransform(); }

    PlatformMove* m_deck = nullptr;
    course::PlayerRig m_rig;
    GameData* m_level = nullptr;

private:
    PlatformMove* MakeDeck(const RideCase& ride) {
        PlatformMove* mover = nullptr;
        if (ride.colliderOnChild) {
            eng::SceneObject* object = eng::SceneObject::Create("Mover");
            object->GetTransform()->SetPosition(kDeckTop - eng::Vector3{0, kDeckSize.y / 2, 0});
            mover = object->AddComponent<PlatformMove>();
            m_course.Platform("Deck", kDeckTop, kDeckSize)->GetTransform()->SetParent(object->GetTransform());
        } else {
            mover = m_course.MovingPlatform("Mover", kDeckTop, kDeckSize);
        }
        const eng::Vector3 start = mover->GetTransform()->Position();
        if (ride.travel != eng::Vector3{0, 0, 0}) mover->targetPos = {start + ride.travel};
        mover->rotaSpeed = ride.rotaSpeed;
        mover->rotaAxis = {0, 1, 0};
        return mover;
    }
};

class PlatformRide : public PlatformRiding, public testing::WithParamInterface<std::tuple<RideCase, bool>> {};

// 300 frames take the platform out, through its pauses and back (or 150 degrees round): the runner keeps its
// place on it within 0.01 units and turns with it.
TEST_P(PlatformRide, AGroundedRunnerKeepsItsPlaceOnTheMovingPlatform) {
    const auto& [ride, platformFirst] = GetParam();
    Build(ride, platformFirst);
    StandAt(m_deck->GetTransform()->Position() + eng::Vector3{0, kDeckSize.y / 2, 0});
    const eng::Vector3 place = OnDeck();
    const float deckYaw = m_deck->GetTransform()->EulerAngles().y;
    const float facing = eng::DeltaAngle(deckYaw, Body()->EulerAngles().y);
    const eng::Vector3 deckStart = m_deck->GetTransform()->Position();
    float furthest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Tick();
        const eng::Vector3 drift = OnDeck() - place;
        ASSERT_LT(glm::length(drift), 0.01f) << "frame " << frame << ": " << drift.x << " " << drift.y << " " << drift.z;
        ASSERT_TRUE(m_rig.player->isPlatformMove) << frame;
        furthest = std::max(furthest, eng::Distance(m_deck->GetTransform()->Position(), deckStart));
    }
    EXPECT_NEAR(eng::DeltaAngle(m_deck->GetTransform()->EulerAngles().y, Body()->EulerAngles().y), facing, 0.5f);
    // It really rode: the platform went its way (or turned) under it.
    if (ride.travel != eng::Vector3{0, 0, 0}) {
        EXPECT_NEAR(furthest, glm::length(ride.travel), 0.01f);
    }
    if (ride.rotaSpeed != 0) {
        EXPECT_NEAR(eng::DeltaAngle(deckYaw, m_deck->GetTransform()->EulerAngles().y), 150, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, PlatformRide,
    testing::Combine(testing::Values(RideCase{"Sliding", {0, 0, 6}, 0, false}, RideCase{"Lift", {0, 3, 0}, 0, false},
                                     RideCase{"Diagonal", {-3, 1.5f, 3}, 0, false},
                                     RideCase{"DeckUnderTheMover", {0, 0, 6}, 0, true},
                                     RideCase{"Turning", {0, 0, 0}, 30, false}),
                     testing::Bool()),
    [](const testing::TestParamInfo<std::tuple<RideCase, bool>>& info) {
        return std::get<0>(info.param).name + (std::get<1>(info.param) ? "_PlatformFirst" : "_RunnerFirst");
    });

// Turning the other way the platform hands on no rotation offset: the runner stays where it is in the world
// (the deck turns away under it) but still turns by the platform's yaw.
TEST_F(PlatformRiding, ANegativeTurnCarriesOnlyItsYaw) {
    Build({"Backwards", {0, 0, 0}, -30, false}, true);
    StandAt(kDeckTop);
    const eng::Vector3 world = Body()->Position();
    const eng::Vector3 place = OnDeck();
    const float facing = Body()->EulerAngles().y;
    Tick(300);
    EXPECT_NEAR(Body()->Position().x, world.x, 0.01f);
    EXPECT_NEAR(Body()->Position().z, world.z, 0.01f);
    EXPECT_GT(glm::length(OnDeck() - place), 1.0f);
    EXPECT_NEAR(eng::DeltaAngle(facing, Body()->EulerAngles().y), -150, 0.5f);
    EXPECT_TRUE(m_rig.player->isPlatformMove);
}

// While airborne the runner is not carried, though its last contact is still the moving platform; it is
// carried again once it has landed back on it.
TEST_F(PlatformRiding, AnAirborneRunnerIsNotCarried) {
    Build({"Sliding", {0, 0, 6}, 0, false}, false);
    StandAt(kDeckTop);
    TickSeconds(1.2f);  // past the platform's first pause: it slides
    m_rig.player->Jump();
    int airborne = 0;
    for (int frame = 0; frame < 120 && (airborne == 0 || !m_rig.player->isGround); ++frame) {
        const eng::Vector3 before = Body()->Position();
        Tick();
        if (m_rig.player->isGround) continue;
        ++airborne;
        EXPECT_NEAR(Body()->Position().z, before.z, 1e-5f) << frame;
        EXPECT_NE(m_deck->deltaPostion.z, 0) << "the platform moved on meanwhile";
    }
    EXPECT_GT(airborne, 20);
    Tick(5);  // the ground test finds the deck a little before the capsule has come down on it
    const eng::Vector3 place = OnDeck();
    Tick(30);
    EXPECT_TRUE(m_rig.player->isGround);
    EXPECT_LT(glm::length(OnDeck() - place), 0.01f);
}

// A PlatformMove below the collider stood on (on a child) is not the collider's platform: the runner is not
// moved and its isPlatformMove is cleared once it stands there.
TEST_F(PlatformRiding, ARunnerOnAnOrdinaryColliderIsNotMoved) {
    Build({"Sliding", {0, 0, 6}, 0, false}, true);
    StandAt(kDeckTop);
    ASSERT_TRUE(m_rig.player->isPlatformMove);
    eng::SceneObject* ground = m_course.Platform("Ground", {0, 0, -20}, {6, 1, 6});
    eng::SceneObject* ornament = eng::SceneObject::Create("Ornament", ground);
    PlatformMove* ornamentMove = ornament->AddComponent<PlatformMove>();
    ornamentMove->targetPos = {{0, 0, 3}};
    ornamentMove->stopTime = 0;
    StandAt({0, 0, -20});
    const eng::Vector3 at = Body()->Position();
    Tick(120);
    EXPECT_FALSE(m_rig.player->isPlatformMove);
    EXPECT_NEAR(eng::Distance(Body()->Position(), at), 0, 1e-4f);
    EXPECT_NE(ornament->GetTransform()->LocalPosition(), eng::Vector3(0, 0, 0)) << "the ornament moved";
}

// The runner component goes while its object stays: the rider neither moves the body nor makes contacts.
TEST_F(PlatformRiding, NoRunnerNoRide) {
    Build({"Sliding", {0, 0, 6}, 0, false}, false);
    StandAt(kDeckTop);
    TickSeconds(1.2f);
    ContactProbe* probe = m_rig.object->AddComponent<ContactProbe>();
    eng::Destroy(m_rig.player);
    Tick();
    probe->hits = 0;
    const eng::Vector3 at = Body()->Position();
    Tick(60);
    EXPECT_EQ(Body()->Position(), at);
    EXPECT_EQ(probe->hits, 0);
    EXPECT_NE(m_deck->deltaPostion, eng::Vector3(0, 0, 0)) << "the platform still moves";
}

}  // namespace
