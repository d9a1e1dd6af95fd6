// Reading controller files: what a good one holds, and each fault named with its line.
#include "engine/anim/animator_controller.h"
#include "engine/anim/anim_components.h"
#include "engine/anim/animator.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "tests/engine/engine_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::test {
namespace {

// Adds nothing to the engine fixture; it gives these tests their own suite name.
class AnimatorControllerTest : public EngineTest {};

TEST_F(AnimatorControllerTest, AGoodControllerHoldsItsParametersClipsStatesAndTransitions) {
    // One controller that uses each feature once: three kinds of parameter, shared paths, root
    // motion, a blend state, and an any-state transition placed last on purpose. The second
    // argument is only a name for the text; no such file is read.
    auto parsed = AnimatorController::Parse(R"({
      "parameters": [{"name": "Blend", "type": "Float", "default": 0.5}, {"name": "On", "type": "Bool", "default": true},
                     {"name": "Fire", "type": "Trigger"}],
      "clips": [{"name": "A", "length": 2, "loop": true, "curves": [{"path": "Arm/Hand", "position": [[0, 1, 2, 3]]},
                                                                  {"path": "Arm", "rotation": [[0, 0, 90, 0], [2, 0, 0, 0]]}]},
                {"name": "B", "length": 1, "curves": [{"path": "Arm/Hand", "position": [[0, 0, 0, 0]]}],
                 "rootMotion": [[0, 0, 0, 0], [1, 0, 1, 0]]}],
      "layers": [{"name": "Base", "defaultState": "Second",
        "states": [{"name": "First", "clip": "A", "speed": 2},
                   {"name": "Second", "blend": {"parameter": "Blend", "motions": [{"clip": "A", "threshold": 0}, {"clip": "B", "threshold": 1}]}}],
        "transitions": [{"from": "First", "to": "Second", "exitTime": 0.9, "duration": 0.25},
                        {"from": "*", "to": "First", "conditions": [{"parameter": "Fire", "mode": "If"}]}]}]
    })",
                                            "Game/Runner.controller.json");
    // Asserted so that the value below is read only after a successful parse.
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    const AnimatorController& c = *parsed.Value();
    // The name comes from the file name: Game/Runner.controller.json loses its folder and the
    // whole .controller.json ending.
    EXPECT_EQ(c.name, "Runner");
    ASSERT_EQ(c.parameters.size(), 3u);
    EXPECT_EQ(c.parameters[1].type, AnimatorParameterType::Bool);
    // Every kind of parameter keeps its default in the same float field, so true is held as 1.
    EXPECT_FLOAT_EQ(c.parameters[1].defaultValue, 1.0f);
    // The result is an index in file order, and -1 when nothing matches. The lookup respects case,
    // as the next line shows.
    EXPECT_EQ(c.FindParameter("Fire"), 2);
    EXPECT_EQ(c.FindParameter("fire"), -1);
    // Each path is stored once, in order of first use, and curves refer to it by index. Arm/Hand
    // appears in both clips but takes one slot.
    EXPECT_EQ(c.paths, (std::vector<std::string>{"Arm/Hand", "Arm"}));
    // Clip B's only curve moves Arm/Hand, so it shares index 0 with the first curve of clip A.
    EXPECT_EQ(c.clips[1].curves[0].target, 0);
    EXPECT_EQ(c.clips[0].curves[1].target, 1);
    ASSERT_EQ(c.layers.size(), 1u);
    const AnimatorLayer& layer = c.layers[0];
    // State names are turned into indices while parsing: Second is the second state, so 1.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_FLOAT_EQ(layer.states[0].speed, 2.0f);
    EXPECT_EQ(layer.states[1].blend.size(), 2u);
    // Any-state transitions are tried first, whatever their place in the file.
    ASSERT_EQ(layer.transitions.size(), 2u);
    EXPECT_EQ(layer.transitions[0].from, kAnyState);
    // This transition came first in the file and was moved behind the any-state one. Its source,
    // First, is state 0.
    EXPECT_EQ(layer.transitions[1].from, 0);
    // The exit time is optional and is read through a dereference, so a transition must have one
    // before its value is used.
    EXPECT_FLOAT_EQ(*layer.transitions[1].exitTime, 0.9f);
    EXPECT_FLOAT_EQ(layer.transitions[1].duration, 0.25f);
}

TEST_F(AnimatorControllerTest, FaultsAreRefusedWithTheFileAndLine) {
    // One faulty text, a fragment of the message it must give, and the line that message must
    // name.
    struct Case {
        const char* json;
        const char* message;
        int line;
    };
    const Case cases[] = {
        {"[]", "a controller must be a JSON object", 1},
        {"{\"layers\": []}", "at least one layer", 1},
        {"{\"layers\": [{\"name\": \"L\", \"states\": [{\"name\": \"S\", \"clip\": \"C\"}]}],\n \"extra\": 1}",
         "unknown key \"extra\"", 1},
        {"{\"parameters\": [\n{\"name\": \"P\", \"type\": \"Int\"}], \"layers\": []}", "\"type\" must be", 2},
        {"{\"parameters\": [{\"name\": \"P\", \"type\": \"Bool\"},\n{\"name\": \"P\", \"type\": \"Float\"}]}",
         "declared twice", 2},
        {"{\"clips\": [\n{\"name\": \"C\", \"length\": 0}]}", "\"length\" must be above 0", 2},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1, \"curves\": [{\"path\": \"A\", \"position\":\n[[0.5, 0, 0, 0], "
         "[0.2, 1, 1, 1]]}]}]}",
         "ascending times", 2},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1, \"rootMotion\": [[2, 0, 0, 0]]}]}", "ascending times", 1},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1, \"curves\": [{\"position\": [[0, 0, 0, 0]]}]}]}",
         "needs a \"path\"", 1},
        {"{\"layers\": [{\"name\": \"L\", \"states\": [\n{\"name\": \"S\", \"clip\": \"Missing\"}]}]}", "names no clip",
         2},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1}], \"layers\": [{\"name\": \"L\", \"states\": [\n{\"name\": "
         "\"S\"}]}]}",
         "either a \"clip\" or a \"blend\"", 2},
        {"{\"parameters\": [{\"name\": \"B\", \"type\": \"Bool\"}], \"clips\": [{\"name\": \"C\", \"length\": 1}],"
         " \"layers\": [{\"name\": \"L\", \"states\": [{\"name\": \"S\", \"blend\": {\"parameter\": \"B\", "
         "\"motions\": [{\"clip\": \"C\", \"threshold\": 0}]}}]}]}",
         "must name a float parameter", 1},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1}], \"layers\": [{\"name\": \"L\", \"states\": [{\"name\": "
         "\"S\", \"clip\": \"C\"}],"
         " \"defaultState\": \"T\"}]}",
         "\"defaultState\" must name a state", 1},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1}], \"layers\": [{\"name\": \"L\", \"states\": [{\"name\": "
         "\"S\", \"clip\": \"C\"}],"
         " \"transitions\": [\n{\"from\": \"S\", \"to\": \"S\"}]}]}",
         "needs an \"exitTime\"", 2},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1}], \"layers\": [{\"name\": \"L\", \"states\": [{\"name\": "
         "\"S\", \"clip\": \"C\"}],"
         " \"transitions\": [{\"from\": \"X\", \"to\": \"S\", \"exitTime\": 1}]}]}",
         "\"from\" must name a state", 1},
        {"{\"parameters\": [{\"name\": \"F\", \"type\": \"Float\"}], \"clips\": [{\"name\": \"C\", \"length\": 1}], "
         "\"layers\": [{\"name\": \"L\","
         " \"states\": [{\"name\": \"S\", \"clip\": \"C\"}], \"transitions\": [{\"from\": \"S\", \"to\": \"S\", "
         "\"conditions\": [\n{\"parameter\": \"F\", \"mode\": \"If\"}]}]}]}",
         "takes \"Greater\" or \"Less\"", 2},
        {"{\"parameters\": [{\"name\": \"T\", \"type\": \"Trigger\"}], \"clips\": [{\"name\": \"C\", \"length\": 1}], "
         "\"layers\": [{\"name\": \"L\","
         " \"states\": [{\"name\": \"S\", \"clip\": \"C\"}], \"transitions\": [{\"from\": \"S\", \"to\": \"S\", "
         "\"conditions\": [{\"parameter\": \"T\", \"mode\": \"IfNot\"}]}]}]}",
         "takes \"If\"", 1},
        {"{\"clips\": [{\"name\": \"C\", \"length\": 1}], \"layers\": [{\"name\": \"L\", \"states\": [{\"name\": "
         "\"S\", \"clip\": \"C\"}],"
         " \"transitions\": [{\"from\": \"S\", \"to\": \"S\", \"conditions\": [{\"parameter\": \"Nope\", \"mode\": "
         "\"If\"}]}]}]}",
         "must name a parameter", 1},
        {"{\"layers\": [", "not valid JSON", 1},
    };
    for (const Case& c : cases) {
        // Adds the faulty text to any failure message, since all cases run in one test.
        SCOPED_TRACE(c.json);
        auto parsed = AnimatorController::Parse(c.json, "bad.controller.json");
        // Stops the whole test, not just this case, because an accepted text has no error to
        // examine.
        ASSERT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.Error().find(c.message), std::string::npos) << parsed.Error();
        EXPECT_EQ(parsed.Error().rfind("bad.controller.json:" + std::to_string(c.line) + ":", 0), 0u) << parsed.Error();
    }
}

TEST_F(AnimatorControllerTest, AssetsLoadOncePerNameWhileHeldAndUnsafeNamesAreRefused) {
    test_support::TempDir dir;
    // Names under Assets/GameMain/ are looked up in this folder, so it has to be set before the
    // first load.
    Application::SetDataPath(dir.Path());
    dir.Write(
        "Walk.controller.json",
        R"({"clips": [{"name": "C", "length": 1}], "layers": [{"name": "L", "states": [{"name": "S", "clip": "C"}]}]})");
    // This result stays in scope during the second load; sharing is expected only while someone
    // still holds the controller.
    auto first = AnimatorController::Load("Assets/GameMain/Walk.controller.json");
    ASSERT_TRUE(first.Ok()) << first.Error();
    auto second = AnimatorController::Load("Assets/GameMain/Walk.controller.json");
    ASSERT_TRUE(second.Ok());
    // Compares addresses rather than contents: both callers must get the very same object, not an
    // equal copy.
    EXPECT_EQ(first.Value().get(), second.Value().get());

    auto missing = AnimatorController::Load("Assets/GameMain/None.controller.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("cannot be read"), std::string::npos) << missing.Error();
    // The name climbs out of the data folder. The load must fail, and the error has to repeat the
    // name just as it was asked for.
    auto outside = AnimatorController::Load("Assets/GameMain/../Walk.controller.json");
    ASSERT_FALSE(outside.Ok());
    EXPECT_NE(outside.Error().find("Assets/GameMain/../Walk.controller.json"), std::string::npos) << outside.Error();
}

// A file naming a controller that does not load is refused with the controller's own file and line; code that
// names one logs the same reason and leaves the animator idle.
TEST_F(AnimatorControllerTest, AControllerThatDoesNotLoadIsReportedWithItsFileAndLine) {
    // The template below names the Animator component, so that type must be registered before the
    // text is parsed.
    RegisterAnimComponents();
    test_support::TempDir dir;
    Application::SetDataPath(dir.Path());
    dir.Write("Broken.controller.json", "{\"layers\": [\n{\"name\": \"L\", \"states\": []}]}");
    // Parsing the template already loads the controller it names, so a bad controller makes the
    // template fail here and not later during play.
    auto parsed = ParseTemplate(R"({"name": "Model", "components": [
        {"type": "Animator", "controller": "Assets/GameMain/Broken.controller.json"}]})",
                                "Model.prefab");
    ASSERT_FALSE(parsed.Ok());
    EXPECT_NE(parsed.Error().find("Model.prefab"), std::string::npos) << parsed.Error();
    // The inner reason has to survive inside the template's own error; otherwise only the
    // referring file would be known, not the line to mend.
    EXPECT_NE(parsed.Error().find("Broken.controller.json:2: layer 'L' needs a list of \"states\""), std::string::npos)
        << parsed.Error();

    // Capturing must start before the controller is set, or the error line would be missed.
    LogCapture log;
    Animator animator;
    // This call returns no error, so a failed load shows only in the log and in the empty state
    // checked below.
    animator.SetController("Assets/GameMain/Broken.controller.json");
    EXPECT_EQ(animator.ControllerAsset(), nullptr);
    // With no controller there are no layers, so nothing can play.
    EXPECT_EQ(animator.LayerCount(), 0);
    // The logged line must carry the controller's own position and say that the animator stays
    // idle.
    EXPECT_TRUE(log.HasLine({"Broken.controller.json:2:", "idle"}, LogLevel::Error));
}

}  // namespace
}  // namespace eng::test
