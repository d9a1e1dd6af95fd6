/*
 * Steps the engine clock through BeginFrame and EndFrame pairs and compares its deltas, totals,
 * frame count and epoch time with sums worked out by hand. The clock is static state shared by all
 * tests, so each one begins with Time::Reset, which also selects a fixed step or measured deltas.
 * BeginFrame sets the deltas for the frame, and the frame count rises only at EndFrame.
 */
#include "engine/core/time.h"

#include "tests/engine/engine_test.h"

#include <gtest/gtest.h>

#include <chrono>

namespace eng {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Runs whole frames. The default delta of 0 suits fixed-step tests, where the measured value is
// ignored.
void RunFrames(int count, float realDelta = 0.0f) {
    for (int i = 0; i < count; ++i) {
        Time::BeginFrame(realDelta);
        Time::EndFrame();
    }
}

class TimeTest : public eng::test::EngineTest {};

TEST_F(TimeTest, FixedStepFollowsTheSimulation) {
    Time::Reset({kStep, 1'000'000});
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::EpochMilliseconds(), 1'000'000);
    EXPECT_TRUE(Time::IsFixedStep());

    Time::BeginFrame(5.0f);  // the measured delta does not matter
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), kStep);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), kStep);
    Time::EndFrame();
    EXPECT_EQ(Time::FrameCount(), 1);

    // With the frame above this makes 60 steps of 1/60 s, so one second passes and the epoch gains
    // 1000 ms, although 5 s was reported each time.
    RunFrames(59, 5.0f);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_EQ(Time::EpochMilliseconds(), 1'001'000);
}

TEST_F(TimeTest, TimeScaleSlowsGameTimeButNotTheClock) {
    Time::Reset({kStep, 0});
    RunFrames(30);
    Time::SetTimeScale(0.5f);
    RunFrames(30);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), kStep * 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), kStep);
    // 30 frames at full speed give 0.5 s and 30 at half speed give 0.25 s, while real time reaches
    // 1 s.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.75, 1e-5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_EQ(Time::EpochMilliseconds(), 1000);

    // A negative scale is clamped to 0, so game time stops instead of running backwards.
    Time::SetTimeScale(-2.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    RunFrames(1);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.75, 1e-5);
}

TEST_F(TimeTest, RealTimeUsesMeasuredDeltasAndTheSystemClock) {
    Time::Reset({});
    EXPECT_FALSE(Time::IsFixedStep());
    Time::BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.25f);
    Time::EndFrame();
    // A negative measured delta counts as 0, leaving the total at 0.25.
    Time::BeginFrame(-1.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.25);

    using namespace std::chrono;
    const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(Time::EpochMilliseconds()), static_cast<double>(now), 5000.0);
}

TEST_F(TimeTest, PinnedClockAdvancesWithSimulatedTime) {
    Time::Reset({});
    Time::SetClockForTests(5000);
    EXPECT_EQ(Time::EpochMilliseconds(), 5000);
    // Two frames of 0.5 s move the pinned clock from 5000 to 6000 ms.
    RunFrames(2, 0.5f);
    EXPECT_EQ(Time::EpochMilliseconds(), 6000);
}

TEST_F(TimeTest, ResetStartsOver) {
    Time::Reset({kStep, 0});
    Time::SetTimeScale(3.0f);
    RunFrames(10);
    // The second Reset must also restore the time scale to 1, not just clear the counters.
    Time::Reset({kStep, 42});
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::EpochMilliseconds(), 42);
}

}  // namespace
}  // namespace eng
