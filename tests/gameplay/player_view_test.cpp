// The view: half the screen in whole pixels, turning by pointer movement scaled by frame time and speed, the
// pitch held in its limits, and the pivot easing half the remaining turn each frame.
#include "gameplay/player_view.h"

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/scene/template.h"
#include "gameplay/input_registration.h"
#include "gameplay/player_input.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Vector3;

class PlayerViewTest : public eng::test::SceneTest {
protected:
    PlayerView* MakeView(bool withPivot = true) {
        eng::SceneObject* object = Make("Player");
        auto* view = object->AddComponent<PlayerView>();
        if (withPivot) view->look = Make("Look", object)->GetTransform();
        return view;
    }
};

TEST_F(PlayerViewTest, TheScreenHalfIsTakenInWholePixelsAtStart) {
    eng::Application::SetScreenSize(1281, 721);
    PlayerView* view = MakeView();
    Tick();
    EXPECT_EQ(view->screenSize, (eng::Vector2{640, 360}));
}

TEST_F(PlayerViewTest, TurningScalesByFrameTimeAndSpeedAndHoldsThePitch) {
    PlayerView* view = MakeView();
    Tick();  // inside a frame of 1/60 s
    struct Case {
        Vector3 start;
        Vector3 move;
        float speed;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 60, {0, 10, 0}},    {{0, 0, 0}, {0, 10, 0}, 60, {-10, 0, 0}},
        {{0, 0, 5}, {30, -30, 0}, 30, {15, 15, 0}},  // the roll always goes to 0
        {{35, 0, 0}, {0, -10, 0}, 60, {40, 0, 0}},  {{-25, 0, 0}, {0, 10, 0}, 60, {-30, 0, 0}},
        {{0, 350, 0}, {60, 0, 0}, 60, {0, 410, 0}},  // the yaw is not wrapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.move.x << ", " << c.move.y << " at " << c.speed);
        view->rota = c.start;
        view->rotaSpeed = c.speed;
        view->AddRota(c.move);
        eng::test::ExpectNear(view->rota, c.expected);
    }
    view->SetRota({1, 2, 3});
    eng::test::ExpectNear(view->rota, {1, 2, 3});
}

TEST_F(PlayerViewTest, ThePivotEasesHalfTheRemainingTurnEachFrame) {
    PlayerView* view = MakeView();
    Tick();
    view->rota = {0, 80, 0};
    const eng::Quaternion target = eng::EulerToQuaternion(view->rota);
    for (float remaining : {40.0f, 20.0f, 10.0f}) {
        Tick();
        const float angle = glm::degrees(glm::angle(view->look->LocalRotation() * glm::inverse(target)));
        EXPECT_NEAR(std::min(angle, 360.0f - angle), remaining, 1e-2f);
    }
    // Without a pivot there is nothing to turn.
    PlayerView* bare = MakeView(false);
    Tick();
    bare->View();
}

// A template or scene file sets the view's fields and names the pivot by node; the input has none to set.
TEST_F(PlayerViewTest, TemplatesCarryTheViewAndTheInput) {
    RegisterInputComponents();
    auto parsed = eng::ParseTemplate(R"({"name": "Player", "id": 1, "components": [
        {"type": "PlayerView", "enabled": false, "rota": [5, 90, 0], "rotaSpeed": 30, "look": {"ref": 2}},
        {"type": "PlayerInput", "enabled": false}],
      "children": [{"name": "Look", "id": 2}]})",
                                     "Player.prefab");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    eng::SceneObject* player = eng::Instantiate(parsed.Value(), nullptr);
    ASSERT_NE(player, nullptr);
    const auto* view = player->GetComponent<PlayerView>();
    ASSERT_NE(view, nullptr);
    eng::test::ExpectNear(view->rota, {5, 90, 0});
    EXPECT_EQ(view->rotaSpeed, 30);
    ASSERT_NE(view->look.Get(), nullptr);
    EXPECT_EQ(view->look->GetSceneObject()->Name(), "Look");
    EXPECT_NE(player->GetComponent<PlayerInput>(), nullptr);
    EXPECT_FALSE(
        eng::ParseTemplate(R"({"name": "P", "components": [{"type": "PlayerInput", "_canMove": true}]})", "Bad.prefab")
            .Ok());
}

}  // namespace
