/*
 * Builds toggles on a shared canvas, clicks them at screen positions and checks the on state, the
 * check mark and the change events. The listener on a toggle appends to one list in the fixture,
 * so the list shows the order of events across toggles as well as their values. Comparing the
 * whole list also catches an event that should not have been sent.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"
#include "tests/engine/ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class ToggleTest : public UITest {
protected:
    void SetUp() override {
        MakeEventSystem();
        m_canvas = MakeCanvas("Canvas");
    }

    // A toggle centred at `x` pixels from the screen's centre, with a check mark child; its changes are noted as
    // "<name>=<on>".
    Toggle* MakeToggle(const std::string& name, float x) {
        Image* box = MakeImage(name, m_canvas, {x, 0}, {60, 60});
        Image* check = MakeImage(name + "Check", box->GetSceneObject(), {0, 0}, {40, 40});
        Toggle* toggle = box->GetSceneObject()->AddComponent<Toggle>();
        toggle->SetGraphic(check);
        // The name is captured by copy, since the string behind the reference parameter may be
        // gone by the time a click calls the listener.
        toggle->ValueChangedEvent().AddListener(
            [this, name](bool on) { m_changes.push_back(name + "=" + (on ? "on" : "off")); });
        return toggle;
    }

    SceneObject* m_canvas = nullptr;
    std::vector<std::string> m_changes;
};

TEST_F(ToggleTest, AClickFlipsItAndTellsTheNewValue) {
    Toggle* sound = MakeToggle("Sound", 0);
    EXPECT_FALSE(sound->IsOn());
    EXPECT_FALSE(sound->GetGraphic()->Enabled()) << "the check mark shows only while on";
    Click({640, 360});
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(sound->GetGraphic()->Enabled());
    // Ten pixels off centre on both axes still lands in the 60 by 60 box, which reaches 30 pixels
    // each way.
    Click({650, 350});
    EXPECT_FALSE(sound->IsOn());
    EXPECT_THAT(m_changes, ElementsAre("Sound=on", "Sound=off"));

    sound->SetIsOnWithoutNotify(true);
    sound->SetIsOn(true);
    EXPECT_THAT(m_changes, ElementsAre("Sound=on", "Sound=off")) << "no event without a change or when asked so";
    EXPECT_TRUE(sound->GetGraphic()->Enabled());
    sound->SetIsOn(false);
    EXPECT_THAT(m_changes, ElementsAre("Sound=on", "Sound=off", "Sound=off"));

    sound->SetInteractable(false);
    Click({640, 360});
    EXPECT_FALSE(sound->IsOn());
}

TEST_F(ToggleTest, AGroupKeepsAtMostOneOn) {
    SceneObject* groupObject = Make("Group", m_canvas);
    ToggleGroup* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* easy = MakeToggle("Easy", -200);
    Toggle* hard = MakeToggle("Hard", 200);
    easy->SetIsOnWithoutNotify(true);
    easy->SetGroup(group);
    hard->SetGroup(group);
    // Drops whatever joining the group may have noted, so the next check sees the click's events
    // alone.
    m_changes.clear();

    // Hard sits at 640 + 200 = 840; its rival's off is told before its own on.
    Click({840, 360});
    EXPECT_TRUE(hard->IsOn());
    EXPECT_FALSE(easy->IsOn());
    EXPECT_THAT(m_changes, ElementsAre("Easy=off", "Hard=on"));

    Click({840, 360});
    EXPECT_TRUE(hard->IsOn()) << "the last one on stays on";
    group->SetAllowSwitchOff(true);
    Click({840, 360});
    EXPECT_FALSE(hard->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(group->Toggles().size(), 2u);
}

}  // namespace
}  // namespace eng::test
