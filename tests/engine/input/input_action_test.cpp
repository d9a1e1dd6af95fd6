/*
 * Drives actions with simulated keys, mouse and touches and checks the signals and phases that
 * come out. The fixture loads kControls into a fresh set for each test; Frame or Key changes the
 * input and runs one action pass, Watch turns each signal into a journal line, and Take hands the
 * journal over and empties it. An action has to be enabled before a pass updates it, and watched
 * before the signals that matter, or they go unrecorded. The last test leaves the hand-run frames
 * and lets a Runtime do the ordering.
 */
#include "engine/input/input_action.h"

#include "engine/core/log.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_action_system.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/engine/input/input_action_fixture.h"

#include <fmt/format.h>

namespace eng::test {
namespace {

// One action for each behaviour: Press over several keys, Tap, a plain value, a plain button and a
// pass-through over two touches. Four actions sit in Key and one in Touch, and the enabled counts
// in the tests below rest on those numbers. Fire leaves out its optional members on purpose of the
// defaults check.
constexpr std::string_view kControls = R"json({
  "name": "Controls",
  "maps": [
    {"name": "Key", "id": "m1", "actions": [
      {"name": "Move", "id": "a1", "type": "Value", "expectedControl": "Axis", "interaction": "Press",
       "initialStateCheck": true, "bindings": [
         {"id": "b1", "path": "keyboard/W"}, {"id": "b2", "path": "keyboard/S"},
         {"id": "b3", "path": "keyboard/A"}, {"id": "b4", "path": "keyboard/D"}]},
      {"name": "Jump", "id": "a2", "type": "Button", "interaction": "Tap", "initialStateCheck": false,
       "bindings": [{"id": "b5", "path": "keyboard/Space"}]},
      {"name": "View", "id": "a3", "type": "Value", "expectedControl": "Vector2", "initialStateCheck": true,
       "bindings": [{"id": "b6", "path": "mouse/delta"}]},
      {"name": "Fire", "id": "a4", "type": "Button", "bindings": [{"id": "b7", "path": "keyboard/Return"}]}
    ]},
    {"name": "Touch", "id": "m2", "actions": [
      {"name": "Pos", "id": "a5", "type": "PassThrough", "expectedControl": "Touch", "initialStateCheck": true,
       "bindings": [{"id": "b8", "path": "touchscreen/touch0"}, {"id": "b9", "path": "touchscreen/touch1"}]}
    ]}
  ]
})json";

std::string Vec(const InputActionContext& c) {
    const Vector2 v = c.ReadValue<Vector2>();
    return fmt::format("({}, {})", v.x, v.y);
}

std::string TouchText(const InputActionContext& c) {
    const Touch t = c.ReadValue<Touch>();
    // Indexed by the numeric value of the phase, so the names must stay in the order of the
    // TouchPhase enumerators.
    constexpr const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return fmt::format("#{} {} at ({}, {}) from ({}, {})", t.fingerId, kPhases[static_cast<int>(t.phase)], t.position.x,
                       t.position.y, t.startPosition.x, t.startPosition.y);
}

class InputActionTest : public ActionTest {
protected:
    InputActionTest() : m_set(Load(kControls)) {}

    // Takes a bare action name or "Map/Action". The result is dereferenced unchecked, so the path
    // must exist in kControls; tests for absent actions call FindAction themselves.
    InputAction& Action(std::string_view path) { return *m_set->FindAction(path); }

    // A derived member is destroyed before those of the base, so the journal and the connections
    // in ActionTest outlive the actions they listen to.
    std::unique_ptr<InputActionSet> m_set;
};

TEST_F(InputActionTest, TheSetKeepsItsMapsActionsAndBindingsAsWritten) {
    ASSERT_EQ(m_set->Maps().size(), 2u);
    EXPECT_EQ(m_set->Name(), "Controls");
    const InputActionMap& key = m_set->GetMap("Key");
    EXPECT_EQ(key.Id(), "m1");
    ASSERT_EQ(key.Actions().size(), 4u);
    const InputAction& move = *key.Actions()[0];
    EXPECT_EQ(move.FullName(), "Key/Move");
    EXPECT_EQ(move.Type(), InputActionType::Value);
    EXPECT_EQ(move.ExpectedControl(), InputExpectedControl::Axis);
    EXPECT_EQ(move.Interaction(), InputInteraction::Press);
    EXPECT_TRUE(move.InitialStateCheck());
    ASSERT_EQ(move.Bindings().size(), 4u);
    EXPECT_EQ(move.Bindings()[3].id, "b4");
    EXPECT_EQ(move.Bindings()[3].control.Key(), KeyCode::D);
    EXPECT_EQ(Action("Fire").InitialStateCheck(), false);  // absent: off
    EXPECT_EQ(Action("Fire").Interaction(), InputInteraction::None);
    EXPECT_EQ(Action("Touch/Pos").Bindings()[1].control.TouchIndex(), 1);
    // Move exists, but in Key: a path with a map looks in that map alone. FindAction answers null
    // for what it cannot find, while GetMap and GetAction throw.
    EXPECT_EQ(m_set->FindAction("Touch/Move"), nullptr);
    EXPECT_EQ(m_set->FindAction("Nope"), nullptr);
    EXPECT_THROW(m_set->GetMap("Mouse"), std::out_of_range);
    EXPECT_THROW(key.GetAction("Pos"), std::out_of_range);
    // A loaded set starts disabled, and nothing of it is updated.
    EXPECT_FALSE(m_set->Enabled());
    EXPECT_EQ(move.Phase(), InputActionPhase::Disabled);
    EXPECT_EQ(InputActionSystem::EnabledCount(), 0u);
}

TEST_F(InputActionTest, EnablingGoesBySetMapOrAction) {
    InputActionMap& touch = m_set->GetMap("Touch");
    touch.Enable();
    EXPECT_TRUE(touch.Enabled());
    // One enabled map does not make the set enabled; Enabled asks for all of its actions.
    EXPECT_FALSE(m_set->Enabled());
    EXPECT_EQ(InputActionSystem::EnabledCount(), 1u);
    m_set->Enable();
    EXPECT_TRUE(m_set->Enabled());
    // Touch/Pos was enabled already and is not counted twice: 1 + 4 = 5.
    EXPECT_EQ(InputActionSystem::EnabledCount(), 5u);
    EXPECT_EQ(Action("Move").Phase(), InputActionPhase::Waiting);
    Action("Jump").Disable();
    EXPECT_FALSE(m_set->GetMap("Key").Enabled());
    EXPECT_EQ(InputActionSystem::EnabledCount(), 4u);
    m_set.reset();  // destroying enabled actions takes them off the pass
    EXPECT_EQ(InputActionSystem::EnabledCount(), 0u);
    // Runs a pass after the set is gone. An action left in the system's list would be updated here
    // after its destruction.
    Frame([] { Input::SetKeyState(KeyCode::W, true); });
}

// Press on a value action: one start per press of any of its keys, however many are held, and one cancel when
// the last is released; IsPressed follows the keys.
TEST_F(InputActionTest, PressStartsAndPerformsOnThePressAndCancelsWhenEveryKeyIsUp) {
    InputAction& move = Action("Move");
    Watch(move, [](const InputActionContext& c) { return fmt::format("{}", c.ReadValue<float>()); });
    move.Enable();
    struct Step {
        KeyCode key;
        bool down;
        Journal expected;
        bool pressed;
    };
    // W and S overlap: pressing S while W is held is silent, releasing W leaves S holding the
    // action, and only the release of S cancels with value 0. D then shows that a fresh press
    // starts again.
    const Step steps[] = {
        {KeyCode::W, true, {"Key/Move.started 1", "Key/Move.performed 1"}, true},
        {KeyCode::S, true, {}, true},
        {KeyCode::W, false, {}, true},
        {KeyCode::S, false, {"Key/Move.canceled 0"}, false},
        {KeyCode::D, true, {"Key/Move.started 1", "Key/Move.performed 1"}, true},
        {KeyCode::D, false, {"Key/Move.canceled 0"}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << KeyCodeName(step.key) << (step.down ? " down" : " up"));
        Key(step.key, step.down);
        EXPECT_EQ(Take(), step.expected);
        EXPECT_EQ(move.IsPressed(), step.pressed);
        Frame();  // held or released, nothing more happens
        // An empty journal after a frame without events shows that Press reacts to changes and
        // does not repeat while a key is held.
        EXPECT_EQ(Take(), Journal{});
    }
}

TEST_F(InputActionTest, TapStartsOnThePressOncePerPressAndPerformsOnAQuickRelease) {
    InputAction& jump = Action("Jump");
    Watch(jump);
    jump.Enable();

    Key(KeyCode::Space, true);
    EXPECT_EQ(Take(), (Journal{"Key/Jump.started"}));
    EXPECT_EQ(jump.Phase(), InputActionPhase::Started);
    // With 1/60 s steps the release comes 6 frames after the press, about 0.1 s, and still counts
    // as a tap.
    Frames(5);  // held, within the tap time
    EXPECT_EQ(Take(), Journal{});
    Key(KeyCode::Space, false);
    EXPECT_EQ(Take(), (Journal{"Key/Jump.performed"}));
    EXPECT_EQ(jump.Phase(), InputActionPhase::Waiting);

    // Held past the tap time: canceled once, then nothing until the key is up and down again.
    Key(KeyCode::Space, true);
    // 20 frames are about 0.33 s, past the limit. The cancel comes while the key is still down,
    // and the later release adds nothing.
    Frames(20);
    EXPECT_EQ(Take(), (Journal{"Key/Jump.started", "Key/Jump.canceled"}));
    Key(KeyCode::Space, false);
    EXPECT_EQ(Take(), Journal{});
    Key(KeyCode::Space, true);
    EXPECT_EQ(Take(), (Journal{"Key/Jump.started"}));
    Key(KeyCode::Space, false);
    // Empties the journal of the quick tap just made, so the next check sees only its own signals.
    Take();

    // Pressed and released within one frame still starts and performs.
    Frame([] {
        Input::SetKeyState(KeyCode::Space, true);
        Input::SetKeyState(KeyCode::Space, false);
    });
    EXPECT_EQ(Take(), (Journal{"Key/Jump.started", "Key/Jump.performed"}));

    // Released and pressed again within one frame: the tap performs and the new press starts.
    Key(KeyCode::Space, true);
    EXPECT_EQ(Take(), (Journal{"Key/Jump.started"}));
    // The reverse case: the key is down at both ends of the frame. The release must be handled
    // before the new press, or the order of the two signals would be wrong.
    Frame([] {
        Input::SetKeyState(KeyCode::Space, false);
        Input::SetKeyState(KeyCode::Space, true);
    });
    EXPECT_EQ(Take(), (Journal{"Key/Jump.performed", "Key/Jump.started"}));
    EXPECT_EQ(jump.Phase(), InputActionPhase::Started);
}

TEST_F(InputActionTest, AButtonWithoutInteractionPerformsOnThePressAndCancelsOnTheRelease) {
    InputAction& fire = Action("Fire");
    Watch(fire);
    fire.Enable();
    Key(KeyCode::Return, true);
    // Half a second, longer than the hold that cancels a Tap, and still a single performed signal.
    Frames(30);  // no time limit
    Key(KeyCode::Return, false);
    EXPECT_EQ(Take(), (Journal{"Key/Fire.started", "Key/Fire.performed", "Key/Fire.canceled"}));
}

TEST_F(InputActionTest, TheMouseDeltaPerformsEveryFrameItMovesAndCancelsWhenItStops) {
    InputAction& view = Action("View");
    Watch(view, Vec);
    view.Enable();
    Frame([] { Input::SetMousePosition({100, 100}); });  // the first report only places the pointer
    EXPECT_EQ(Take(), Journal{});
    Frame([] { Input::SetMousePosition({110, 95}); });
    Frame([] { Input::SetMousePosition({120, 90}); });  // the same movement again is new input
    // (120, 90) minus (110, 95) is (10, -5), the same as the frame before. The second performed
    // line shows that an unchanged value still counts when the mouse has moved.
    EXPECT_EQ(view.ReadValue<Vector2>(), (Vector2{10, -5}));
    // The first still frame cancels with (0, 0); the second adds nothing.
    Frame();
    Frame();
    EXPECT_EQ(Take(),
              (Journal{"Key/View.started (10, -5)", "Key/View.performed (10, -5)", "Key/View.performed (10, -5)",
                       "Key/View.canceled (0, 0)"}));
    Frame([] { Input::SetMousePosition({121, 90}); });
    EXPECT_EQ(Take(), (Journal{"Key/View.started (1, 0)", "Key/View.performed (1, 0)"}));
}

TEST_F(InputActionTest, PassThroughTouchesPerformOnEveryChangeOfEitherTouch) {
    InputAction& pos = Action("Touch/Pos");
    Watch(pos, TouchText);
    pos.Enable();
    Frame([] { Input::SetTouch(1, TouchPhase::Began, {100, 50}); });
    Frame();  // stationary: no change
    // Two touches change in one frame and each gives its own signal, in the order of the bindings:
    // touch0, then touch1.
    Frame([] {
        Input::SetTouch(1, TouchPhase::Moved, {120, 60});
        Input::SetTouch(2, TouchPhase::Began, {900, 300});
    });
    EXPECT_EQ(Take(), (Journal{"Touch/Pos.performed #1 Began at (100, 50) from (100, 50)",
                               "Touch/Pos.performed #1 Moved at (120, 60) from (100, 50)",
                               "Touch/Pos.performed #2 Began at (900, 300) from (900, 300)"}));
    // With several controls bound, the action's value is that of the control that changed last.
    EXPECT_EQ(pos.ReadValue<Touch>().fingerId, 2);

    // The first finger lifts: touch0 reports the end, then the second finger takes its place in the list.
    Frame([] { Input::SetTouch(1, TouchPhase::Ended, {120, 60}); });
    // In this frame the list closes up. touch0 now reads finger 2, which is a change although that
    // finger is stationary, and touch1 reads an empty touch, printed as finger 0 Began at (0, 0).
    Frame();
    EXPECT_EQ(Take(), (Journal{"Touch/Pos.performed #1 Ended at (120, 60) from (100, 50)",
                               "Touch/Pos.performed #2 Stationary at (900, 300) from (900, 300)",
                               "Touch/Pos.performed #0 Began at (0, 0) from (0, 0)"}));
    // A pass-through action has no start and no return to Waiting; it stays Performed until it is
    // disabled, and that cancel carries the last value.
    EXPECT_EQ(pos.Phase(), InputActionPhase::Performed);
    pos.Disable();
    EXPECT_EQ(Take(), (Journal{"Touch/Pos.canceled #0 Began at (0, 0) from (0, 0)"}));
}

TEST_F(InputActionTest, TheInitialStateCheckDecidesWhetherAKeyHeldAtEnablingCounts) {
    InputAction& move = Action("Move");  // with the check
    InputAction& jump = Action("Jump");  // without
    Watch(move);
    Watch(jump);
    Key(KeyCode::W, true);
    Key(KeyCode::Space, true);
    move.Enable();
    jump.Enable();
    // No event arrives in this frame, so Move's start comes only from the key already held.
    Frame();
    EXPECT_EQ(Take(), (Journal{"Key/Move.started", "Key/Move.performed"}));
    EXPECT_TRUE(move.IsPressed());
    // Jump never saw the press, so this release must not count as a quick tap.
    Key(KeyCode::Space, false);
    EXPECT_EQ(Take(), Journal{});
    Key(KeyCode::Space, true);
    EXPECT_EQ(Take(), (Journal{"Key/Jump.started"}));
}

TEST_F(InputActionTest, DisablingAnActionUnderWayCancelsItAndStopsItsUpdates) {
    InputAction& move = Action("Move");
    Watch(move);
    move.Enable();
    Key(KeyCode::A, true);
    Take();
    move.Disable();
    // No frame has run since Disable, so the cancel is fired from within the call itself.
    EXPECT_EQ(Take(), (Journal{"Key/Move.canceled"}));
    EXPECT_EQ(move.Phase(), InputActionPhase::Disabled);
    EXPECT_FALSE(move.IsPressed());
    // Key changes while the action is disabled leave no trace, not even a start for the key that
    // is down at the end.
    Key(KeyCode::A, false);
    Key(KeyCode::A, true);
    EXPECT_EQ(Take(), Journal{});
    move.Disable();  // twice: nothing more
    EXPECT_EQ(Take(), Journal{});
}

// A listener may disable actions, its own included, or destroy other action sets in the middle of the pass.
TEST_F(InputActionTest, ListenersMayDisableActionsOrDestroyOtherSetsDuringThePass) {
    InputAction& move = Action("Move");
    InputAction& fire = Action("Fire");
    Watch(move);
    Watch(fire);
    move.Enable();
    fire.Enable();
    // Connected after Watch, so the journal has noted "started" before this listener disables Move
    // and brings on the cancel.
    Connection stop = move.Started().Connect([&](const InputActionContext&) {
        fire.Disable();
        move.Disable();
    });
    // Both keys go down in the same frame, so Fire has a press of its own waiting when Move's
    // listener disables it.
    Frame([] {
        Input::SetKeyState(KeyCode::W, true);
        Input::SetKeyState(KeyCode::Return, true);
    });
    // Move was disabled inside its start: it cancels and performs nothing; Fire is not updated after.
    EXPECT_EQ(Take(), (Journal{"Key/Move.started", "Key/Move.canceled"}));
    EXPECT_EQ(InputActionSystem::EnabledCount(), 0u);

    // Releases both keys first. Move has the initial state check, so a key still held would start
    // it without a new press.
    Key(KeyCode::W, false);
    Key(KeyCode::Return, false);
    std::unique_ptr<InputActionSet> other = Load(kControls);
    move.Enable();
    other->Enable();
    // Any update of the second set's Fire after its destruction would show up in the journal.
    Watch(*other->FindAction("Fire"));
    // Assigning to `stop` also drops the earlier listener, which would disable Move again; Move
    // reaches "performed" below because it is gone.
    stop = move.Started().Connect([&](const InputActionContext&) { other.reset(); });
    Frame([] {
        Input::SetKeyState(KeyCode::W, true);
        Input::SetKeyState(KeyCode::Return, true);
    });
    EXPECT_EQ(Take(), (Journal{"Key/Move.started", "Key/Move.performed"}));
    // Only Move is left: this set's Fire is still disabled from the first half, and the second set
    // took its five actions with it.
    EXPECT_EQ(InputActionSystem::EnabledCount(), 1u);
}

TEST_F(InputActionTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    InputAction& move = Action("Move");
    // Connected before Watch, so the exception comes ahead of the journal's listener, which must
    // still be called. The pass also goes on to "performed".
    Connection bad = move.Started().Connect([](const InputActionContext&) { throw std::runtime_error("boom"); });
    Watch(move);
    move.Enable();
    Key(KeyCode::S, true);
    EXPECT_EQ(Take(), (Journal{"Key/Move.started", "Key/Move.performed"}));
    EXPECT_TRUE(log.HasLine({"Key/Move", "boom"}, LogLevel::Error));
}

// In a running frame the actions fire in the input phase, so a component's Update already sees them.
class ActionInRuntimeProbe : public Component {
public:
    // Not owned, and read without a check in Update, so it must be set before the first tick.
    InputAction* action = nullptr;
    std::vector<InputActionPhase> seen;

protected:
    void Update() override { seen.push_back(action->Phase()); }
};

TEST_F(InputActionTest, TheRuntimeUpdatesActionsBeforeTheComponentsUpdate) {
    Runtime runtime;
    runtime.Scenes().CreateScene("Test");
    auto* probe = SceneObject::Create("Probe")->AddComponent<ActionInRuntimeProbe>();
    InputAction& fire = Action("Fire");
    probe->action = &fire;
    fire.Enable();
    // The key is pressed by a step in the input phase, so that the press and the action pass fall
    // in the same frame, ahead of the component's Update.
    Connection press = runtime.AddStep({"press",
                                        FramePhase::Input,
                                        500,
                                        [] {
                                            // The frame count is 0 in the first tick, so the press
                                            // falls in the second one.
                                            if (Time::FrameCount() == 1) Input::SetKeyState(KeyCode::Return, true);
                                        },
                                        {}});
    runtime.Tick();
    runtime.Tick();
    // One entry for each tick. Fire starts and performs within one pass, so Update sees Performed
    // and not Started in the very frame of the press.
    EXPECT_EQ(probe->seen, (std::vector<InputActionPhase>{InputActionPhase::Waiting, InputActionPhase::Performed}));
}

}  // namespace
}  // namespace eng::test
