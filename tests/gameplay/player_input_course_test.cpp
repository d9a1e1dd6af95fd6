// The player's input on a real runner: on a course built in code, the keys walk the runner and Space makes it
// jump once per press, however long the key is held.
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gameplay/player.h"
#include "gameplay/player_input.h"
#include "tests/gameplay/course_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using eng::Input;
using eng::KeyCode;

class PlayerInputCourseTest : public CourseFixture {
protected:
    void SetUp() override {
        CourseFixture::SetUp();
        m_inputStep = m_runtime->AddStep({"test keys",
                                          eng::FramePhase::Input,
                                          150,
                                          [this] {
                                              if (m_keys) std::exchange(m_keys, nullptr)();
                                          },
                                          {}});
        m_course.AddCheckpoint({.top = {0, 0, 0}, .size = {40, 1, 40}});
        m_course.AddCheckpoint({0, 0, 60});
        m_rig = m_course.AddPlayer();
        GameData* level = m_course.AddLevelController(m_rig.player);
        StartRun(*level);
        Tick(10);  // settled on the start platform
        ASSERT_TRUE(m_rig.player->isGround);
        ASSERT_EQ(m_rig.object->GetComponent<PlayerInput>()->GetInputType(), InputType::Def);
    }

    void SetKey(KeyCode key, bool down) {
        m_keys = [=] { Input::SetKeyState(key, down); };
        Tick();
    }

    // Frames run, and how many jumps began in them.
    int JumpsOver(int frames) {
        int jumps = 0;
        bool wasJumping = m_rig.player->isJump;
        for (int i = 0; i < frames; ++i) {
            Tick();
            if (m_rig.player->isJump && !wasJumping) ++jumps;
            wasJumping = m_rig.player->isJump;
        }
        return jumps;
    }

    course::PlayerRig m_rig;
    std::function<void()> m_keys;
    eng::Connection m_inputStep;
};

TEST_F(PlayerInputCourseTest, SpaceHeldMakesOneJumpAndTheRunnerLandsWhileItIsHeld) {
    bool wasJumping = m_rig.player->isJump;
    SetKey(KeyCode::Space, true);
    int jumps = m_rig.player->isJump && !wasJumping ? 1 : 0;
    jumps += JumpsOver(120);  // two seconds: up, down and standing again
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(m_rig.player->isJump);
    EXPECT_TRUE(m_rig.player->isGround);

    SetKey(KeyCode::Space, false);
    wasJumping = m_rig.player->isJump;
    SetKey(KeyCode::Space, true);
    jumps = m_rig.player->isJump && !wasJumping ? 1 : 0;
    EXPECT_EQ(jumps + JumpsOver(30), 1);  // the next press jumps again
}

TEST_F(PlayerInputCourseTest, HoldingWWalksTheRunnerAhead) {
    const float startZ = m_rig.object->GetTransform()->Position().z;
    SetKey(KeyCode::W, true);
    Tick(60);
    EXPECT_EQ(m_rig.player->moveDir, (eng::Vector3{0, 0, 1}));
    EXPECT_GT(m_rig.object->GetTransform()->Position().z, startZ + 3);
    SetKey(KeyCode::W, false);
    EXPECT_EQ(m_rig.player->moveDir, (eng::Vector3{0, 0, 0}));
}

}  // namespace
