/*
 * Presses, moves and releases a simulated mouse over one button and checks which click listeners
 * run and how its image is tinted. SetUp builds the chain the events pass through: an event
 * system, a canvas, an image and the button on the image's own object. The listeners append to a
 * shared list that is not cleared between clicks, so the order and the number of calls can both be
 * read from it.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

class ButtonTest : public UITest {
protected:
    void SetUp() override {
        MakeEventSystem();
        m_canvas = MakeCanvas("Canvas");
        m_image = MakeImage("Play", m_canvas, {0, 0}, {200, 80});
        m_button = m_image->GetSceneObject()->AddComponent<Button>();
    }

    // The middle of the 1280 x 720 screen, where the image placed at {0, 0} lies.
    void ClickButton() { Click({640, 360}); }

    SceneObject* m_canvas = nullptr;
    Image* m_image = nullptr;
    Button* m_button = nullptr;
    std::vector<std::string> m_calls;
};

TEST_F(ButtonTest, AClickRunsTheListenersInOrder) {
    m_button->ClickEvent().AddListener([this] { m_calls.push_back("sound"); });
    m_button->ClickEvent().AddListener([this] { m_calls.push_back("action"); });
    MouseDown({640, 360});
    EXPECT_TRUE(m_calls.empty()) << "a press alone does not click";
    MouseUp({640, 360});
    EXPECT_THAT(m_calls, ElementsAre("sound", "action"));
}

// ClickEvent returns a reference, so assigning an empty event to it drops the button's listeners
// just as RemoveAllListeners does. An id from before the removal no longer matches anything, which
// is why RemoveListener returns false.
TEST_F(ButtonTest, TheClickEventCanBeReplacedOrAddedTo) {
    const int first = m_button->ClickEvent().AddListener([this] { m_calls.push_back("first"); });
    m_button->ClickEvent().RemoveAllListeners();
    m_button->ClickEvent().AddListener([this] { m_calls.push_back("second"); });
    EXPECT_FALSE(m_button->ClickEvent().RemoveListener(first));
    ClickButton();
    EXPECT_THAT(m_calls, ElementsAre("second"));

    m_button->ClickEvent() = UIEvent<>();
    const int third = m_button->ClickEvent().AddListener([this] { m_calls.push_back("third"); });
    ClickButton();
    // The list still holds "second" from the first click; a listener that had survived the
    // assignment would have added it again.
    EXPECT_THAT(m_calls, ElementsAre("second", "third"));
    EXPECT_TRUE(m_button->ClickEvent().RemoveListener(third));
    EXPECT_EQ(m_button->ClickEvent().ListenerCount(), 0);
}

TEST_F(ButtonTest, AListenerMayReplaceTheEventThatIsRunningIt) {
    m_button->ClickEvent().AddListener([this] {
        m_calls.push_back("old");
        // This overwrites the event that holds the running lambda, which then still uses its
        // captured this. The event must therefore keep the running listener alive until it
        // returns.
        m_button->ClickEvent() = UIEvent<>();
        m_button->ClickEvent().AddListener([this] { m_calls.push_back("new"); });
    });
    m_button->ClickEvent().AddListener([this] { m_calls.push_back("old too"); });
    ClickButton();
    EXPECT_THAT(m_calls, ElementsAre("old")) << "the replacement removed 'old too' before its turn; 'new' waits";
    ClickButton();
    EXPECT_THAT(m_calls, ElementsAre("old", "new"));
}

// The exception is caught per listener, so the rest of the list still runs. The log line names the
// object by its path from the canvas down.
TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheNextOneStillRuns) {
    m_button->ClickEvent().AddListener([] { throw std::runtime_error("no such form"); });
    m_button->ClickEvent().AddListener([this] { m_calls.push_back("after"); });
    ClickButton();
    EXPECT_THAT(m_calls, ElementsAre("after"));
    EXPECT_TRUE(m_log.Contains("the click of 'Canvas/Play' threw: no such form", LogLevel::Error));
}

// Tries three separate switches: the button's own flag, a group on a parent, and the enabled
// state. Each is switched back before the next, so every click is blocked by one cause alone, and
// the last click shows that the button works again.
TEST_F(ButtonTest, NoClickWhileNotInteractableOrDisabled) {
    m_button->ClickEvent().AddListener([this] { m_calls.push_back("click"); });
    m_button->SetInteractable(false);
    ClickButton();
    m_button->SetInteractable(true);
    CanvasGroup* group = m_canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    ClickButton();
    group->SetInteractable(true);
    m_button->SetEnabled(false);
    ClickButton();
    EXPECT_TRUE(m_calls.empty());
    m_button->SetEnabled(true);
    ClickButton();
    EXPECT_THAT(m_calls, ElementsAre("click"));
}

TEST_F(ButtonTest, TheTargetGraphicIsTintedByState) {
    ColorBlock colors;
    // Without a fade the tint changes at once and can be compared exactly after each mouse event.
    colors.fadeDuration = 0;
    m_button->SetColors(colors);
    EXPECT_EQ(m_button->TargetGraphic(), m_image) << "the graphic on the button's own object by default";
    EXPECT_EQ(m_image->Tint(), colors.normalColor);

    MouseMove({640, 360});
    EXPECT_EQ(m_button->CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(m_image->Tint(), colors.highlightedColor);
    MouseDown({640, 360});
    EXPECT_EQ(m_image->Tint(), colors.pressedColor);
    // The pointer is still over the button after the release, so the state falls back to
    // highlighted; only moving away brings the normal color.
    MouseUp({640, 360});
    EXPECT_EQ(m_image->Tint(), colors.highlightedColor);
    MouseMove({10, 10});
    EXPECT_EQ(m_image->Tint(), colors.normalColor);

    m_canvas->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tick();
    EXPECT_EQ(m_button->CurrentState(), SelectionState::Disabled) << "a canvas group's change shows the next frame";
    EXPECT_EQ(m_image->Tint(), colors.disabledColor);
    EXPECT_EQ(m_image->EffectiveColor().a, colors.disabledColor.a);
}

TEST_F(ButtonTest, StateChangesFadeOverTheFadeDuration) {
    ColorBlock colors;
    colors.fadeDuration = 0.1f;  // six frames of 1/60 s
    // Black makes the red channel fall all the way to 0, so a value strictly between 0 and 1 shows
    // a fade in progress, neither skipped nor finished.
    colors.pressedColor = {0, 0, 0, 1};
    m_button->SetColors(colors);
    MouseDown({640, 360});
    const float afterOne = m_image->Tint().r;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 1.0f);
    Tick(6);
    EXPECT_EQ(m_image->Tint(), colors.pressedColor);
}

}  // namespace
}  // namespace eng::test
