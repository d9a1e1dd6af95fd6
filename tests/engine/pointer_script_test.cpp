/*
 * Plays short input scripts frame by frame and compares the mouse and touch state that game code
 * would read with what each step should produce. ScriptedFrames joins the script player to the
 * pointer driver and steps time and input together; FakeUi answers the driver's questions about
 * where an element is. Time, input and screen size are global, so a test starts from StartOver,
 * builds its FakeUi before its ScriptedFrames, sets the resolver, and then calls Next once per
 * frame. The last test bounds the cost of many fingers.
 */
#include "engine/input/pointer_script.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "tests/engine/engine_test.h"
#include "tests/support/input_printers.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace eng {
namespace {

// A script played through the driver the way the frame loop plays it: each Next() starts a frame, applies its
// input, and leaves that frame's state readable until the next call.
class ScriptedFrames {
public:
    // The name given here matches the one given to the parser; the warnings checked below begin
    // with it.
    explicit ScriptedFrames(std::string_view text) : m_driver("input.txt"), m_player(Parse(text)) {
        m_driver.Attach(m_player);
    }
    // Closes the last frame, so a test that plays several scripts in a loop can reset the clock
    // for the next one with no frame open.
    ~ScriptedFrames() {
        if (m_started) Time::EndFrame();
    }

    PointerScriptDriver& Driver() { return m_driver; }

    // Returns the number of the frame just started.
    std::int64_t Next() {
        // The previous frame ends only now, which is what keeps its state readable between calls.
        if (m_started) Time::EndFrame();
        m_started = true;
        // The fixed step set by StartOver decides how far time advances, not the zero passed here:
        // with a 0.1 s step, the first frame is already at 0.1 s.
        Time::BeginFrame(0.0f);
        Input::BeginFrame();
        // The driver goes first so a release that is due lands before this frame's script steps. A
        // click can then let go of the previous one and press again in the same frame.
        m_driver.ApplyFrame();
        m_player.ApplyFrame(Time::FrameCount());
        return Time::FrameCount();
    }

private:
    static InputScript Parse(std::string_view text) {
        InputScriptResult r = InputScript::Parse(text, "input.txt");
        // ASSERT needs a function returning void, so a parse failure is recorded with EXPECT and
        // an empty script is played instead.
        EXPECT_TRUE(r.Ok()) << r.Error();
        return r.Ok() ? std::move(r.Value()) : InputScript{};
    }

    PointerScriptDriver m_driver;
    InputScriptPlayer m_player;
    bool m_started = false;
};

class PointerScriptTest : public eng::test::EngineTest {
protected:
    void SetUp() override { StartOver(1.0f / 60.0f); }
    // Static and separate from SetUp so table tests can rerun it per case with another step. Call
    // it before building ScriptedFrames: it puts the frame count back to 0, and script steps are
    // keyed to frame numbers.
    static void StartOver(float step) {
        Input::Reset();
        Application::Reset();  // the headless screen, 1280x720
        Time::Reset({step, std::nullopt});
    }
};

// A stand-in for the UI toolkit: fixed element centres, and a record of the paths asked for.
struct FakeUi {
    // The transparent comparator lets a string_view path be looked up without building a string.
    // Centres are in bottom-left pixels and reach the pointer unflipped.
    std::map<std::string, Vector2, std::less<>> centres;
    std::vector<std::string> asked;

    PointerScriptDriver::PathResolver Resolver() {
        // Captures this, so the FakeUi must outlive the driver holding the resolver; declaring it
        // before ScriptedFrames ensures that.
        return [this](std::string_view path) -> std::optional<Vector2> {
            // Recorded before the lookup, so paths that are not found are listed too.
            asked.emplace_back(path);
            const auto it = centres.find(path);
            if (it == centres.end()) return std::nullopt;
            return it->second;
        };
    }
};

// The left-button state and pointer expected in one frame. Down and up are true just in the frame
// of the change, held for as long as the button stays pressed.
struct MouseFrame {
    bool held, down, up;
    Vector2 position;
    Vector2 delta;
};

// Positions are compared exactly, which works because the scripts use whole pixels.
void ExpectMouse(const MouseFrame& e, int button = 0) {
    EXPECT_EQ(Input::GetMouseButton(button), e.held);
    EXPECT_EQ(Input::GetMouseButtonDown(button), e.down);
    EXPECT_EQ(Input::GetMouseButtonUp(button), e.up);
    EXPECT_EQ(Input::MousePosition(), e.position);
    EXPECT_EQ(Input::MouseDelta(), e.delta);
}

TEST_F(PointerScriptTest, MouseStepsLandOnTheirFramesInBottomLeftPixels) {
    ScriptedFrames run(
        "0 mouse_move 10 20\n"
        "1 mouse_down left 100 200\n"
        "2 mouse_move 10 20\n"
        "2 mouse_move 5 -4\n"
        "4 mouse_up left 0 720\n");
    // One row per frame from 0. Button steps carry absolute top-left pixels, flipped by the 720
    // screen height: y 200 becomes 520. Moves are relative: 10 + 5 and -(20 - 4) take (100, 520)
    // to (115, 504).
    const MouseFrame frames[] = {
        {false, false, false, {10, -20}, {0, 0}},  // DY positive downward reads as -DY; appearing is no move
        {true, true, false, {100, 520}, {90, 540}},
        {true, false, false, {115, 504}, {15, -16}},  // two moves in a frame add up
        {true, false, false, {115, 504}, {0, 0}},
        {false, false, true, {0, 0}, {-115, -504}},  // the top-left y 720 is the bottom row
        {false, false, false, {0, 0}, {0, 0}},
    };
    for (const MouseFrame& expected : frames) {
        const std::int64_t frame = run.Next();
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        ExpectMouse(expected);
    }
    EXPECT_TRUE(Input::MousePresent());
}

TEST_F(PointerScriptTest, OtherButtonsPressWhereTheScriptSays) {
    ScriptedFrames run("0 mouse_down right 1280 0\n1 mouse_down middle 3 4\n2 mouse_up right 5 6\n");
    run.Next();
    // Right is button 1 and middle is button 2. The top-right corner (1280, 0) reads as (1280,
    // 720).
    ExpectMouse({true, true, false, {1280, 720}, {0, 0}}, 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    run.Next();
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_EQ(Input::MousePosition(), Vector2(3, 716));
    run.Next();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // Lifting the right button leaves the middle one held; buttons are tracked separately.
    EXPECT_TRUE(Input::GetMouseButton(2));
}

TEST_F(PointerScriptTest, ClickPressesOnTheElementAndReleasesTheNextFrame) {
    FakeUi ui;
    ui.centres = {{"MenuForm/Start Button", {640, 100}}, {"MenuForm/Quit", {900, 50}}};
    ScriptedFrames run(
        "2 click MenuForm/Start Button\n"
        "5 click MenuForm/Start Button\n"
        "6 click MenuForm/Quit\n");
    run.Driver().SetPathResolver(ui.Resolver());
    const Vector2 start{640, 100};
    const Vector2 quit{900, 50};
    const MouseFrame frames[] = {
        {false, false, false, {0, 0}, {0, 0}},   // 0
        {false, false, false, {0, 0}, {0, 0}},   // 1
        {true, true, false, start, {0, 0}},      // 2: pressed on the centre (the pointer appears there)
        {false, false, true, start, {0, 0}},     // 3: released where it was pressed
        {false, false, false, start, {0, 0}},    // 4
        {true, true, false, start, {0, 0}},      // 5
        {true, true, true, quit, quit - start},  // 6: the first click's release, then a fresh press
        {false, false, true, quit, {0, 0}},      // 7
        {false, false, false, quit, {0, 0}},     // 8
    };
    for (const MouseFrame& expected : frames) {
        const std::int64_t frame = run.Next();
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        ExpectMouse(expected);
    }
    // Three lookups for three clicks over nine frames: the path is resolved at the press, and the
    // release does not ask again.
    const std::vector<std::string> asked = {"MenuForm/Start Button", "MenuForm/Start Button", "MenuForm/Quit"};
    EXPECT_EQ(ui.asked, asked);
}

TEST_F(PointerScriptTest, AReleaseNeverLandsInTheFrameOfItsPress) {
    FakeUi ui;
    ui.centres = {{"Form/Button", {10, 10}}};
    ScriptedFrames run("1 click Form/Button\n");
    run.Driver().SetPathResolver(ui.Resolver());
    run.Next();
    run.Next();
    // The release is already pending here, so without a check on the frame this call would end the
    // press before game code saw the button held.
    run.Driver().ApplyFrame();  // a second call after the player, in the frame of the press
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    run.Next();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerScriptTest, AClickDuringAHoldEndsTheHoldAndPressesAfresh) {
    FakeUi ui;
    ui.centres = {{"GameForm/Jump", {100, 100}}, {"GameForm/Pause", {1200, 700}}};
    ScriptedFrames run("0 hold GameForm/Jump 1\n3 click GameForm/Pause\n20 mouse_down left 0 0\n");
    run.Driver().SetPathResolver(ui.Resolver());
    for (std::int64_t frame = 0; frame < 3; ++frame) run.Next();
    EXPECT_TRUE(Input::GetMouseButton(0));
    run.Next();  // 3: the hold lets go, the click presses
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(1200, 700));
    run.Next();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The hold's own release time (1 s, frame 59) passes without touching a later press.
    for (std::int64_t frame = 5; frame <= 70; ++frame) {
        // One second is 60 frames at this step, so a release left over from the hold would fall
        // inside this loop while the button pressed at frame 20 is down, and fail the checks.
        run.Next();
        EXPECT_EQ(Input::GetMouseButton(0), frame >= 20) << frame;
        EXPECT_FALSE(Input::GetMouseButtonUp(0)) << frame;
    }
}

TEST_F(PointerScriptTest, ScriptedButtonZeroTakesOverFromAClick) {
    FakeUi ui;
    ui.centres = {{"Form/Button", {10, 10}}};
    // Both presses fall in frame 0, the script's own second. From then on the button belongs to
    // the script, and only its mouse_up in frame 2 ends the press.
    ScriptedFrames run("0 click Form/Button\n0 mouse_down left 20 700\n2 mouse_up left 20 700\n");
    run.Driver().SetPathResolver(ui.Resolver());
    run.Next();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    run.Next();  // the click's release is dropped: the script holds the button now
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    run.Next();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerScriptTest, HoldReleasesOnceItsSecondsOfGameTimeHavePassed) {
    struct Case {
        float step;  // seconds per frame
        const char* script;
        std::int64_t pressFrame;
        std::int64_t releaseFrame;
    };
    // The release comes in the first frame whose game time is at least the hold's length after the
    // press, and at the earliest one frame later. With 0.1 s steps, a 0.25 s hold has lasted 0.2 s
    // at frame 2 and 0.3 s at frame 3, so it ends at 3.
    const Case cases[] = {
        {1.0f / 60.0f, "2 hold GameForm/Jump 0.5\n", 2, 32},  // 30 frames of 1/60 s
        {0.1f, "0 hold GameForm/Jump 0.25\n", 0, 3},          // the first frame past the time
        {0.1f, "1 hold GameForm/Jump 0.1\n", 1, 2},
        {0.5f, "0 hold GameForm/Jump 0.01\n", 0, 1},  // never in the frame of the press
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        StartOver(c.step);
        FakeUi ui;
        ui.centres = {{"GameForm/Jump", {1200, 80}}};
        ScriptedFrames run(c.script);
        run.Driver().SetPathResolver(ui.Resolver());
        // The two frames past the release show that the up edge lasts one frame and that nothing
        // presses again.
        for (std::int64_t frame = 0; frame <= c.releaseFrame + 2; ++frame) {
            ASSERT_EQ(run.Next(), frame);
            SCOPED_TRACE(::testing::Message() << "frame " << frame);
            EXPECT_EQ(Input::GetMouseButton(0), frame >= c.pressFrame && frame < c.releaseFrame);
            EXPECT_EQ(Input::GetMouseButtonDown(0), frame == c.pressFrame);
            EXPECT_EQ(Input::GetMouseButtonUp(0), frame == c.releaseFrame);
            // Before the press the pointer has not reached the element, so its position is checked
            // only from there on.
            if (frame >= c.pressFrame) {
                EXPECT_EQ(Input::MousePosition(), Vector2(1200, 80));
            }
        }
    }
}

TEST_F(PointerScriptTest, HoldFollowsGameTimeNotFrames) {
    FakeUi ui;
    ui.centres = {{"GameForm/Jump", {1, 1}}};
    StartOver(0.1f);
    ScriptedFrames run("0 hold GameForm/Jump 0.2\n");
    run.Driver().SetPathResolver(ui.Resolver());
    run.Next();  // pressed at 0.1 s
    // With a zero scale frames still run but game time stays at 0.1 s, so the hold makes no
    // progress.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 5; ++i) {
        run.Next();
        EXPECT_TRUE(Input::GetMouseButton(0)) << "paused frame " << i;
    }
    Time::SetTimeScale(1.0f);
    run.Next();  // 0.2 s
    EXPECT_TRUE(Input::GetMouseButton(0));
    // 0.2 s have now passed since the press at 0.1 s, which is the full length of the hold.
    run.Next();  // 0.3 s
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerScriptTest, AnElementNotFoundIsLoggedAndSkipped) {
    struct Case {
        bool withResolver;
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {true, "1 mouse_move 5 5\n2 click MenuForm/Missing\n3 mouse_move 1 0\n",
         "input.txt:2: click 'MenuForm/Missing': no UI element on screen at that path; skipping the step"},
        {true, "1 mouse_move 5 5\n2 hold Canvas/Gone 1\n3 mouse_move 1 0\n",
         "input.txt:2: hold 'Canvas/Gone': no UI element on screen at that path; skipping the step"},
        {false, "1 mouse_move 5 5\n2 click MenuForm/Start\n3 mouse_move 1 0\n",
         "input.txt:2: click 'MenuForm/Start': no UI is available to find the element in; skipping the step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        StartOver(1.0f / 60.0f);
        FakeUi ui;
        ui.centres = {{"MenuForm/Start", {50, 50}}};
        ScriptedFrames run(c.script);
        // Without a resolver the element cannot be looked up even though the FakeUi knows it, and
        // the warning gives that reason instead.
        if (c.withResolver) run.Driver().SetPathResolver(ui.Resolver());
        // Made anew for each case, so the count of one warning below covers this script alone.
        LogCapture log(LogLevel::Warn);
        for (int frame = 0; frame < 5; ++frame) {
            run.Next();
            EXPECT_FALSE(Input::GetMouseButton(0)) << frame;
            EXPECT_FALSE(Input::GetMouseButtonDown(0)) << frame;
            EXPECT_FALSE(Input::GetMouseButtonUp(0)) << frame;
        }
        // The moves at frames 1 and 3 add up to (6, 5) downward, read as (6, -5); a skipped step
        // that moved the pointer would change this.
        EXPECT_EQ(Input::MousePosition(), Vector2(6, -5));  // the pointer stayed put; later steps still ran
        EXPECT_EQ(log.Count(LogLevel::Warn), 1) << log.Text();
        EXPECT_TRUE(log.Contains(c.message, LogLevel::Warn)) << log.Text();
    }
}

TEST_F(PointerScriptTest, TouchStepsDriveFingersNumberedFromOne) {
    using P = TouchPhase;
    ScriptedFrames run(
        "0 touch_down 0 100 100\n"
        "1 touch_move 0 110 90\n"
        "1 touch_down 7 600 700\n"
        "3 touch_up 0 120 80\n"
        "4 touch_up 7 600 700\n");
    struct Expected {
        int fingerId;
        P phase;
        Vector2 position;
        Vector2 delta;
    };
    // Touch positions are absolute, unlike mouse_move: y 90 becomes 630. Script touches 0 and 7
    // become fingers 1 and 2. A lift may also move the finger, as in frame 3, and the ended touch
    // stays listed for that frame and is gone in the next.
    const std::vector<std::vector<Expected>> frames = {
        {{1, P::Began, {100, 620}, {0, 0}}},
        {{1, P::Moved, {110, 630}, {10, 10}}, {2, P::Began, {600, 20}, {0, 0}}},
        {{1, P::Stationary, {110, 630}, {0, 0}}, {2, P::Stationary, {600, 20}, {0, 0}}},
        {{1, P::Ended, {120, 640}, {10, 10}}, {2, P::Stationary, {600, 20}, {0, 0}}},
        {{2, P::Ended, {600, 20}, {0, 0}}},
        {},
    };
    for (const auto& expected : frames) {
        const std::int64_t frame = run.Next();
        SCOPED_TRACE(::testing::Message() << "frame " << frame);
        ASSERT_EQ(Input::TouchCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Touch t = Input::GetTouch(static_cast<int>(i));
            EXPECT_EQ(t.fingerId, expected[i].fingerId) << i;
            EXPECT_EQ(t.phase, expected[i].phase) << i;
            EXPECT_EQ(t.position, expected[i].position) << i;
            EXPECT_EQ(t.deltaPosition, expected[i].delta) << i;
        }
    }
    EXPECT_FALSE(Input::MousePresent());  // touches are not a mouse
}

TEST_F(PointerScriptTest, AFreedFingerIdIsReusedAndUnknownTouchesAreSkipped) {
    // Script touch numbers and finger ids are separate: touch 3 goes down as finger 1, and after
    // it lifts touch 4 gets finger 1. The last step names touch 3 again and must not lift the
    // finger that touch 4 now holds.
    ScriptedFrames run(
        "0 touch_down 3 10 10\n"
        "1 touch_up 3 10 10\n"
        "1 touch_move 4 10 10\n"
        "2 touch_down 4 20 20\n"
        "3 touch_up 3 0 0\n");
    LogCapture log(LogLevel::Warn);
    run.Next();
    ASSERT_NE(Input::FindTouch(1), nullptr);
    run.Next();
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(Input::TouchCount(), 1);  // touch 4 was never down
    run.Next();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // finger 1 is free again
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(20, 700));
    run.Next();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);  // touch 3 is no longer down
    EXPECT_EQ(log.Count(LogLevel::Warn), 2) << log.Text();
    EXPECT_TRUE(log.HasLine({"input.txt:3:", "touch_move", "touch 4"}));
    EXPECT_TRUE(log.HasLine({"input.txt:5:", "touch_up", "touch 3"}));
}

// Finger bookkeeping costs the same per touch however many fingers are down: 20 000 fingers go down in one
// frame, every other one lifts, new ones take the freed ids, and then a move a frame for 20 000 frames.
TEST_F(PointerScriptTest, TwentyThousandTouchesPlayInLinearTime) {
    constexpr int kFingers = 20000;
    std::string text;
    for (int i = 0; i < kFingers; ++i) text += fmt::format("0 touch_down {} 10 10\n", i);
    for (int i = 0; i < kFingers; i += 2) text += fmt::format("1 touch_up {} 10 10\n", i);
    for (int i = 0; i < kFingers / 2; ++i) text += fmt::format("2 touch_down {} 20 20\n", kFingers + i);
    // Script touch 1 is finger 2, which stays down throughout. It moves to x equal to the frame
    // number, so its last position shows that the final step was applied.
    for (int frame = 3; frame < 3 + kFingers; ++frame) text += fmt::format("{} touch_move 1 {} 30\n", frame, frame);

    // Processor time, not wall time, so other programs running meanwhile do not count.
    const std::clock_t start = std::clock();
    // The clock is already running, so parsing the 60 000 steps counts toward the limit as well as
    // playing them.
    ScriptedFrames run(text);
    run.Next();
    ASSERT_EQ(Input::TouchCount(), kFingers);
    EXPECT_EQ(Input::GetTouch(kFingers - 1).fingerId, kFingers);
    run.Next();
    run.Next();
    // 10 000 fingers lifted in frame 1 and 10 000 came down in frame 2, so the count is back to 20
    // 000.
    ASSERT_EQ(Input::TouchCount(), kFingers);
    // Script touch 2i went down as finger 2i + 1 and lifted; the new fingers took those ids, lowest first.
    for (int i = 0; i < kFingers / 2; ++i) {
        // The fingers that stayed down fill the first half of the list and the new ones follow in
        // the order they went down, hence the offset.
        ASSERT_EQ(Input::GetTouch(kFingers / 2 + i).fingerId, 2 * i + 1) << i;
    }
    for (int frame = 3; frame < 3 + kFingers; ++frame) run.Next();
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    const Touch* moved = Input::FindTouch(2);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->position.x, 3 + kFingers - 1);
    // Finger 4 is script touch 3, which neither lifted nor moved.
    EXPECT_EQ(Input::FindTouch(4)->phase, TouchPhase::Stationary);
    // If a move cost a pass over the fingers down, the 20 000 move frames alone would make 400
    // million visits; the limit is there to catch such growth.
    EXPECT_LT(seconds, 1.0);
}

}  // namespace
}  // namespace eng
