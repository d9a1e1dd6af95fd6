/*
 * Turns script text such as "12 key_up space" into input steps, then plays them frame by frame and
 * checks the result. The parse tests run on strings, the load tests on files, and the player tests
 * on the global Input state, which key steps change directly while pointer steps go to a callback.
 * Scripts that must parse pass through ParseOk; tests of bad input read the error text of the
 * result instead. Where a test looks at presses and releases, Input::BeginFrame has to run before
 * ApplyFrame, because those flags last a single frame.
 */
#include "engine/input/input_script.h"

#include "engine/core/log.h"
#include "tests/engine/engine_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace eng {
namespace {

// A failed parse is recorded but cannot stop the calling test from inside this helper. The caller
// gets an empty script instead of a value that does not exist, so a test that indexes Steps()
// should assert the size first.
InputScript ParseOk(std::string_view text) {
    InputScriptResult r = InputScript::Parse(text, "input.txt");
    EXPECT_TRUE(r.Ok()) << r.Error();
    return r.Ok() ? std::move(r.Value()) : InputScript{};
}

TEST(InputScriptParse, EveryActionAndItsArguments) {
    using A = InputAction;
    struct Case {
        const char* line;
        InputStep expected;  // line number not compared
    };
    // Fields left out here keep the defaults of InputStep, and the loop compares them too, so an
    // argument stored in the wrong field fails the case. A path may contain spaces: in "12 hold
    // Game Form/Big Button 2" the last word is the seconds and all before it is the path. A '#'
    // inside a word belongs to the path, as in "Menu/Item#2", while one after white space starts a
    // comment.
    const Case cases[] = {
        {"0 key_down W", {.frame = 0, .action = A::KeyDown, .key = KeyCode::W}},
        {"12 key_up space", {.frame = 12, .action = A::KeyUp, .key = KeyCode::Space}},
        {"3 key_down Left Shift", {.frame = 3, .action = A::KeyDown, .key = KeyCode::LeftShift}},
        {"5 mouse_down left 640 360", {.frame = 5, .action = A::MouseDown, .button = 0, .x = 640, .y = 360}},
        {"6 mouse_up 1 10.5 0", {.frame = 6, .action = A::MouseUp, .button = 1, .x = 10.5f, .y = 0}},
        {"6 mouse_down middle 1 2", {.frame = 6, .action = A::MouseDown, .button = 2, .x = 1, .y = 2}},
        {"7 mouse_move -15 20", {.frame = 7, .action = A::MouseMove, .x = -15, .y = 20}},
        {"8 touch_down 0 100 200", {.frame = 8, .action = A::TouchDown, .touchId = 0, .x = 100, .y = 200}},
        {"9 touch_move 3 110 190", {.frame = 9, .action = A::TouchMove, .touchId = 3, .x = 110, .y = 190}},
        {"10 touch_up 3 120 180", {.frame = 10, .action = A::TouchUp, .touchId = 3, .x = 120, .y = 180}},
        {"11 click MenuForm/MapContent/Card0", {.frame = 11, .action = A::Click, .path = "MenuForm/MapContent/Card0"}},
        {"11 click Canvas/Privacy Panel/OK  ", {.frame = 11, .action = A::Click, .path = "Canvas/Privacy Panel/OK"}},
        {"11 click Menu/Item#2", {.frame = 11, .action = A::Click, .path = "Menu/Item#2"}},
        {"12 hold GameForm/Jump 0.5", {.frame = 12, .action = A::Hold, .path = "GameForm/Jump", .seconds = 0.5f}},
        {"12 hold Game Form/Big Button 2",
         {.frame = 12, .action = A::Hold, .path = "Game Form/Big Button", .seconds = 2}},
        {"  900\tquit   # done", {.frame = 900, .action = A::Quit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const InputScript script = ParseOk(c.line);
        // The next line reads element 0, so a wrong count has to end the test here.
        ASSERT_EQ(script.Steps().size(), 1u);
        const InputStep& s = script.Steps()[0];
        const InputStep& e = c.expected;
        EXPECT_EQ(s.frame, e.frame);
        EXPECT_EQ(InputActionName(s.action), InputActionName(e.action));
        EXPECT_EQ(s.key, e.key);
        EXPECT_EQ(s.button, e.button);
        EXPECT_EQ(s.touchId, e.touchId);
        // Exact comparison works for these floats because values such as 10.5 and 0.5 have an
        // exact binary form.
        EXPECT_EQ(s.x, e.x);
        EXPECT_EQ(s.y, e.y);
        EXPECT_EQ(s.path, e.path);
        EXPECT_EQ(s.seconds, e.seconds);
        // Lines count from 1, and each case is a text of one line.
        EXPECT_EQ(s.line, 1);
    }
}

TEST(InputScriptParse, CommentsBlankLinesAndOrder) {
    const InputScript script = ParseOk(
        "# a header comment\r\n"
        "\r\n"
        "10 key_down W   # run\r\n"
        "   \n"
        "2 key_down A\n"
        "10 key_up W\n"
        "2 key_up A\n"
        "#0 quit\n"
        "5 quit");
    const auto steps = script.Steps();
    ASSERT_EQ(steps.size(), 5u);
    // Sorted by frame; within a frame, file order.
    const std::vector<std::pair<std::int64_t, int>> order = {{2, 5}, {2, 7}, {5, 9}, {10, 3}, {10, 6}};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(steps[i].frame, order[i].first) << i;
        EXPECT_EQ(steps[i].line, order[i].second) << i;
    }
    ASSERT_EQ(script.StepsAt(10).size(), 2u);
    EXPECT_EQ(script.StepsAt(10)[0].action, InputAction::KeyDown);
    EXPECT_EQ(script.StepsAt(10)[1].action, InputAction::KeyUp);
    EXPECT_EQ(script.StepsAt(5).size(), 1u);
    // Frame 3 lies in a gap between steps and frame 11 after the last one; both give an empty
    // range, not the nearest steps.
    EXPECT_TRUE(script.StepsAt(3).empty());
    EXPECT_TRUE(script.StepsAt(11).empty());
    EXPECT_TRUE(ParseOk("").Steps().empty());
    EXPECT_TRUE(ParseOk("# nothing\n\n").Steps().empty());
}

TEST(InputScriptParse, BadLinesNameFileLineAndExpectation) {
    struct Case {
        const char* line;
        const char* error;  // after "input.txt:3: "
    };
    // The first argument that is missing or wrong is the one named: "4 mouse_down" lacks three but
    // reports only the button. Positions must be >= 0, while the distances of mouse_move may be
    // negative. A lone word after hold is taken as the path, so "4 hold Form/Button" complains
    // about the seconds.
    const Case cases[] = {
        {"x key_down W", "expected a frame number >= 0 first, got 'x'"},
        {"-1 key_down W", "expected a frame number >= 0 first, got '-1'"},
        {"1.5 quit", "expected a frame number >= 0 first, got '1.5'"},
        {"4",
         "expected an action (key_down, key_up, mouse_down, mouse_up, mouse_move, touch_down, touch_move, "
         "touch_up, click, hold or quit), got nothing"},
        {"4 jump",
         "expected an action (key_down, key_up, mouse_down, mouse_up, mouse_move, touch_down, "
         "touch_move, touch_up, click, hold or quit), got 'jump'"},
        {"4 KEY_DOWN W",
         "expected an action (key_down, key_up, mouse_down, mouse_up, mouse_move, touch_down, "
         "touch_move, touch_up, click, hold or quit), got 'KEY_DOWN'"},
        {"4 key_down Foo", "key_down expects a key name, got 'Foo'"},
        {"4 key_up", "key_up expects a key name, got nothing"},
        {"4 mouse_down", "mouse_down expects a button (left, right, middle, 0, 1 or 2), got nothing"},
        {"4 mouse_down 3 1 1", "mouse_down expects a button (left, right, middle, 0, 1 or 2), got '3'"},
        {"4 mouse_up left", "mouse_up expects an X position (pixels >= 0), got nothing"},
        {"4 mouse_up left -1 5", "mouse_up expects an X position (pixels >= 0), got '-1'"},
        {"4 mouse_up left 1 y", "mouse_up expects a Y position (pixels >= 0), got 'y'"},
        {"4 mouse_up left 1 2 3", "mouse_up has an extra argument '3'"},
        {"4 mouse_move 5", "mouse_move expects a DY (pixels), got nothing"},
        {"4 mouse_move a 5", "mouse_move expects a DX (pixels), got 'a'"},
        {"4 touch_down -1 0 0", "touch_down expects a touch id (a whole number >= 0), got '-1'"},
        {"4 touch_move one 0 0", "touch_move expects a touch id (a whole number >= 0), got 'one'"},
        {"4 touch_up 0 0", "touch_up expects a Y position (pixels >= 0), got nothing"},
        {"4 click", "click expects a UI path, got nothing"},
        {"4 click # a comment only", "click expects a UI path, got nothing"},
        {"4 hold", "hold expects a UI path, got nothing"},
        {"4 hold Form/Button", "hold expects seconds after the path, got nothing"},
        {"4 hold Form/Button 0", "hold expects seconds > 0, got '0'"},
        {"4 hold Form/Button soon", "hold expects seconds > 0, got 'soon'"},
        {"4 quit now", "quit has an extra argument 'now'"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("# two good lines first\n1 key_down W\n") + c.line + "\n2 quit\n";
        const InputScriptResult r = InputScript::Parse(text, "input.txt");
        EXPECT_FALSE(r.Ok()) << c.line;
        EXPECT_EQ(r.Error(), std::string("input.txt:3: ") + c.error);
    }
}

TEST(InputScriptLoad, ReadsAFileAndNamesItInErrors) {
    const test_support::TempDir temp("input_script_test");
    const auto& dir = temp.Path();
    const auto good = dir / "input_script_good.txt";
    const auto bad = dir / "input_script_bad.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile opens it.
    std::ofstream(good) << "1 key_down W\n2 key_up W\n";
    std::ofstream(bad) << "1 key_down W\n2 kick\n";

    const InputScriptResult loaded = InputScript::LoadFile(good);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    EXPECT_EQ(loaded.Value().Steps().size(), 2u);
    EXPECT_EQ(loaded.Value().FileName(), good.string());

    const InputScriptResult broken = InputScript::LoadFile(bad);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text. The list of actions that follows is left unchecked.
    EXPECT_EQ(broken.Error().rfind(bad.string() + ":2: expected an action", 0), 0u) << broken.Error();

    const InputScriptResult missing = InputScript::LoadFile(dir / "input_script_missing.txt");
    // The message has no line number, since no line was read.
    EXPECT_EQ(missing.Error(), (dir / "input_script_missing.txt").string() + ": cannot read the input script");

}

// A file that never ends, or one line that never does, is refused with its name instead of filling memory.
TEST(InputScriptLoad, SizeAndLineLengthAreBounded) {
    // This device delivers zero bytes without end and has no useful size to ask for beforehand, so
    // the limit has to act on the bytes while they are read.
    const InputScriptResult endless = InputScript::LoadFile("/dev/zero");
    EXPECT_EQ(endless.Error(), "/dev/zero: the input script is larger than 16 MiB");

    const test_support::TempDir temp("input_script_test");
    const auto& dir = temp.Path();
    const auto big = dir / "input_script_big.txt";
    {
        // The inner scope closes the stream, so all of the text is on disk before the file is
        // loaded.
        std::ofstream out(big);
        const std::string line = "1 key_down W\n";
        // The "<=" writes one line more than fits. With a limit of 16777216 bytes and 13 bytes a
        // line, 1290555 lines make 16777215 bytes, still within it; one more gives 16777228.
        for (std::size_t n = 0; n <= InputScript::kMaxFileBytes / line.size(); ++n) out << line;
    }
    EXPECT_EQ(InputScript::LoadFile(big).Error(), big.string() + ": the input script is larger than 16 MiB");

    // "1 click " takes 8 characters, so the whole line has exactly the greatest length allowed.
    // The newline after it does not count.
    const std::string longest = "1 click " + std::string(InputScript::kMaxLineLength - 8, 'x');
    EXPECT_TRUE(InputScript::Parse("0 quit\n" + longest + "\n", "input.txt").Ok());
    const InputScriptResult tooLong = InputScript::Parse("0 quit\n" + longest + "x\n2 quit\n", "input.txt");
    EXPECT_EQ(tooLong.Error(), "input.txt:2: the line is longer than 4096 characters");
    // A last line without a newline is held to the same limit.
    EXPECT_EQ(InputScript::Parse(longest + "y", "input.txt").Error(),
              "input.txt:1: the line is longer than 4096 characters");
}

class InputScriptPlayerTest : public eng::test::EngineTest {};

TEST_F(InputScriptPlayerTest, KeyStepsLandOnTheirFramesAndQuitIsReported) {
    InputScriptPlayer player(ParseOk("2 key_down W\n2 key_down Space\n3 key_up Space\n4 key_up W\n6 quit\n"));
    struct Expected {
        bool wHeld, wDown, wUp, spaceDown, spaceUp, quit;
    };
    // Indexed by frame number. A press shows as down only in its own frame: W is down and held in
    // frame 2, only held in frame 3, and up but no longer held in frame 4.
    const Expected frames[] = {
        {false, false, false, false, false, false},  // 0
        {false, false, false, false, false, false},  // 1
        {true, true, false, true, false, false},     // 2
        {true, false, false, false, true, false},    // 3
        {false, false, true, false, false, false},   // 4
        {false, false, false, false, false, false},  // 5
        {false, false, false, false, false, true},   // 6
    };
    for (std::int64_t frame = 0; frame < 7; ++frame) {
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        // Clears the down and up flags of the frame before. Called after ApplyFrame, it would wipe
        // out the changes just made.
        Input::BeginFrame();
        player.ApplyFrame(frame);
        const Expected& e = frames[frame];
        EXPECT_EQ(Input::GetKey(KeyCode::W), e.wHeld);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::W), e.wDown);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::W), e.wUp);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), e.spaceDown);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), e.spaceUp);
        EXPECT_EQ(player.QuitRequested(), e.quit);
    }
}

TEST_F(InputScriptPlayerTest, SkippedFramesStillApplyTheirStepsOnce) {
    InputScriptPlayer player(ParseOk("1 key_down A\n3 key_down B\n5 key_down C\n"));
    Input::BeginFrame();
    // The first call is for frame 4, yet the steps of frames 1 and 3 are caught up in it. C
    // belongs to frame 5 and has to wait.
    player.ApplyFrame(4);
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::B));
    EXPECT_FALSE(Input::GetKey(KeyCode::C));
    Input::BeginFrame();
    player.ApplyFrame(4);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));  // not applied a second time
}

TEST_F(InputScriptPlayerTest, PointerStepsGoToTheHandlerInOrder) {
    InputScriptPlayer player(
        ParseOk("1 mouse_down left 5 6\n1 click A/B\n2 touch_up 1 0 0\n2 hold C 1\n"
                "3 mouse_move 1 1\n"));
    std::vector<std::pair<std::int64_t, InputAction>> seen;
    std::int64_t frame = 0;
    // Captures frame by reference, so the loop below has to advance this same variable; a loop
    // variable of its own would leave 0 in every record.
    player.SetPointerHandler([&](const InputStep& step) {
        seen.emplace_back(frame, step.action);
        // Thrown after the step is recorded. ApplyFrame must catch it, log it with the script
        // line, and still deliver the hold step of the same frame.
        if (step.action == InputAction::TouchUp) throw std::runtime_error("no such finger");
    });
    LogCapture log(LogLevel::Error);
    for (frame = 0; frame < 4; ++frame) player.ApplyFrame(frame);
    const std::vector<std::pair<std::int64_t, InputAction>> expected = {{1, InputAction::MouseDown},
                                                                        {1, InputAction::Click},
                                                                        {2, InputAction::TouchUp},
                                                                        {2, InputAction::Hold},
                                                                        {3, InputAction::MouseMove}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(log.HasLine({"input.txt:3:", "touch_up", "no such finger"}, LogLevel::Error)) << log.Text();
}

TEST_F(InputScriptPlayerTest, WithoutAHandlerEachActionKindIsReportedOnce) {
    InputScriptPlayer player(
        ParseOk("1 mouse_down left 1 1\n2 mouse_down left 2 2\n3 click A/B\n4 click A/C\n5 key_down W\n"));
    LogCapture log(LogLevel::Warn);
    for (std::int64_t frame = 0; frame < 6; ++frame) player.ApplyFrame(frame);
    EXPECT_EQ(log.Count(LogLevel::Warn), 2) << log.Text();
    EXPECT_TRUE(log.HasLine({"input.txt:1:", "mouse_down"}));
    EXPECT_TRUE(log.HasLine({"input.txt:3:", "click"}));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));  // key steps still apply
}

}  // namespace
}  // namespace eng
