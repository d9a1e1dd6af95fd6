/*
 * Checks how the text of an action set becomes objects, and how a touch keeps its start position.
 * Single control paths go through InputControl::FromPath; whole sets go through
 * InputActionSet::FromJson, which either returns the set or an error that begins with the source
 * name and line. OneAction wraps a fragment in a minimal valid set, so a table row shows only the
 * members under test. The loading tests need no frames, while the touch test runs them through
 * ActionTest because touch state is kept across frames.
 */
#include "engine/input/input_action_set.h"

#include "engine/input/input_control.h"
#include "tests/engine/input/input_action_fixture.h"

#include <fmt/format.h>

#include <optional>

namespace eng::test {
namespace {

TEST(InputControlTest, PathsNameKeysTheMouseDeltaAndTheFirstTenTouches) {
    struct Case {
        std::string_view path;
        // Empty means the path must be refused; the canonical text is then not looked at.
        std::optional<InputControlKind> kind;
        std::string_view canonical;
    };
    // Key names are matched without regard to case but reported in their own spelling, so
    // "keyboard/space" comes back as "keyboard/Space". A touch needs a whole number from 0 to 9
    // and nothing after it, which rules out "touch", "touch-1", "touch1x" and "touch10".
    const Case cases[] = {
        {"keyboard/W", InputControlKind::Key, "keyboard/W"},
        {"keyboard/space", InputControlKind::Key, "keyboard/Space"},
        {"keyboard/Left Shift", InputControlKind::Key, "keyboard/Left Shift"},
        {"mouse/delta", InputControlKind::MouseDelta, "mouse/delta"},
        {"touchscreen/touch0", InputControlKind::Touch, "touchscreen/touch0"},
        {"touchscreen/touch9", InputControlKind::Touch, "touchscreen/touch9"},
        {"touchscreen/touch10", std::nullopt, ""},
        {"touchscreen/touch", std::nullopt, ""},
        {"touchscreen/touch-1", std::nullopt, ""},
        {"touchscreen/touch1x", std::nullopt, ""},
        {"keyboard/", std::nullopt, ""},
        {"keyboard/NoSuchKey", std::nullopt, ""},
        {"mouse/position", std::nullopt, ""},
        {"gamepad/south", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto control = InputControl::FromPath(c.path);
        ASSERT_EQ(control.has_value(), c.kind.has_value());
        if (!control) continue;
        EXPECT_EQ(control->Kind(), *c.kind);
        EXPECT_EQ(control->Path(), c.canonical);
    }
}

// One action in one map, with `action` spliced in as the action's members after its name and id.
std::string OneAction(std::string_view action) {
    return fmt::format(R"({{"name": "S", "maps": [{{"name": "M", "id": "m", "actions": [
{{"name": "A", "id": "a", {}}}
]}}]}})",
                       action);
}

TEST(InputActionSetLoadTest, FaultsAreRefusedWithTheSourceTheLineAndWhatWasExpected) {
    struct Case {
        // Owned text, because OneAction returns a temporary that a view would not keep alive.
        std::string text;
        std::string_view expected;  // a fragment of the message, after "test.json:LINE: "
        int line;
    };
    // For a repeat the expected line is that of the second occurrence. Ids share one space across
    // kinds: the binding id "a" clashes with the id OneAction gives its action.
    const Case cases[] = {
        {"{", "not valid JSON", 1},
        {"[]", "the action set as an object", 1},
        {R"({"name": "S"})", "\"maps\" as a list", 1},
        {R"({"name": "", "maps": []})", "\"name\" as a non-empty string", 1},
        {"{\"name\": \"S\",\n\"maps\": [], \"schemes\": []}", "no key \"schemes\" in the action set", 2},
        {"{\"name\": \"S\", \"maps\": [\n{\"name\": \"M\", \"actions\": []}]}", "a \"id\" string", 2},
        {"{\"name\": \"S\", \"maps\": [{\"name\": \"M\", \"id\": \"x\", \"actions\": []},\n{\"name\": \"M\", \"id\": "
         "\"y\", \"actions\": []}]}",
         "a second action map named 'M'", 2},
        {OneAction(R"("type": "Trigger", "bindings": [])"), "\"Value\", \"Button\" or \"PassThrough\", got \"Trigger\"",
         2},
        {OneAction(R"("bindings": [])"), "a \"type\" string", 2},
        {OneAction(R"("type": "Value", "interaction": "Hold", "bindings": [])"), "got \"Hold\"", 2},
        {OneAction(R"("type": "Value", "expectedControl": "Stick", "bindings": [])"), "got \"Stick\"", 2},
        {OneAction(R"("type": "PassThrough", "interaction": "Tap", "bindings": [])"),
         "no interaction on a \"PassThrough\" action", 2},
        {OneAction(R"("type": "Value", "initialStateCheck": "yes", "bindings": [])"),
         "\"initialStateCheck\" as true or false", 2},
        {OneAction("\"type\": \"Value\", \"bindings\": [\n{\"id\": \"b\", \"path\": \"keyboard/Nope\"}]"),
         "a control path", 3},
        {OneAction("\"type\": \"Value\", \"expectedControl\": \"Vector2\", \"bindings\": [\n{\"id\": \"b\", \"path\": "
                   "\"keyboard/W\"}]"),
         "a control an action expecting \"Vector2\" can read, got \"keyboard/W\"", 3},
        {OneAction("\"type\": \"Value\", \"bindings\": [\n{\"id\": \"a\", \"path\": \"keyboard/W\"}]"),
         "ids unique within the set, \"a\" repeats", 3},
        {OneAction("\"type\": \"Value\", \"bindings\": [\n{\"id\": \"b\", \"path\": \"keyboard/W\", \"mod\": 1}]"),
         "no key \"mod\" in a binding", 3},
        {"{\"name\": \"S\", \"maps\": [{\"name\": \"M\", \"id\": \"m\", \"actions\": [\n{\"name\": \"A\", \"id\": "
         "\"a\", \"type\": \"Value\", \"bindings\": []},\n{\"name\": \"A\", \"id\": \"b\", \"type\": \"Value\", "
         "\"bindings\": []}]}]}",
         "a second action named 'A' in map 'M'", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto loaded = InputActionSet::FromJson(c.text, "test.json");
        ASSERT_FALSE(loaded.Ok());
        EXPECT_TRUE(loaded.Error().starts_with(fmt::format("test.json:{}:", c.line))) << loaded.Error();
        EXPECT_NE(loaded.Error().find(c.expected), std::string::npos) << loaded.Error();
    }
    // Built-in text has no error result to inspect: the same broken input that FromJson reports is
    // thrown here.
    EXPECT_THROW(InputActionSet::FromBuiltInJson("{", "built-in"), std::runtime_error);
}

TEST(InputActionSetLoadTest, OptionalMembersTakeTheirDefaults) {
    const auto loaded = InputActionSet::FromJson(OneAction(R"("type": "Button", "bindings": [])"), "test.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // The action belongs to the set inside `loaded`, so this reference is good only while `loaded`
    // exists.
    const InputAction& action = *loaded.Value()->FindAction("M/A");
    EXPECT_EQ(action.ExpectedControl(), InputExpectedControl::Any);
    EXPECT_EQ(action.Interaction(), InputInteraction::None);
    EXPECT_FALSE(action.InitialStateCheck());
    EXPECT_TRUE(action.Bindings().empty());
}

// Adds nothing to ActionTest; it only gives these tests a suite name of their own.
class TouchStartTest : public ActionTest {};

// A touch remembers where its finger went down, through moves and its end; a finger that lands again starts anew.
TEST_F(TouchStartTest, ATouchKeepsWhereItsFingerWentDown) {
    Frame([] { Input::SetTouch(1, TouchPhase::Began, {10, 20}); });
    Frame([] { Input::SetTouch(1, TouchPhase::Moved, {30, 40}); });
    // GetTouch takes a place in the touch list and FindTouch a finger id, so finger 1 is found at
    // place 0.
    EXPECT_EQ(Input::GetTouch(0).startPosition, (Vector2{10, 20}));
    Frame([] {
        Input::SetTouch(1, TouchPhase::Ended, {50, 60});
        Input::SetTouch(1, TouchPhase::Began, {70, 80});  // lifted and down again within the frame
    });
    // Of the two events in one frame the later one wins, and the start moves with it to (70, 80)
    // instead of staying at (10, 20).
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).startPosition, (Vector2{70, 80}));
    Frame([] { Input::SetTouch(1, TouchPhase::Canceled, {75, 85}); });
    // The cancel arrives at (75, 85), yet the start is still where the finger last landed.
    EXPECT_EQ(Input::FindTouch(1)->startPosition, (Vector2{70, 80}));
    Frame([] { Input::SetTouch(1, TouchPhase::Began, {5, 5}); });
    EXPECT_EQ(Input::FindTouch(1)->startPosition, (Vector2{5, 5}));
}

}  // namespace
}  // namespace eng::test
