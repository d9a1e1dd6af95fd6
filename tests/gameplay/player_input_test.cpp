// The player's input: the scheme chosen by platform, the keys' wish direction, jumps, mouse and touch view
// turning, and the HUD joystick driven by the mouse or the left-hand touch, with presses on the UI left to the UI.
#include "gameplay/player_input.h"

#include "engine/core/application.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_system.h"
#include "engine/input/keyboard.h"
#include "gameplay/def_controls.h"
#include "gameplay/game_hud.h"
#include "gameplay/player.h"
#include "gameplay/player_view.h"
#include "gameplay/touch_controls.h"
#include "tests/engine/ui_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using eng::Input;
using eng::KeyCode;
using eng::TouchPhase;
using eng::Vector2;
using eng::Vector3;

// The player's runner as far as the input reaches it: the wish direction it writes, and the jumps it asks for.
class JumpCountingPlayer : public Player {
public:
    int jumps = 0;
    void Jump() override { ++jumps; }
};

// The HUD's joystick, recording each call as "SetMovePos (x, y)", "MovePlayer (x, y)", "StopMove".
class JoystickDouble : public eng::Component, public GameHud {
public:
    std::vector<std::string> calls;

    void SetMovePos(Vector2 pos) override { calls.push_back(fmt::format("SetMovePos ({}, {})", pos.x, pos.y)); }
    void MovePlayer(Vector2 pos) override { calls.push_back(fmt::format("MovePlayer ({}, {})", pos.x, pos.y)); }
    void StopMove() override { calls.push_back("StopMove"); }
    void SetProgress(int) override {}
    std::string GetProgress() const override { return {}; }
    void SetCoin(int) override {}
    void ShowHint(const std::string&) override {}
    void OpenSkipAd() override {}
    void ShowUnlockSkin(UnLockSkin*) override {}
    bool IsActive() const override { return true; }
    eng::Component* RoutineHost() const override { return const_cast<JoystickDouble*>(this); }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

class PlayerInputTest : public eng::test::UITest {
protected:
    ~PlayerInputTest() override { GameHud::SetInstance(nullptr); }

    // The runner object as a level holds it: the player component disabled, the view and the input enabled as
    // the player's start-up leaves them, and a camera pivot "Look" under it.
    void MakePlayer(eng::Platform platform) {
        eng::Application::SetPlatform(platform);
        eng::SceneObject* object = Make("Player");
        m_look = Make("Look", object);
        m_player = object->AddComponent<JumpCountingPlayer>();
        m_player->SetEnabled(false);
        m_view = object->AddComponent<PlayerView>();
        m_view->look = m_look->GetTransform();
        m_input = object->AddComponent<PlayerInput>();
        m_hud = Make("GameForm")->AddComponent<JoystickDouble>();
        GameHud::SetInstance(m_hud);
        Tick();  // the input and the view start
    }

    // A button-sized image that takes ray casts, centred at `centre` on a 1280 x 720 canvas.
    void MakeButton(Vector2 centre) {
        eng::SceneObject* canvas = MakeCanvas("Canvas");
        MakeImage("Button", canvas, centre - Vector2{640, 360}, {100, 100});
    }

    void Keys(std::initializer_list<KeyCode> keys, bool down) {
        Frame([=] {
            for (KeyCode key : keys) Input::SetKeyState(key, down);
        });
    }
    // Moves the mouse by `delta` (pixels, +y up) from where it is.
    void MouseBy(Vector2 delta) {
        Frame([delta] { Input::SetMousePosition(Input::MousePosition() + delta); });
    }
    void Touch(int finger, TouchPhase phase, Vector2 at) {
        Frame([=] { Input::SetTouch(finger, phase, at); });
    }

    JumpCountingPlayer* m_player = nullptr;
    PlayerView* m_view = nullptr;
    PlayerInput* m_input = nullptr;
    JoystickDouble* m_hud = nullptr;
    eng::SceneObject* m_look = nullptr;
};

TEST_F(PlayerInputTest, TheDesktopPlayerAndTheEditorGetKeysAndMouseEveryOtherPlatformTouch) {
    const std::pair<eng::Platform, InputType> cases[] = {
        {eng::Platform::Desktop, InputType::Def},
        {eng::Platform::Editor, InputType::Def},
        {eng::Platform::Android, InputType::Touch},
    };
    for (auto [platform, expected] : cases) {
        SCOPED_TRACE(eng::PlatformName(platform));
        MakePlayer(platform);
        EXPECT_EQ(m_input->GetInputType(), expected);
        // Only the keyboard scheme enables its actions: the touch scheme polls the touches itself.
        EXPECT_EQ(eng::InputActionSystem::EnabledCount(), expected == InputType::Def ? 3u : 0u);
        eng::Destroy(m_input->GetSceneObject());
        Tick();
        EXPECT_EQ(eng::InputActionSystem::EnabledCount(), 0u);
    }
}

TEST_F(PlayerInputTest, TheMovementKeysGiveTheWishDirectionEveryFrame) {
    MakePlayer(eng::Platform::Desktop);
    struct Case {
        std::initializer_list<KeyCode> held;
        Vector3 expected;
    };
    const Case cases[] = {
        {{}, {0, 0, 0}},
        {{KeyCode::W}, {0, 0, 1}},
        {{KeyCode::S}, {0, 0, -1}},
        {{KeyCode::A}, {-1, 0, 0}},
        {{KeyCode::D}, {1, 0, 0}},
        {{KeyCode::W, KeyCode::S}, {0, 0, 0}},  // W and S cancel out
        {{KeyCode::A, KeyCode::D}, {1, 0, 0}},  // D wins over A
        {{KeyCode::W, KeyCode::D}, {1, 0, 1}},
        {{KeyCode::S, KeyCode::A}, {-1, 0, -1}},
        {{KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D}, {1, 0, 0}},
        {{KeyCode::Space}, {0, 0, 0}},  // not a movement key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.held.size() << " keys, expecting " << c.expected.x << ", " << c.expected.z);
        Keys(c.held, true);
        eng::test::ExpectNear(m_player->moveDir, c.expected);
        m_player->moveDir = {7, 7, 7};
        Frame();  // written again every frame while held
        eng::test::ExpectNear(m_player->moveDir, c.expected);
        Keys(c.held, false);  // all released: zero in the same frame
        eng::test::ExpectNear(m_player->moveDir, {0, 0, 0});
    }
}

TEST_F(PlayerInputTest, SpaceJumpsOncePerPress) {
    MakePlayer(eng::Platform::Desktop);
    Keys({KeyCode::Space}, true);
    EXPECT_EQ(m_player->jumps, 1);  // on the press, before a tap could complete
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_EQ(m_player->jumps, 1);  // holding is one jump
    Keys({KeyCode::Space}, false);
    EXPECT_EQ(m_player->jumps, 1);
    Keys({KeyCode::Space}, true);
    Keys({KeyCode::Space}, false);
    EXPECT_EQ(m_player->jumps, 2);
    Frame([] {
        Input::SetKeyState(KeyCode::Space, true);
        Input::SetKeyState(KeyCode::Space, false);
    });
    EXPECT_EQ(m_player->jumps, 3);  // a press and release within one frame
}

TEST_F(PlayerInputTest, MouseMovementTurnsTheViewWithinThePitchLimits) {
    MakePlayer(eng::Platform::Desktop);
    Frame([] { Input::SetMousePosition({640, 360}); });  // the mouse's first report
    m_view->rota = {0, 0, 0};
    Frame();

    MouseBy({10, 0});  // at 60 fps, 10 pixels right: 10 degrees of yaw
    eng::test::ExpectNear(m_view->rota, {0, 10, 0});
    MouseBy({0, 10});  // up lowers the pitch
    eng::test::ExpectNear(m_view->rota, {-10, 10, 0});
    MouseBy({0, 1000});
    eng::test::ExpectNear(m_view->rota, {PlayerView::kMinPitch, 10, 0});
    MouseBy({0, -10000});
    eng::test::ExpectNear(m_view->rota, {PlayerView::kMaxPitch, 10, 0});
    MouseBy({1000, 0});  // the yaw has no limit
    eng::test::ExpectNear(m_view->rota, {PlayerView::kMaxPitch, 1010, 0});

    // With the button held over the UI the mouse still turns the view.
    MakeButton({640, 360});
    Frame([] {
        Input::SetMousePosition({640, 360});
        Input::SetMouseButton(0, true);
    });
    const float yaw = m_view->rota.y;
    MouseBy({-5, 0});
    EXPECT_NEAR(m_view->rota.y, yaw - 5, 1e-3f);

    // The pivot eases half the remaining way each frame.
    m_view->rota = {20, 90, 0};
    m_look->GetTransform()->SetLocalRotation(eng::kIdentityRotation);
    Frame();
    eng::test::ExpectSameRotation(m_look->GetTransform()->LocalRotation(),
                                  glm::slerp(eng::kIdentityRotation, eng::EulerToQuaternion({20, 90, 0}), 0.5f));
}

TEST_F(PlayerInputTest, TheMouseDrivesTheJoystickUnlessThePressLandsOnTheUI) {
    MakePlayer(eng::Platform::Desktop);
    MakeButton({640, 360});

    MouseDown({100, 100});
    MouseMove({120, 110});
    MouseUp({120, 110});
    EXPECT_EQ(m_hud->Take(),
              (Calls{"SetMovePos (100, 100)", "MovePlayer (100, 100)", "MovePlayer (120, 110)", "StopMove"}));

    // A press on the button: nothing in its frame; the drag after it asks a pad that is not held.
    MouseDown({640, 360});
    EXPECT_EQ(m_hud->Take(), Calls{});
    MouseMove({200, 100});
    MouseUp({200, 100});
    EXPECT_EQ(m_hud->Take(), (Calls{"MovePlayer (200, 100)", "StopMove"}));
}

TEST_F(PlayerInputTest, DisableDropsTheKeyboardSubscriptionsAndTheActions) {
    MakePlayer(eng::Platform::Desktop);
    Frame([] { Input::SetMousePosition({640, 360}); });
    m_input->Disable();
    EXPECT_EQ(eng::InputActionSystem::EnabledCount(), 0u);
    m_view->rota = {0, 0, 0};
    Keys({KeyCode::Space, KeyCode::W}, true);
    MouseBy({10, 10});
    EXPECT_EQ(m_player->jumps, 0);
    eng::test::ExpectNear(m_view->rota, {0, 0, 0});
    eng::test::ExpectNear(m_player->moveDir, {0, 0, 0});  // "Move" no longer reads as pressed
    m_input->Disable();                                   // twice: nothing to undo
}

TEST_F(PlayerInputTest, ResumingFromAPauseReleasesTheJoystick) {
    MakePlayer(eng::Platform::Desktop);
    m_runtime.Scenes().BroadcastApplicationPause(true);
    EXPECT_EQ(m_hud->Take(), Calls{});
    m_runtime.Scenes().BroadcastApplicationPause(false);
    EXPECT_EQ(m_hud->Take(), (Calls{"StopMove"}));
    GameHud::SetInstance(nullptr);
    m_runtime.Scenes().BroadcastApplicationPause(false);  // without a HUD: nothing to release
}

TEST_F(PlayerInputTest, ALeftHalfTouchSteersTheJoystickUntilItEndsOrIsCanceled) {
    MakePlayer(eng::Platform::Android);
    ASSERT_EQ(m_view->screenSize, (Vector2{640, 360}));
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
        Touch(1, TouchPhase::Began, {200, 300});
        Frame();  // stationary: nothing
        Touch(1, TouchPhase::Moved, {260, 320});
        Touch(1, end, {260, 320});
        EXPECT_EQ(m_hud->Take(), (Calls{"SetMovePos (200, 300)", "MovePlayer (260, 320)", "StopMove"}));
        Frame();
    }
    eng::test::ExpectNear(m_view->rota, {0, 0, 0});  // the move touch never turns the view
}

TEST_F(PlayerInputTest, ARightHalfTouchTurnsTheView) {
    MakePlayer(eng::Platform::Android);
    m_view->rota = {0, 0, 0};
    Touch(2, TouchPhase::Began, {640, 300});  // the middle column belongs to the view
    Touch(2, TouchPhase::Moved, {650, 300});
    eng::test::ExpectNear(m_view->rota, {0, 10, 0});
    Touch(2, TouchPhase::Moved, {650, 310});
    eng::test::ExpectNear(m_view->rota, {-10, 10, 0});
    Touch(2, TouchPhase::Ended, {650, 310});
    EXPECT_EQ(m_hud->Take(), Calls{});  // the view touch never steers, and its end needs nothing
}

TEST_F(PlayerInputTest, ATouchOverTheUISkipsTheRestOfThatFramesTouches) {
    MakePlayer(eng::Platform::Android);
    MakeButton({900, 600});
    m_view->rota = {0, 0, 0};
    Frame([] {
        Input::SetTouch(1, TouchPhase::Began, {900, 600});  // on the button
        Input::SetTouch(2, TouchPhase::Began, {200, 200});  // left half, after it in the list
    });
    Touch(2, TouchPhase::Moved, {250, 200});
    Touch(1, TouchPhase::Moved, {950, 600});
    Touch(2, TouchPhase::Ended, {250, 200});
    EXPECT_EQ(m_hud->Take(), Calls{});               // neither became the move touch
    eng::test::ExpectNear(m_view->rota, {0, 0, 0});  // nor the view touch

    // A touch listed before the one on the UI is still handled.
    Touch(1, TouchPhase::Ended, {950, 600});
    Frame([] {
        Input::SetTouch(1, TouchPhase::Began, {100, 100});
        Input::SetTouch(2, TouchPhase::Began, {900, 600});
        Input::SetTouch(3, TouchPhase::Began, {1000, 100});
    });
    Touch(3, TouchPhase::Moved, {1100, 100});
    EXPECT_EQ(m_hud->Take(), (Calls{"SetMovePos (100, 100)"}));
    eng::test::ExpectNear(m_view->rota, {0, 0, 0});
}

// The handlers an action-driven touch scheme would subscribe: nothing subscribes them, but they keep their rules.
TEST_F(PlayerInputTest, TheTouchActionHandlersLogSteerAndTurn) {
    MakePlayer(eng::Platform::Android);
    TouchControls controls;
    eng::InputValue value;
    value.touch = eng::Touch{1, {300, 200}, {10, 4}, TouchPhase::Moved, {250, 180}};
    const eng::InputActionContext context(controls.m_Touch_Pos, eng::InputActionPhase::Performed, 0, 0, value, nullptr);
    m_input->TouchInputMoveStart(context);
    m_input->TouchInputMove(context);
    m_input->TouchInputViewStart(context);
    m_view->rota = {0, 0, 0};
    m_input->TouchInputView(context);  // no view touch has begun: nothing
    eng::test::ExpectNear(m_view->rota, {0, 0, 0});
    Touch(2, TouchPhase::Began, {1000, 300});
    m_input->TouchInputView(context);  // delta times the frame time, no speed factor, no clamp
    eng::test::ExpectNear(m_view->rota, {-4.0f / 60, 10.0f / 60, 0});
    value.touch.phase = TouchPhase::Ended;
    m_input->TouchInputMoveEnd(
        eng::InputActionContext(controls.m_Touch_Pos, eng::InputActionPhase::Performed, 0, 0, value, nullptr));
    EXPECT_TRUE(m_log.Contains("touch1Start: (250.00, 180.00)"));
    EXPECT_TRUE(m_log.Contains("touch2Start: Moved"));
    EXPECT_TRUE(m_log.Contains("touch1End: Ended"));
    EXPECT_EQ(m_hud->Take(), (Calls{"MovePlayer (300, 200)"}));
}

TEST_F(PlayerInputTest, TheActionSetsAreBuiltFromTheirText) {
    DefControls def;
    EXPECT_EQ(def.m_Key.Name(), "Key");
    EXPECT_EQ(def.m_Key_Move.Interaction(), eng::InputInteraction::Press);
    EXPECT_EQ(def.m_Key_Move.Bindings().size(), 4u);
    EXPECT_EQ(def.m_Key_Jump.Interaction(), eng::InputInteraction::Tap);
    EXPECT_FALSE(def.m_Key_Jump.InitialStateCheck());
    EXPECT_EQ(def.m_Key_View.ExpectedControl(), eng::InputExpectedControl::Vector2);
    TouchControls touch;
    EXPECT_EQ(touch.m_Touch_Pos.Type(), eng::InputActionType::PassThrough);
    EXPECT_EQ(touch.m_Touch_Pos.Bindings().size(), 2u);
    EXPECT_FALSE(touch.asset().Enabled());
}

}  // namespace
