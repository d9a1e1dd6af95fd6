// A scripted click travels the whole way a player's would: script line -> pointer driver -> Input -> the event
// system's ray cast -> bubbling to the button -> its click event.
#include "engine/input/input_script.h"
#include "engine/input/pointer_script.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_path.h"
#include "tests/engine/ui_fixture.h"

namespace eng::test {
namespace {

class ScriptedClickTest : public UITest {
protected:
    // Parses the script and installs a frame step that plays it. The script starts to act with the
    // next ticks, so the scene has to stand before the pointer lines are due.
    void Play(const std::string& text) {
        auto parsed = InputScript::Parse(text, "clicks.txt");
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        m_player.emplace(std::move(parsed.Value()));
        // Turns a path from the script into the screen point to press, here the centre of the
        // named element.
        m_driver.SetPathResolver(&UIPath::ScreenCenter);
        m_driver.Attach(*m_player);
        m_scriptStep = m_runtime.AddStep({"scripted input", FramePhase::Input, 200,
                                          [this] {
                                              m_driver.ApplyFrame();
                                              // The frame count is matched with the number that
                                              // opens a script line.
                                              m_player->ApplyFrame(Time::FrameCount());
                                          },
                                          {}});
    }

    PointerScriptDriver m_driver{"clicks.txt"};
    std::optional<InputScriptPlayer> m_player;
    // Declared last, so it is destroyed before the player and the driver that its step uses.
    Connection m_scriptStep;
};

TEST_F(ScriptedClickTest, AClickOnAPathReachesTheButtonThroughTheRayCast) {
    MakeEventSystem();
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImage("Panel", canvas, {0, 0}, {600, 400});
    Image* start = MakeImage("Start", panel->GetSceneObject(), {100, -50}, {200, 80});
    // The press lands on the label inside the button and bubbles up to it.
    Image* label = MakeImage("Label", start->GetSceneObject(), {0, 0}, {150, 40});
    auto* button = start->GetSceneObject()->AddComponent<Button>();
    int clicks = 0;
    button->ClickEvent().AddListener([&] { ++clicks; });
    (void)label;

    // Start's centre is (640 + 100, 360 - 50) = (740, 310), which is also the label's centre. The
    // second line names a child that does not exist.
    Play("2 click Canvas/Panel/Start\n6 click Canvas/Panel/Nothing\n");
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(clicks, 0) << "the press is on frame 2, the click comes with the release";
    Tick();
    EXPECT_EQ(clicks, 1);
    // Six more ticks carry the run past frame 6, where the second line is due.
    for (int i = 0; i < 6; ++i) Tick();
    EXPECT_EQ(clicks, 1) << "a path that names nothing is skipped";
}

TEST_F(ScriptedClickTest, AHoldKeepsTheButtonPressedForItsSeconds) {
    MakeEventSystem();
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* version = MakeImage("Version", canvas, {0, 0}, {200, 60});
    auto* button = version->GetSceneObject()->AddComponent<Button>();
    int clicks = 0;
    button->ClickEvent().AddListener([&] { ++clicks; });

    Play("1 hold Canvas/Version 0.5\n");
    // The half second is still running after 20 ticks and is over by the 40th. The click comes
    // with the release, so the count is zero until then.
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    for (int i = 0; i < 20; ++i) Tick();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::test
