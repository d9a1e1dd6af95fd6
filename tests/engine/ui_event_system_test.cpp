/*
 * Drives EventSystem through whole frames of mouse and touch input and checks which components
 * hear about it, and in what sequence. Handlers append their name and the event to a shared
 * journal; TakeJournal reads and empties it, so a later check sees just the new entries. The scene
 * nests a row with a handler inside a panel with a handler, so the element hit, the object that
 * takes the press and the one under the release can differ. Further tests cover selection,
 * throwing handlers and which EventSystem is in charge.
 */
#include "engine/ui/event_system.h"

#include "engine/core/subsystems.h"
#include "engine/ui/button.h"
#include "tests/engine/ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// Hears drags but no presses, so on the panel it can be the drag target while the row inside the
// panel owns the press.
class DragLog : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    explicit DragLog(Journal& journal) : m_journal(journal) {}
    void OnBeginDrag(PointerEventData&) override { m_journal.push_back(Name() + ".begin"); }
    void OnDrag(PointerEventData& e) override {
        m_journal.push_back(Name() + ".drag " + std::to_string(static_cast<int>(e.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { m_journal.push_back(Name() + ".end"); }

private:
    Journal& m_journal;
};

// Sits beside a HandlerLog on the same object to check that one failing handler does not silence
// the other.
class Thrower : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
};

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        m_events = MakeEventSystem();
        m_canvas = MakeCanvas("Canvas");
        // Panel (handler) > Label (no handler); Panel > Row (handler) > Icon.
        m_panel = MakeImage("Panel", m_canvas, {0, 0}, {600, 400})->GetSceneObject();  // (340, 160)-(940, 560)
        AddHandlerLog(m_panel);
        m_label = MakeImage("Label", m_panel, {-200, 0}, {100, 50})->GetSceneObject();  // centre (440, 360)
        m_row = MakeImage("Row", m_panel, {200, 0}, {150, 100})->GetSceneObject();      // centre (840, 360)
        AddHandlerLog(m_row);
        m_icon = MakeImage("Icon", m_row, {0, 0}, {40, 40})->GetSceneObject();
        // Throws away whatever building the scene wrote, so a test starts from an empty journal.
        TakeJournal();
    }

    EventSystem* m_events = nullptr;
    SceneObject* m_canvas = nullptr;
    SceneObject* m_panel = nullptr;
    SceneObject* m_label = nullptr;
    SceneObject* m_row = nullptr;
    SceneObject* m_icon = nullptr;
};

TEST_F(EventSystemTest, APressBubblesToTheNearestHandlerAndItsReleaseGoesBackThere) {
    MouseDown({440, 360});
    EXPECT_THAT(TakeJournal(), ElementsAre("Panel.down"));
    EXPECT_EQ(m_panel->GetComponent<HandlerLog>()->lastOver, "Label") << "the event names what is under the pointer";
    // pointerPress is the object whose handler took the press; rawPointerPress is the element that
    // was hit, before the search went up to a handler.
    EXPECT_EQ(m_events->Pointer().pointerPress.Get(), m_panel);
    EXPECT_EQ(m_events->Pointer().rawPointerPress.Get(), m_label);

    MouseMove({1200, 700});
    MouseUp({1200, 700});
    EXPECT_THAT(TakeJournal(), ElementsAre("Panel.up")) << "released away from it: no click";

    Click({840, 360});
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up", "Row.click"))
        << "the icon's press stops at the row, the nearest handler";
    // Bare panel: the label ends at x 490 and the row starts at x 765.
    Click({600, 500});
    EXPECT_THAT(TakeJournal(), ElementsAre("Panel.down", "Panel.up", "Panel.click"));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheElementThatTookThePress) {
    MouseDown({840, 360});
    // The row gets its up without a click, and the panel hears nothing, since it never had the
    // press.
    MouseUp({440, 360});  // over the label, whose handler is the panel
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up"));

    MouseDown({440, 360});
    // With no drag handler above the label, moving 400 pixels starts no drag and leaves the press
    // with the panel.
    MouseMove({840, 360});
    MouseMove({441, 361});
    MouseUp({441, 361});
    EXPECT_THAT(TakeJournal(), ElementsAre("Panel.down", "Panel.up", "Panel.click"))
        << "wandering off and coming back still clicks; nothing else hears of it";
}

TEST_F(EventSystemTest, ADragPastTheThresholdTakesThePressOverFromTheOwner) {
    m_panel->AddComponent<DragLog>(m_journal);
    MouseDown({840, 360});
    MouseMove({845, 360});  // 5 pixels: below the default threshold of 10
    MouseUp({845, 360});
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up", "Row.click"));

    // The moves go to 850, 860, 870 and 880. The first covers exactly 10 pixels, which already
    // counts as a drag: the panel begins, the row gets its up, and the drag to 850 follows. No
    // click comes, although 880 is still inside the row, which ends at 915.
    Drag({840, 360}, {880, 360}, 4);
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Panel.begin", "Row.up", "Panel.drag 850", "Panel.drag 860",
                                           "Panel.drag 870", "Panel.drag 880", "Panel.end"));

    m_events->SetDragThreshold(100);
    // 90 pixels stay below the new threshold of 100, and 930 lies past the row's right edge at
    // 915, so there is neither a drag nor a click.
    Drag({840, 360}, {930, 360}, 2);
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up")) << "no drag yet, and released off the row";
}

TEST_F(EventSystemTest, FingersWorkLikeTheMouse) {
    Frame([] { Input::SetTouch(1, TouchPhase::Began, {840, 360}); });
    Frame([] { Input::SetTouch(1, TouchPhase::Ended, {840, 360}); });
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up", "Row.click"));
    // Both phases are set in one input step, so the final state alone shows no finger down; the
    // tap must still give a full press, release and click.
    Frame([] {
        Input::SetTouch(1, TouchPhase::Began, {440, 360});
        Input::SetTouch(1, TouchPhase::Ended, {440, 360});
    });
    EXPECT_THAT(TakeJournal(), ElementsAre("Panel.down", "Panel.up", "Panel.click")) << "a tap within one frame";
    // The journal is read after all four frames, so it fixes the order, with Row.down after
    // Panel.click, but not the frame in which the row's press comes.
    Frame([] { Input::SetTouch(1, TouchPhase::Began, {440, 360}); });
    Frame([] { Input::SetTouch(2, TouchPhase::Began, {840, 360}); });
    Frame([] { Input::SetTouch(1, TouchPhase::Ended, {440, 360}); });
    Frame([] { Input::SetTouch(2, TouchPhase::Ended, {840, 360}); });
    EXPECT_THAT(TakeJournal(), ElementsAre("Panel.down", "Panel.up", "Panel.click", "Row.down", "Row.up", "Row.click"))
        << "the first finger's press goes on; the second finger is the pointer once the first is up";
}

TEST_F(EventSystemTest, TheSelectedElementIsTheInteractableControlPressedLast) {
    Button* ok = MakeImage("BtnOK", m_canvas, {-500, 300}, {100, 50})->GetSceneObject()->AddComponent<Button>();
    Button* off = MakeImage("BtnOff", m_canvas, {500, 300}, {100, 50})->GetSceneObject()->AddComponent<Button>();
    off->SetInteractable(false);
    std::string pressedName;
    // The listener dereferences the selection, so the press must select the button before the
    // click event runs.
    ok->ClickEvent().AddListener([&] { pressedName = EventSystem::CurrentSelected()->Name(); });

    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
    Click({140, 660});
    EXPECT_EQ(pressedName, "BtnOK") << "the click's listener reads the pressed button's name";
    EXPECT_EQ(EventSystem::CurrentSelected(), ok->GetSceneObject());
    Click({1140, 660});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr) << "pressing elsewhere clears it; a disabled button takes none";
    // Setting the selection in code accepts a control that is not interactable, which the press
    // above refused to select.
    EventSystem::SetSelected(off->GetSceneObject());
    EXPECT_EQ(EventSystem::CurrentSelected(), off->GetSceneObject());
    Click({10, 10});
    EXPECT_EQ(EventSystem::CurrentSelected(), nullptr);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheRestGoOn) {
    m_row->AddComponent<Thrower>();
    Click({840, 360});
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up", "Row.click"));
    // The log has to lead to the culprit: the callback, the exception's text and the object's
    // path.
    EXPECT_TRUE(m_log.Contains("OnPointerDown", LogLevel::Error));
    EXPECT_TRUE(m_log.Contains("broken handler", LogLevel::Error));
    EXPECT_TRUE(m_log.Contains("Canvas/Panel/Row", LogLevel::Error));
}

TEST_F(EventSystemTest, OnlyOneEventSystemHandlesThePointer) {
    Make("Second")->AddComponent<EventSystem>();
    // If both systems handled the pointer, the journal would hold these entries twice.
    Click({840, 360});
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up", "Row.click"));
    EXPECT_EQ(Subsystems::Find<EventSystem>(), m_events);
    EXPECT_TRUE(m_log.Contains("stays idle", LogLevel::Warn));

    m_events->SetEnabled(false);
    Click({840, 360});
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up", "Row.click")) << "the other one takes over";
    EXPECT_NE(Subsystems::Find<EventSystem>(), m_events);
}

TEST_F(EventSystemTest, EnsureExistsMakesOneOnlyWhenThereIsNone) {
    EXPECT_EQ(EventSystem::EnsureExists(), m_events);
    Destroy(m_events->GetSceneObject());
    Tick();
    EXPECT_EQ(Subsystems::Find<EventSystem>(), nullptr);
    EventSystem* made = EventSystem::EnsureExists();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject()->Name(), "EventSystem");
    EXPECT_EQ(Subsystems::Find<EventSystem>(), made);
    // The new system must work with a canvas and handlers that were built before it.
    Click({840, 360});
    EXPECT_THAT(TakeJournal(), ElementsAre("Row.down", "Row.up", "Row.click"));
}

}  // namespace
}  // namespace eng::test
