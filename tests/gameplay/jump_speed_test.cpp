// The jump state's horizontal speed law, computed afresh each frame from the frame time and the move time.
#include "gameplay/character_states.h"

#include <gtest/gtest.h>

namespace {

struct JumpSpeedCase {
    float frameTime;
    float moveTime;
    float expected;
};

TEST(JumpSpeed, FollowsTheSmoothStepOfTheFrameTimeOverTheMoveTime) {
    const float kFrame = 1.0f / 60;
    const JumpSpeedCase cases[] = {
        {kFrame, 0, 5},              // no input: full speed
        {kFrame, 1, 4.0740741f},     // t = 1/6
        {kFrame, 2, 4.0196759f},     // t = 1/12
        {kFrame, 1.5f, 4.0342936f},  // t = 1/9
        {0.2f, 1, 5},                // t clamps at 1
        {0.05f, 1, 4.5f},            // t = 0.5: half way
        {0, 1, 4},                   // t = 0
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(JumpState::JumpSpeed(c.frameTime, c.moveTime), c.expected, 1e-4f)
            << "frame " << c.frameTime << " moveTime " << c.moveTime;
    }
}

}  // namespace
