// The runner's movement on small courses at 60 frames per second: walking, falling, jumping and landing, the
// fall death and the respawn on the checkpoint platform.
#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/physics/character_controller.h"
#include "gameplay/character_states.h"
#include "tests/gameplay/level_fixture.h"

#include <algorithm>

namespace {

// Runs the runner frame by frame on small courses and checks where the body ends up, which state
// it is in and what the event trace holds. A test builds a flat start, lets the runner settle,
// holds a key or calls an action directly, and ticks until something happens. The loops that wait
// for a landing, a death or a respawn are bounded in frames, so a broken rule shows as a failed
// check after them. Respawn waits are measured between frame numbers, since one second is 60
// frames here.
class RunnerMovement : public LevelFixture {
protected:
    static constexpr float kSkinWidth = 0.08f;  // the controller's default gap to what it stands on

    // A long flat start (checkpoint 0, top at y 0) and the player standing on it, the run started.
    void StartOnFlat(float yaw = 0, eng::Vector3 size = {6, 1, 40}) {
        course::CheckpointDesc start;
        start.top = {0, 0, 0};
        start.yaw = yaw;
        start.size = size;
        start.withCoin = false;
        m_course->AddCheckpoint(start);
        AddPlayerAndController();
        StartRun();
        // Heights are compared with the body's position after this, so it must have come to rest
        // and be grounded first.
        Tick(10);  // settle onto the floor
    }

    // A wall 4 high 4 units ahead with a ladder on its face, and W held to walk at it.
    void WalkAtALadder() {
        // Twenty units long, the floor reaches from z -10 to 10, so the wall stands on it and the
        // runner cannot fall off before the ladder.
        StartOnFlat(0, {6, 1, 20});
        m_course->Box("Wall", {0, 2, 7}, {6, 4, 6});  // its top at y 4, its face at z 4
        // The ladder stands 0.1 in front of the wall's face and is as high as the wall, so it ends
        // level with the top the runner steps onto.
        m_course->Ladder({0, 0, 3.9f}, 4);
        Hold(eng::KeyCode::W);
    }

    // Ticks until the runner lands again (DefState and grounded) or `maxFrames` pass; returns the highest body y.
    float TrackApex(int maxFrames) {
        // Starts from the present height, so a runner that never rises gives back its starting
        // height and not zero.
        float apex = BodyPosition().y;
        for (int i = 0; i < maxFrames; ++i) {
            Tick();
            apex = std::max(apex, BodyPosition().y);
            // The first three frames do not count as a landing, which leaves the jump time to get
            // off the floor.
            if (i > 2 && m_player->IsInState<DefState>()) break;
        }
        return apex;
    }
};

class RunnerWalk : public RunnerMovement, public testing::WithParamInterface<float> {};

// The view faces the start platform's yaw, so W walks along that yaw.
TEST_P(RunnerWalk, WalksAtItsSpeedAlongTheCameraYawOnFlatGround) {
    const float yaw = GetParam();
    StartOnFlat(yaw);
    ASSERT_TRUE(m_player->IsInState<DefState>());
    ASSERT_TRUE(m_player->isGround);
    const eng::Vector3 start = BodyPosition();
    Hold(eng::KeyCode::W);
    TickSeconds(1);
    const eng::Vector3 walked = BodyPosition() - start;
    // Splits the walk into the part along the yaw and the rest. For yaw 90 the direction is +x:
    // one second must give about 5 units that way and next to nothing sideways.
    const eng::Vector3 along = eng::Rotate(eng::EulerToQuaternion({0, yaw, 0}), {0, 0, 1});
    EXPECT_NEAR(glm::dot(walked, along), 5.0f, 0.2f);
    EXPECT_NEAR(glm::length(walked - glm::dot(walked, along) * along), 0.0f, 0.05f);
    EXPECT_TRUE(m_player->isGround);
    EXPECT_FLOAT_EQ(m_player->blendTarget, 1);
    EXPECT_GE(m_player->moveTime, 1.0f);
    EXPECT_LE(m_player->moveTime, 2.0f);
    // Walking turns the model root toward the walk, never the body.
    EXPECT_NEAR(eng::DeltaAngle(m_rig.modelRoot->GetTransform()->EulerAngles().y, yaw), 0, 1.0f);
    // The body keeps yaw 0 even on the 90 degree course; code that needs the facing has to read
    // the model root.
    EXPECT_NEAR(eng::DeltaAngle(m_player->GetTransform()->EulerAngles().y, 0), 0, 0.1f);

    Release(eng::KeyCode::W);
    Tick(2);
    // Letting go of the key drops the walking time to zero within two frames; it does not run down
    // slowly.
    EXPECT_FLOAT_EQ(m_player->moveTime, 0);
    EXPECT_FLOAT_EQ(m_player->blendTarget, 0);
}

INSTANTIATE_TEST_SUITE_P(Yaws, RunnerWalk, testing::Values(0.0f, 90.0f));

TEST_F(RunnerMovement, FallsOffAnEdgeAndLandsAliveOnTheGroundBelow) {
    StartOnFlat(0, {4, 1, 4});
    // The start ends at z 2 and this ground spans z 0 to 20 with its top at y -5, so the runner
    // steps off and lands on it after a short fall.
    m_course->Platform("Ground", {0, -5, 10}, {20, 1, 20});
    Hold(eng::KeyCode::W);
    bool wasAirborne = false;
    bool fallAnimationSeen = false;
    // Waits for ground contact after an airborne phase. Asking for ground alone would end the loop
    // on the first frame, as the runner starts on the floor.
    for (int i = 0; i < 180 && !(wasAirborne && m_player->isGround); ++i) {
        Tick();
        wasAirborne = wasAirborne || !m_player->isGround;
        // The fall animation starts once 0.3 s have passed airborne, not before.
        const bool falling = m_player->animator->GetBool("Jump") && !m_player->animator->GetBool("Def");
        // Compared on every frame and in both directions, so a fall animation that starts too
        // early fails just like one that starts too late.
        EXPECT_EQ(falling, m_player->_fallCurTime >= 0.3f) << "airborne for " << m_player->_fallCurTime << " s";
        fallAnimationSeen = fallAnimationSeen || falling;
    }
    EXPECT_TRUE(fallAnimationSeen);
    EXPECT_TRUE(wasAirborne);
    EXPECT_TRUE(m_player->isGround);
    Tick(10);
    EXPECT_NEAR(BodyPosition().y, -5.0f, kSkinWidth + 0.01f);
    EXPECT_FALSE(m_player->isPlatformStart);
    // The descent built up during the fall is cleared by the landing, so two short falls do not
    // add up to a deadly one.
    EXPECT_FLOAT_EQ(m_player->_curDuration, 0);
    EXPECT_TRUE(Events("death").empty());
}

struct JumpCase {
    float jumpHeight;
    float takeOff;
    float apex;
};

class RunnerJump : public RunnerMovement, public testing::WithParamInterface<JumpCase> {};

TEST_P(RunnerJump, TakesOffWithItsJumpSpeedReachesItsApexAndLandsInDefState) {
    const JumpCase& c = GetParam();
    StartOnFlat();
    // Set before the jump, which works out its take-off speed from this height.
    m_player->jumpHeight = c.jumpHeight;
    // Measured on the settled body, so the gap to the floor drops out of the apex.
    const float floor = BodyPosition().y;
    m_player->Jump();
    // Read before any tick: the jump sets the speed at once, and the next frame's gravity would
    // already lower it.
    EXPECT_NEAR(m_player->_gravityDir.y, c.takeOff, 0.001f);
    EXPECT_TRUE(m_player->IsInState<JumpState>());
    EXPECT_TRUE(m_player->isJump);
    const float apex = TrackApex(240) - floor;
    EXPECT_NEAR(apex, c.apex, 0.03f);
    EXPECT_TRUE(m_player->IsInState<DefState>());
    EXPECT_FALSE(m_player->isJump);
    EXPECT_FLOAT_EQ(m_player->moveSpeed, 5);
    Tick(10);
    EXPECT_NEAR(BodyPosition().y, floor, 0.02f);
}

// The take-off speed is the root of 60 * height: 60 * 3 = 180 gives 13.416, 60 * 6 = 360 gives
// 18.974. The apex stays under the set height because gravity acts in whole frames, which costs
// about half a frame of take-off speed: 13.416 / 120 = 0.11, so 3 becomes 2.89.
INSTANTIATE_TEST_SUITE_P(JumpHeights, RunnerJump,
                         testing::Values(JumpCase{3, 13.416f, 2.89f}, JumpCase{6, 18.974f, 5.84f}));

TEST_F(RunnerMovement, JumpingAgainInTheAirDoesNothing) {
    StartOnFlat();
    m_player->Jump();
    Tick(5);
    // Gravity has slowed the rise by now. A second take-off would put the speed back up, so an
    // unchanged value shows that the call was refused.
    const float rising = m_player->_gravityDir.y;
    m_player->Jump();
    EXPECT_FLOAT_EQ(m_player->_gravityDir.y, rising);
    EXPECT_TRUE(m_player->IsInState<JumpState>());
}

TEST_F(RunnerMovement, JumpStateSpeedFollowsTheLawEveryFrame) {
    StartOnFlat();
    m_player->Jump();
    Tick(3);
    EXPECT_FLOAT_EQ(m_player->moveTime, 0);
    EXPECT_FLOAT_EQ(m_player->moveSpeed, 5);  // no input: moveTime 0 gives 5
    TrackApex(240);

    Hold(eng::KeyCode::W);
    TickSeconds(0.5f);
    m_player->Jump();
    Tick(3);
    const float moveTime = m_player->moveTime;
    ASSERT_GE(moveTime, 1.0f);
    // With the walking time at 1 or more the jump speed lies just above 4, against 5 for a jump
    // without input.
    EXPECT_GT(m_player->moveSpeed, 4.0f);
    EXPECT_LT(m_player->moveSpeed, 4.08f);
    TrackApex(240);
    // W is still held at this point, so the 5 comes from the landing and not from the missing
    // input.
    EXPECT_FLOAT_EQ(m_player->moveSpeed, 5);  // the landing resets it
}

struct DropCase {
    float drop;
    bool jumpFirst;
    bool dies;
};

class RunnerDrop : public RunnerMovement, public testing::WithParamInterface<DropCase> {};

// Rising counts nothing: a jump's 2.89 of ascent adds only its descent to the drop below.
TEST_P(RunnerDrop, DiesOnceThirtyUnitsOfDescentBuildUpInOneAirbornePhase) {
    const DropCase& c = GetParam();
    StartOnFlat(0, {4, 1, 4});
    // Sixty units square and centred under the start, so the runner meets it wherever the jump or
    // the walk carries it.
    m_course->Platform("Ground", {0, -c.drop, 0}, {60, 1, 60});
    Hold(eng::KeyCode::W);
    if (c.jumpFirst) {
        // Take off at the edge, so the jump's descent goes on past it.
        while (BodyPosition().z < 1.5f) Tick();
        m_player->Jump();
        // While the speed points up, the built-up descent has to stay at zero, which is checked
        // frame by frame.
        while (m_player->_gravityDir.y > 0) {
            Tick();
            EXPECT_FLOAT_EQ(m_player->_curDuration, 0);
        }
    }
    for (int i = 0; i < 300 && !m_player->isPlatformStart; ++i) {
        Tick();
        // For the first half second the runner may still be walking on the start platform.
        // Accepting ground then would end the loop before the fall.
        if (i > 30 && m_player->isGround) break;
    }
    EXPECT_EQ(m_player->isPlatformStart, c.dies);
    EXPECT_EQ(Events("death").size(), c.dies ? 1u : 0u);
    if (c.dies) {
        EXPECT_TRUE(m_player->IsInState<PlatformStartState>());
        // The runner dies in the air once the sum reaches 30; it does not have to hit the ground.
        EXPECT_GE(m_player->_curDuration, 30.0f);
        EXPECT_FALSE(m_rig.modelRoot->ActiveSelf());
    } else {
        EXPECT_TRUE(m_player->isGround);
        Tick(10);
        EXPECT_NEAR(BodyPosition().y, -c.drop, kSkinWidth + 0.01f);
    }
}

// The two rows with 28.5 differ just in the jump: the drop alone stays under 30, but the jump's
// 2.89 of descent makes it 31.39 and kills.
INSTANTIATE_TEST_SUITE_P(Drops, RunnerDrop,
                         testing::Values(DropCase{35, false, true}, DropCase{25, false, false},
                                         DropCase{28.5f, false, false}, DropCase{28.5f, true, true}));

TEST_F(RunnerMovement, RespawnsOnItsPlatformAfterOneSecondFacingItsYawWithNoWishOrVelocity) {
    StartOnFlat(90, {4, 1, 4});
    const eng::Vector3 spawn = BodyPosition();
    // Forty units down, so the limit of 30 is passed well before the ground could stop the fall.
    m_course->Platform("Ground", {0, -40, 0}, {60, 1, 60});
    Hold(eng::KeyCode::D);
    for (int i = 0; i < 300 && !m_player->isPlatformStart; ++i) Tick();
    ASSERT_TRUE(m_player->isPlatformStart);
    const auto deadAt = Events("death").at(0)["frame"].get<long>();

    // The platform's position is its centre and it is 1 unit thick, so half a unit up is the
    // surface the runner is placed on.
    const eng::Vector3 top = m_course->Checkpoints()[0].platform->GetTransform()->Position() + eng::Vector3{0, 0.5f, 0};
    for (int i = 0; i < 120 && Events("respawn").empty(); ++i) Tick();
    ASSERT_EQ(Events("respawn").size(), 1u);
    // Placed on the platform's top; the frame's move may have settled it by the skin width since.
    EXPECT_NEAR(glm::distance(BodyPosition(), top), 0, kSkinWidth + 0.01f);
    EXPECT_EQ(Events("respawn")[0]["runner"], "Player");
    EXPECT_NEAR(Events("respawn")[0]["frame"].get<long>() - deadAt, 60, 1);
    EXPECT_TRUE(m_player->IsInState<DefState>());
    EXPECT_FALSE(m_player->isPlatformStart);
    EXPECT_TRUE(m_rig.modelRoot->ActiveSelf());
    EXPECT_NEAR(glm::distance(BodyPosition(), spawn), 0, kSkinWidth + 0.01f);
    // D is still held. The loop above stops on the tick that reports the respawn, so the zero wish
    // is the one the respawn left, before the key counts again.
    EXPECT_EQ(m_player->moveDir, eng::Vector3(0, 0, 0));
    EXPECT_EQ(m_player->_gravityDir, eng::Vector3(0, 0, 0));
    // The platform's yaw goes to the model root, while the body stays at 0 as it does when
    // walking.
    EXPECT_NEAR(eng::DeltaAngle(m_rig.modelRoot->GetTransform()->EulerAngles().y, 90), 0, 0.1f);
    EXPECT_NEAR(eng::DeltaAngle(m_player->GetTransform()->EulerAngles().y, 0), 0, 0.1f);
}

TEST_F(RunnerMovement, ARunnerWithoutARespawnPlatformCannotDieAndDyingTwiceCountsOnce) {
    StartOnFlat();
    m_player->PlatformStart(true);
    m_player->PlatformStart(true);
    EXPECT_EQ(Events("death").size(), 1u);
    TickSeconds(1.2f);
    EXPECT_EQ(Events("respawn").size(), 1u);

    // With no platform to return to, the call gives up before it changes the state or reports a
    // death, so the count of death events stays at 1.
    m_player->characterCollider->platformStartObj = nullptr;
    m_player->PlatformStart(true);
    EXPECT_FALSE(m_player->isPlatformStart);
    EXPECT_TRUE(m_player->IsInState<DefState>());
    EXPECT_EQ(Events("death").size(), 1u);
}

TEST_F(RunnerMovement, TheBlendMovesTowardItsTargetWithoutOvershooting) {
    StartOnFlat();
    m_player->blendTarget = 1;
    m_player->SetBlendValue(0.95f);
    m_player->OnUpdate(0, 0);
    // One step is 5 / 60 = 0.083, which would carry 0.95 to 1.033; it stops at the target.
    EXPECT_FLOAT_EQ(m_player->_blendValue, 1);
    m_player->SetBlendValue(0);
    m_player->OnUpdate(0, 0);
    // A full step is made although both arguments are 0, so the blend takes its time from the
    // frame clock and not from the parameters.
    EXPECT_NEAR(m_player->_blendValue, 5 * kFrame, 1e-5f);
}

TEST_F(RunnerMovement, DestroyingTheMachineWhileDeadRunsNoRespawn) {
    StartOnFlat();
    m_player->PlatformStart(false);
    ASSERT_TRUE(m_player->IsInState<PlatformStartState>());
    // Stops the game inside the one-second wait. Ticking 1.5 s then goes past the moment the
    // respawn would have come.
    m_controller->GameStop();
    TickSeconds(1.5f);
    EXPECT_TRUE(Events("respawn").empty());
    EXPECT_EQ(m_controller->curDieNum, 0);  // the player's respawn callback did not run
    EXPECT_TRUE(AnalyticsEvents().empty());
    EXPECT_FALSE(m_player->Enabled());
    EXPECT_EQ(Player::instance, nullptr);
    // The state machine is registered by the runner's name; it has to be gone, not just idle.
    EXPECT_FALSE(Vostrel::GameEntry::Fsm()->HasFsm<Character>("Player"));
}

}  // namespace

namespace {

TEST_F(RunnerMovement, ClimbsALadderAndStepsOffIntoDefStateAfterTheTopUp) {
    WalkAtALadder();
    ASSERT_NE(m_player->animator, nullptr);

    // The climb is followed phase by phase, each with its own frame limit, so a failure tells
    // where it got stuck: reaching the ladder, losing it at head height, topping up, stepping off.
    for (int i = 0; i < 120 && !m_player->IsInState<LadderState>(); ++i) Tick();
    ASSERT_TRUE(m_player->IsInState<LadderState>());
    EXPECT_TRUE(m_player->isLadder);
    EXPECT_TRUE(m_player->animator->GetBool("Ladder"));
    const float climbStart = BodyPosition().y;

    for (int i = 0; i < 600 && !m_player->ladderEnd1; ++i) Tick();
    ASSERT_TRUE(m_player->ladderEnd1) << "the head ray never lost the ladder";
    EXPECT_GT(BodyPosition().y, climbStart + 1);

    for (int i = 0; i < 120 && !m_player->ladderEnd2; ++i) Tick();
    ASSERT_TRUE(m_player->ladderEnd2) << "the top-up never neared its end";
    // The climbing animation ends here, but the ladder state lasts about 0.3 s longer; the two do
    // not change together.
    EXPECT_FALSE(m_player->animator->GetBool("Ladder"));
    const auto toppedUp = eng::Time::FrameCount();
    while (m_player->IsInState<LadderState>() && eng::Time::FrameCount() - toppedUp < 60) Tick();
    EXPECT_TRUE(m_player->IsInState<DefState>());
    EXPECT_NEAR(static_cast<float>(eng::Time::FrameCount() - toppedUp) * kFrame, 0.3f, 2 * kFrame);
    EXPECT_FALSE(m_player->isLadder);

    TickSeconds(1);
    EXPECT_TRUE(m_player->isGround);
    EXPECT_NEAR(BodyPosition().y, 4.0f, kSkinWidth + 0.01f);
    // The wall's face is at z 4, so this shows the runner went on over the top and is not hanging
    // at the edge.
    EXPECT_GT(BodyPosition().z, 4.5f);
    EXPECT_TRUE(Events("death").empty());
}

}  // namespace

namespace {

TEST_F(RunnerMovement, JumpingWhileDeadDoesNotCutTheRespawnWaitShort) {
    StartOnFlat();
    ASSERT_TRUE(m_player->isGround);
    m_player->PlatformStart(true);
    const auto deadAt = eng::Time::FrameCount();
    Tick(5);
    const size_t sounds = SoundIds().size();
    // Five frames into the wait. A jump that changed the state here would leave the dead state and
    // bring the respawn early.
    m_player->Jump();
    EXPECT_TRUE(m_player->IsInState<PlatformStartState>());
    EXPECT_EQ(SoundIds().size(), sounds) << "a dead runner's jump plays nothing";
    EXPECT_TRUE(Events("respawn").empty());
    for (int i = 0; i < 120 && Events("respawn").empty(); ++i) Tick();
    ASSERT_EQ(Events("respawn").size(), 1u);
    // Counted from the death and not from the jump, so a wait that starts over fails as well as
    // one cut short.
    EXPECT_NEAR(Events("respawn")[0]["frame"].get<long>() - deadAt, 60, 1);
}

TEST_F(RunnerMovement, ModelTurnNeverOvershootsTheWalkOnALongFrame) {
    StartOnFlat();
    // At 60 frames per second a scale of 12 makes frames of 0.2 s, and 0.2 * 10 = 2. A turn by
    // that factor without a cap would swing from 0 past 90 to 180.
    eng::Time::SetTimeScale(12);  // 0.2 s frames: frame time x 10 is past a whole turn
    Hold(eng::KeyCode::D);
    Tick(2);
    // The time scale is global, so it goes back to 1 before the check and does not reach later
    // tests.
    eng::Time::SetTimeScale(1);
    EXPECT_NEAR(eng::DeltaAngle(m_rig.modelRoot->GetTransform()->EulerAngles().y, 90), 0, 1.0f);
}

}  // namespace

namespace {

// The step-off after the top-up belongs to the climb: a runner that dies in between waits its full second.
TEST_F(RunnerMovement, DyingDuringTheStepOffWaitStillRespawnsAfterOneSecond) {
    WalkAtALadder();
    for (int i = 0; i < 720 && !m_player->ladderEnd2; ++i) Tick();
    ASSERT_TRUE(m_player->ladderEnd2);
    // The step-off is due about 0.3 s after the top-up, that is 18 frames. If it still fired after
    // this death, it would end the dead state long before the 60 frames are over.
    m_player->PlatformStart(true);
    const auto deadAt = eng::Time::FrameCount();
    for (int i = 0; i < 120 && Events("respawn").empty(); ++i) Tick();
    ASSERT_EQ(Events("respawn").size(), 1u);
    EXPECT_NEAR(Events("respawn")[0]["frame"].get<long>() - deadAt, 60, 1);
    // The interrupted climb leaves one death counted, like any other.
    EXPECT_EQ(m_controller->curDieNum, 1);
}

}  // namespace
