// The moving platform on its own at 60 frames per second: the back-and-forth timeline with its pauses, the loop
// and its hidden jump back, platforms without waypoints, the turn about the world axis and in the platform's own
// space, and the surface offset of a turn against rotations worked out by hand.
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "gameplay/platform_move.h"
#include "tests/gameplay/course_builder.h"
#include "tests/shell/game_state_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A frame of 1/64 s keeps the sums of frame times exact in float, so the pauses below hold to the frame.
constexpr float kFrame = 1.0f / 64;
constexpr float kStep = 2 * kFrame;  // units a platform at moveSpeed 2 moves in one frame
const eng::Quaternion kPitched = eng::AngleAxis(90, {1, 0, 0});

class PlatformMoveTest : public Vostrel::test::GameStateTest {
protected:
    PlatformMoveTest() {
        eng::SceneManager& scenes = m_runtime.Scenes();
        scenes.SetActiveScene(&scenes.CreateScene("Course"));
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime.Tick();
    }

    // A platform under a parent at (10, 0, 0) turned 90 degrees about +y, at the parent's origin, with the
    // authored waypoints (in the parent's space): local +z runs along world +x there.
    PlatformMove* MakeUnderTurnedParent(std::vector<eng::Vector3> waypoints) {
        eng::SceneObject* parent = eng::SceneObject::Create("Path");
        parent->GetTransform()->SetPosition({10, 0, 0});
        parent->GetTransform()->SetEulerAngles({0, 90, 0});
        PlatformMove* platform = m_course.MovingPlatform("Mover", {10, 0.5f, 0}, {4, 1, 4}, parent);
        platform->targetPos = std::move(waypoints);
        platform->rotaSpeed = 0;
        return platform;
    }

    static eng::Vector3 At(const PlatformMove& platform) { return platform.GetTransform()->Position(); }

    eng::Runtime m_runtime{eng::TimeSettings{kFrame, std::nullopt}};
    course::CourseBuilder m_course;
};

void ExpectNear(eng::Vector3 actual, eng::Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// A stretch of frames in which the platform either stood still or moved every frame, and where it ended.
struct Stretch {
    bool moving;
    int frames;
    eng::Vector3 end;
};

struct BackAndForthCase {
    std::string name;
    std::vector<eng::Vector3> waypoints;  // in the parent's space
    std::vector<Stretch> timeline;        // from the first frame; world positions
};

class PlatformBackAndForth : public PlatformMoveTest, public testing::WithParamInterface<BackAndForthCase> {};

// At 2 units a second with 1 s pauses. A stretch may run a frame long or short (the arrival takes what float
// rounding left of a leg); the published displacement is each frame's own step, zero while paused.
TEST_P(PlatformBackAndForth, PausesAtEveryWaypointAndRunsThemOutAndBack) {
    const BackAndForthCase& c = GetParam();
    PlatformMove* platform = MakeUnderTurnedParent(c.waypoints);
    int total = 0;
    for (const Stretch& s : c.timeline) total += s.frames;
    std::vector<Stretch> seen;
    eng::Vector3 previous = At(*platform);
    for (int frame = 0; frame < total + 8; ++frame) {
        Tick();
        const eng::Vector3 now = At(*platform);
        ExpectNear(platform->deltaPostion, now - previous, 1e-5f, "frame " + std::to_string(frame));
        EXPECT_LE(glm::length(platform->deltaPostion), kStep + 1e-5f) << frame;
        const bool moving = now != previous;
        if (seen.empty() || seen.back().moving != moving) seen.push_back({moving, 0, now});
        seen.back().frames += 1;
        seen.back().end = now;
        previous = now;
    }
    ASSERT_GE(seen.size(), c.timeline.size());
    for (std::size_t i = 0; i < c.timeline.size(); ++i) {
        const std::string what = "stretch " + std::to_string(i);
        EXPECT_EQ(seen[i].moving, c.timeline[i].moving) << what;
        EXPECT_NEAR(seen[i].frames, c.timeline[i].frames, 1) << what;
        ExpectNear(seen[i].end, c.timeline[i].end, 1e-3f, what);
    }
}

constexpr int kPause = 64;   // frames of 1 s
constexpr int kPerUnit = 32; // frames a unit takes at 2 units a second

INSTANTIATE_TEST_SUITE_P(
    Waypoints, PlatformBackAndForth,
    testing::Values(
        // start (10,0,0) -> (14,0,0) -> (14,2,0) -> (14,0,0) -> start -> (14,0,0).
        BackAndForthCase{"TwoWaypoints",
                         {{0, 0, 4}, {0, 2, 4}},
                         {{false, kPause, {10, 0, 0}},
                          {true, 4 * kPerUnit, {14, 0, 0}},
                          {false, kPause, {14, 0, 0}},
                          {true, 2 * kPerUnit, {14, 2, 0}},
                          {false, kPause, {14, 2, 0}},
                          {true, 2 * kPerUnit, {14, 0, 0}},
                          {false, kPause, {14, 0, 0}},
                          {true, 4 * kPerUnit, {10, 0, 0}},
                          {false, kPause, {10, 0, 0}},
                          {true, 4 * kPerUnit, {14, 0, 0}}}},
        // One waypoint: a shuttle between the start and it, pausing at both ends.
        BackAndForthCase{"OneWaypoint",
                         {{0, 0, 2}},
                         {{false, kPause, {10, 0, 0}},
                          {true, 2 * kPerUnit, {12, 0, 0}},
                          {false, kPause, {12, 0, 0}},
                          {true, 2 * kPerUnit, {10, 0, 0}},
                          {false, kPause, {10, 0, 0}},
                          {true, 2 * kPerUnit, {12, 0, 0}}}}),
    [](const testing::TestParamInfo<BackAndForthCase>& info) { return info.param.name; });

// The loop runs start -> first waypoint with no pause and jumps back; the frame of the jump publishes the normal
// step from the start, so a rider never follows the jump. A second waypoint is never used.
TEST_F(PlatformMoveTest, LoopRunsToTheFirstWaypointAndJumpsBackUnseen) {
    PlatformMove* platform = MakeUnderTurnedParent({{0, 0, 4}, {0, 0, 8}});
    platform->moveType = 1;
    int jumps = 0;
    eng::Vector3 previous = At(*platform);
    for (int frame = 0; frame < 300; ++frame) {
        Tick();
        const eng::Vector3 now = At(*platform);
        ExpectNear(platform->deltaPostion, {kStep, 0, 0}, 1e-4f, "frame " + std::to_string(frame));
        EXPECT_GE(now.x, 10 - 1e-4f) << frame;
        EXPECT_LE(now.x, 14 + 1e-4f) << frame;
        if (now.x < previous.x) {
            ++jumps;
            EXPECT_NEAR(now.x, 10 + kStep, 1e-4f) << "the jump lands on the start and steps on at once";
        }
        previous = now;
    }
    // 4 units at 2 a second: 128 frames a lap, jumping back twice in 300.
    EXPECT_EQ(jumps, 2);
}

// Waypoints taken away while the platform heads for a later one: it makes for the last one left instead.
TEST_F(PlatformMoveTest, WaypointsTakenAwayWhileRunningLeaveItOnTheOnesLeft) {
    PlatformMove* platform = MakeUnderTurnedParent({{0, 0, 4}, {0, 2, 4}});
    Tick(64 + 128 + 64 + 8);  // at the first waypoint, then heading for the second
    ASSERT_GT(At(*platform).y, 0.1f);
    platform->targetPos.resize(2);
    Tick(32);  // an eighth of a unit back down, then a pause there
    ExpectNear(At(*platform), {14, 0, 0}, 1e-3f, "back on the first waypoint, the last one left");
    Tick(64 + 128);
    ExpectNear(At(*platform), {10, 0, 0}, 1e-3f, "and on to the start");
}

TEST_F(PlatformMoveTest, AlsoWithoutAParentTheWaypointsAreTheWorlds) {
    PlatformMove* platform = m_course.MovingPlatform("Mover", {1, 0.5f, 1});
    platform->targetPos = {{1, 0, 3}};
    platform->moveType = 1;
    platform->rotaSpeed = 0;
    Tick(32);
    ExpectNear(At(*platform), {1, 0, 2}, 0.02f, "halfway");
}

struct TurnCase {
    std::string name;
    int moveType;
    int rotaType;
    float rotaSpeed;
    eng::Vector3 rotaAxis;
    eng::Quaternion expected;  // the platform's rotation after 1 s, from a start pitched 90 degrees
};

class PlatformTurn : public PlatformMoveTest, public testing::WithParamInterface<TurnCase> {};

// A platform without waypoints never moves, whatever its move type; it turns as its rotation fields say, and a
// zero axis or speed turns nothing (and gives no NaN).
TEST_P(PlatformTurn, WithoutWaypointsOnlyTurns) {
    const TurnCase& c = GetParam();
    PlatformMove* platform = m_course.MovingPlatform("Turner", {3, 1, 4});
    platform->GetTransform()->SetRotation(kPitched);
    platform->moveType = c.moveType;
    platform->rotaType = c.rotaType;
    platform->rotaSpeed = c.rotaSpeed;
    platform->rotaAxis = c.rotaAxis;
    const eng::Vector3 start = At(*platform);
    // The published turn is the world-axis one in both spaces.
    const eng::Quaternion perFrame = eng::AngleAxis(c.rotaSpeed * kFrame, c.rotaAxis);
    for (int frame = 0; frame < 64; ++frame) {
        Tick();
        EXPECT_EQ(platform->deltaPostion, eng::Vector3(0, 0, 0)) << frame;
        EXPECT_NEAR(std::abs(glm::dot(platform->deltaRotation, perFrame)), 1, 1e-6f) << frame;
    }
    EXPECT_EQ(At(*platform), start);
    const eng::Quaternion rotation = platform->GetTransform()->Rotation();
    ASSERT_FALSE(std::isnan(rotation.w) || std::isnan(rotation.x) || std::isnan(rotation.y) || std::isnan(rotation.z));
    const eng::Vector3 euler = eng::QuaternionToEuler(rotation);
    EXPECT_NEAR(std::abs(glm::dot(rotation, c.expected)), 1, 1e-4f) << euler.x << " " << euler.y << " " << euler.z;
}

// About the world's vertical a pitched platform's heading turns; about its own y (which points along world -z
// once pitched) it rolls in the world instead.
INSTANTIATE_TEST_SUITE_P(
    Turns, PlatformTurn,
    testing::Values(TurnCase{"WorldAxis", 0, 0, 90, {0, 1, 0}, eng::AngleAxis(90, {0, 1, 0}) * kPitched},
                    TurnCase{"OwnSpace", 0, 1, 90, {0, 1, 0}, kPitched * eng::AngleAxis(90, {0, 1, 0})},
                    TurnCase{"NegativeSpeed", 1, 0, -90, {0, 1, 0}, eng::AngleAxis(-90, {0, 1, 0}) * kPitched},
                    TurnCase{"NoSpeed", 0, 0, 0, {0, 1, 0}, kPitched},
                    TurnCase{"ZeroAxis", 1, 0, 30, {0, 0, 0}, kPitched},
                    TurnCase{"ZeroAxisOwnSpace", 0, 1, 30, {0, 0, 0}, kPitched}),
    [](const testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

struct OffsetCase {
    std::string name;
    eng::Quaternion rotation;
    float radius;
    eng::Vector3 normal;
    eng::Vector3 expected;  // the turned point minus the point, worked out by hand
};

class SurfaceOffset : public testing::TestWithParam<OffsetCase> {};

TEST_P(SurfaceOffset, IsTheDisplacementOfTheTurnedPoint) {
    const OffsetCase& c = GetParam();
    const eng::Vector3 offset = PlatformMove::CalculateSurfaceOffset(c.rotation, c.radius, c.normal);
    ExpectNear(offset, c.expected, 1e-5f, c.name);
}

// A positive yaw turns +z toward +x, so +x toward -z; a positive pitch tips +z toward -y.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, SurfaceOffset,
    testing::Values(
        // (2, 0, 0) turned 90 about +y is (0, 0, -2).
        OffsetCase{"QuarterYaw", eng::AngleAxis(90, {0, 1, 0}), 2, {1, 0, 0}, {-2, 0, -2}},
        // (0, 1, 0) turned 180 about +z is (0, -1, 0).
        OffsetCase{"HalfRollAboutZ", eng::AngleAxis(180, {0, 0, 1}), 1, {0, 1, 0}, {0, -2, 0}},
        // (0, 0, 3) pitched 30 is (0, -1.5, 3 cos 30).
        OffsetCase{"PitchThirty", eng::AngleAxis(30, {1, 0, 0}), 3, {0, 0, 1}, {0, -1.5f, 3 * 0.8660254f - 3}},
        // A point on the axis does not move.
        OffsetCase{"OnTheAxis", eng::AngleAxis(45, {0, 1, 0}), 5, {0, 1, 0}, {0, 0, 0}},
        // The same quarter yaw given as its negated quaternion.
        OffsetCase{"NegatedQuaternion", -eng::AngleAxis(90, {0, 1, 0}), 2, {1, 0, 0}, {-2, 0, -2}},
        OffsetCase{"Identity", eng::kIdentityRotation, 3, {1, 0, 0}, {0, 0, 0}},
        OffsetCase{"ZeroNormal", eng::AngleAxis(90, {0, 1, 0}), 0, {0, 0, 0}, {0, 0, 0}}),
    [](const testing::TestParamInfo<OffsetCase>& info) { return info.param.name; });

}  // namespace
