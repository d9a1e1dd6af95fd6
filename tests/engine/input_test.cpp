#include "engine/input/input.h"

#include "engine/core/application.h"
#include "engine/input/keyboard.h"
#include "tests/engine/engine_test.h"
#include "tests/support/input_printers.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace eng {
namespace {

class InputTest : public eng::test::EngineTest {};

struct ButtonState {
    bool held;
    bool down;
    bool up;
    friend bool operator==(const ButtonState&, const ButtonState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ButtonState& s) {
        return out << "{held " << s.held << ", down " << s.down << ", up " << s.up << "}";
    }
};

ButtonState StateOf(KeyCode key) {
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
}

ButtonState StateOfButton(int button) {
    return {Input::GetMouseButton(button), Input::GetMouseButtonDown(button), Input::GetMouseButtonUp(button)};
}

// Keys and mouse buttons follow the same rules, so one table drives both.
struct PressFrame {
    std::vector<bool> events;  // presses (true) and releases (false), in order
    ButtonState expected;
};

const std::vector<PressFrame>& PressFrames() {
    static const std::vector<PressFrame> frames = {
        {{}, {false, false, false}},
        {{true}, {true, true, false}},    // pressed
        {{}, {true, false, false}},       // held
        {{true}, {true, false, false}},   // a repeat while held is no new press
        {{false}, {false, false, true}},  // released
        {{}, {false, false, false}},
        {{false}, {false, false, false}},      // releasing what is not held changes nothing
        {{true, false}, {false, true, true}},  // a tap within one frame still shows both
        {{false, true}, {true, true, false}},  // the release does nothing; the press counts
        {{false, true}, {true, true, true}},   // release and press again within one frame
    };
    return frames;
}

TEST_F(InputTest, KeyPressHoldReleaseAcrossFrames) {
    int index = 0;
    for (const PressFrame& frame : PressFrames()) {
        SCOPED_TRACE(::testing::Message() << "frame " << index++);
        Input::BeginFrame();
        for (bool down : frame.events) Input::SetKeyState(KeyCode::W, down);
        EXPECT_EQ(StateOf(KeyCode::W), frame.expected);
        EXPECT_EQ(StateOf(KeyCode::S), (ButtonState{false, false, false}));  // other keys untouched
    }
}

TEST_F(InputTest, MouseButtonPressHoldReleaseAcrossFrames) {
    for (int button : {0, 1, 2}) {
        Input::Reset();
        int index = 0;
        for (const PressFrame& frame : PressFrames()) {
            SCOPED_TRACE(::testing::Message() << "button " << button << ", frame " << index++);
            Input::BeginFrame();
            for (bool down : frame.events) Input::SetMouseButton(button, down);
            EXPECT_EQ(StateOfButton(button), frame.expected);
            for (int other : {0, 1, 2}) {
                if (other == button) continue;
                EXPECT_EQ(StateOfButton(other), (ButtonState{false, false, false})) << other;
            }
        }
    }
}

TEST_F(InputTest, ResetReleasesEverythingSilently) {
    Input::BeginFrame();
    Input::SetKeyState(KeyCode::Space, true);
    Input::SetKeyState(KeyCode::F12, true);
    Input::SetMouseButton(1, true);
    Input::SetMousePosition({30, 40});
    Input::AddMouseScroll({0, 1});
    Input::SetTouch(1, TouchPhase::Began, {5, 5});
    Input::Reset();
    EXPECT_EQ(StateOf(KeyCode::Space), (ButtonState{false, false, false}));
    EXPECT_EQ(StateOf(KeyCode::F12), (ButtonState{false, false, false}));
    EXPECT_EQ(StateOfButton(1), (ButtonState{false, false, false}));
    EXPECT_EQ(Input::MousePosition(), Vector2(0, 0));
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
    EXPECT_FALSE(Input::MousePresent());
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, KeysAndButtonsOutsideTheTablesAreNeverHeld) {
    Input::BeginFrame();
    Input::SetKeyState(KeyCode::None, true);
    EXPECT_EQ(StateOf(KeyCode::None), (ButtonState{false, false, false}));
    for (int button : {-1, 3, 100}) {
        Input::SetMouseButton(button, true);
        EXPECT_EQ(StateOfButton(button), (ButtonState{false, false, false})) << button;
    }
    EXPECT_FALSE(Input::MousePresent());  // a button that does not exist reports no mouse
    for (int button : {0, 1, 2}) EXPECT_EQ(StateOfButton(button), (ButtonState{false, false, false})) << button;
}

TEST_F(InputTest, MouseDeltaAddsUpTheMovesOfOneFrame) {
    Input::BeginFrame();
    Input::SetMousePosition({100, 50});
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 50));
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));  // the first report places the pointer: no move

    Input::BeginFrame();
    EXPECT_EQ(Input::MousePosition(), Vector2(100, 50));  // the position stays, the delta does not
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));
    Input::SetMousePosition({110, 40});  // right and down
    Input::SetMousePosition({115, 30});
    Input::SetMousePosition({112, 35});
    EXPECT_EQ(Input::MousePosition(), Vector2(112, 35));
    EXPECT_EQ(Input::MouseDelta(), Vector2(12, -15));  // down is negative

    Input::BeginFrame();
    Input::SetMousePosition({112, 35});
    EXPECT_EQ(Input::MouseDelta(), Vector2(0, 0));
}

TEST_F(InputTest, ScrollAddsUpWithinAFrameAndClears) {
    Input::BeginFrame();
    Input::AddMouseScroll({0, 1});
    Input::AddMouseScroll({0.5f, 2});
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0.5f, 3));
    Input::BeginFrame();
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, AnyMouseReportMakesTheMousePresent) {
    struct Case {
        const char* what;
        void (*report)();
    };
    const Case cases[] = {
        {"a position", [] { Input::SetMousePosition(Vector2(1, 1)); }},
        {"a press", [] { Input::SetMouseButton(2, true); }},
        {"a release", [] { Input::SetMouseButton(0, false); }},
        {"the wheel", [] { Input::AddMouseScroll(Vector2(0, -1)); }},
    };
    for (const Case& c : cases) {
        Input::Reset();
        Input::BeginFrame();
        EXPECT_FALSE(Input::MousePresent()) << c.what;
        c.report();
        EXPECT_TRUE(Input::MousePresent()) << c.what;
        Input::BeginFrame();
        EXPECT_TRUE(Input::MousePresent()) << c.what << " (it stays present)";
    }
}

// Expects the touch list to be exactly these (fingerId, phase, position, delta), in this order.
struct ExpectedTouch {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

void ExpectTouches(const std::vector<ExpectedTouch>& expected) {
    ASSERT_EQ(Input::TouchCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "touch " << i);
        const Touch t = Input::GetTouch(static_cast<int>(i));
        const ExpectedTouch& e = expected[i];
        EXPECT_EQ(t.fingerId, e.fingerId);
        EXPECT_EQ(t.phase, e.phase);
        EXPECT_EQ(t.position, e.position);
        EXPECT_EQ(t.deltaPosition, e.delta);
        const Touch* found = Input::FindTouch(e.fingerId);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->position, e.position);
    }
}

TEST_F(InputTest, TouchLifeFromBeganToGone) {
    using P = TouchPhase;
    Input::BeginFrame();
    EXPECT_EQ(Input::FreeFingerId(), 1);
    Input::SetTouch(Input::FreeFingerId(), P::Began, {100, 200});
    ExpectTouches({{1, P::Began, {100, 200}, {0, 0}}});

    Input::BeginFrame();  // no move: Stationary
    ExpectTouches({{1, P::Stationary, {100, 200}, {0, 0}}});
    EXPECT_EQ(Input::FreeFingerId(), 2);
    Input::SetTouch(2, P::Began, {500, 10});
    ExpectTouches({{1, P::Stationary, {100, 200}, {0, 0}}, {2, P::Began, {500, 10}, {0, 0}}});

    Input::BeginFrame();
    Input::SetTouch(1, P::Moved, {110, 190});
    Input::SetTouch(1, P::Moved, {115, 195});
    Input::SetTouch(2, P::Moved, {500, 10});  // reported but in place: still Stationary
    ExpectTouches({{1, P::Moved, {115, 195}, {15, -5}}, {2, P::Stationary, {500, 10}, {0, 0}}});

    Input::BeginFrame();
    ExpectTouches({{1, P::Stationary, {115, 195}, {0, 0}}, {2, P::Stationary, {500, 10}, {0, 0}}});
    Input::SetTouch(1, P::Ended, {120, 195});
    ExpectTouches({{1, P::Ended, {120, 195}, {5, 0}}, {2, P::Stationary, {500, 10}, {0, 0}}});
    Input::SetTouch(1, P::Moved, {0, 0});  // an ended finger takes no more moves
    ExpectTouches({{1, P::Ended, {120, 195}, {5, 0}}, {2, P::Stationary, {500, 10}, {0, 0}}});
    EXPECT_EQ(Input::FreeFingerId(), 3);  // finger 1 is still listed this frame

    Input::BeginFrame();
    ExpectTouches({{2, P::Stationary, {500, 10}, {0, 0}}});
    EXPECT_EQ(Input::FindTouch(1), nullptr);
    EXPECT_EQ(Input::FreeFingerId(), 1);  // the lowest free id is reused

    Input::SetTouch(2, P::Canceled, {500, 10});
    ExpectTouches({{2, P::Canceled, {500, 10}, {0, 0}}});
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TouchEdgeCases) {
    using P = TouchPhase;
    Input::BeginFrame();
    // A finger that moves in the frame it went down still reads Began, with its movement.
    Input::SetTouch(1, P::Began, {10, 10});
    Input::SetTouch(1, P::Moved, {20, 5});
    // A repeated Began for a finger down is a move.
    Input::SetTouch(1, P::Began, {25, 5});
    // Down and up within one frame: listed once, Ended.
    Input::SetTouch(2, P::Began, {50, 50});
    Input::SetTouch(2, P::Ended, {50, 50});
    // Ids below 1 name no finger; fingers not down ignore all but Began.
    Input::SetTouch(0, P::Began, {1, 1});
    Input::SetTouch(-3, P::Began, {1, 1});
    Input::SetTouch(7, P::Moved, {1, 1});
    Input::SetTouch(8, P::Ended, {1, 1});
    ExpectTouches({{1, P::Began, {25, 5}, {15, -5}}, {2, P::Ended, {50, 50}, {0, 0}}});

    // A finger that went down again in the frame it ended is a new touch in the same place in the list.
    Input::SetTouch(2, P::Began, {60, 60});
    ExpectTouches({{1, P::Began, {25, 5}, {15, -5}}, {2, P::Began, {60, 60}, {0, 0}}});

    for (int index : {-1, 2, 50}) {
        EXPECT_EQ(Input::GetTouch(index).fingerId, 0) << index;
    }
    EXPECT_EQ(Input::FindTouch(0), nullptr);
    EXPECT_EQ(Input::FindTouch(3), nullptr);
}

// The lowest free id and the listed touches follow a plain model through random downs, lifts and frames, with
// ids far apart as well as dense ones.
TEST_F(InputTest, FreeFingerIdIsAlwaysTheLowestIdNotListed) {
    using P = TouchPhase;
    std::mt19937 random(7);
    std::map<int, bool> listed;  // finger -> ended this frame
    std::vector<int> order;      // the model's list order
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        const int choice = std::uniform_int_distribution<int>(0, 9)(random);
        if (choice == 0) {
            Input::BeginFrame();
            std::erase_if(order, [&](int id) { return listed[id]; });
            std::erase_if(listed, [](const auto& entry) { return entry.second; });
        } else if (choice <= 5) {
            // Now and then the largest id there is, which has no next id.
            const int far =
                step % 97 == 0 ? std::numeric_limits<int>::max() : std::uniform_int_distribution<int>(1, 1000)(random);
            const int id = choice == 1 ? far : Input::FreeFingerId();
            Input::SetTouch(id, P::Began, {1, 1});
            if (!listed.contains(id)) order.push_back(id);
            listed[id] = false;
        } else if (!order.empty()) {
            const int id = order[std::uniform_int_distribution<std::size_t>(0, order.size() - 1)(random)];
            Input::SetTouch(id, P::Ended, {2, 2});
            listed[id] = true;
        }
        int lowest = 1;
        while (listed.contains(lowest)) ++lowest;
        ASSERT_EQ(Input::FreeFingerId(), lowest);
        ASSERT_EQ(Input::TouchCount(), static_cast<int>(order.size()));
        for (std::size_t i = 0; i < order.size(); ++i) {
            ASSERT_EQ(Input::GetTouch(static_cast<int>(i)).fingerId, order[i]);
            ASSERT_EQ(Input::FindTouch(order[i])->phase == P::Ended, listed[order[i]]);
        }
    }
}

TEST_F(InputTest, ScreenFromTopLeftFlipsYByTheScreenHeight) {
    struct Case {
        Vector2 topLeft;
        Vector2 bottomLeft;
    };
    const Case at720[] = {
        {{0, 0}, {0, 720}},      {{1280, 720}, {1280, 0}},           {{640, 360}, {640, 360}},
        {{100, 700}, {100, 20}}, {{10.5f, 0.25f}, {10.5f, 719.75f}},
    };
    ASSERT_EQ(Application::ScreenHeight(), 720);  // the headless screen
    for (const Case& c : at720) {
        EXPECT_EQ(ScreenFromTopLeft(c.topLeft.x, c.topLeft.y), c.bottomLeft) << c.topLeft.x << "," << c.topLeft.y;
    }
    Application::SetScreenSize(1920, 1080);
    EXPECT_EQ(ScreenFromTopLeft(100, 700), Vector2(100, 380));
}

}  // namespace
}  // namespace eng
