#include "engine/input/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace eng {
namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

struct KeyState {
    bool held;
    bool down;
    bool up;
    friend bool operator==(const KeyState&, const KeyState&) = default;
};

KeyState StateOf(KeyCode key) {
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
}

TEST_F(KeyboardTest, PressHoldReleaseAcrossFrames) {
    // Each frame: BeginFrame, then that frame's events, then what the game sees.
    struct Frame {
        std::vector<bool> events;  // SetKeyState(W, event) in order
        KeyState expected;
    };
    const Frame frames[] = {
        {{}, {false, false, false}},
        {{true}, {true, true, false}},    // pressed
        {{}, {true, false, false}},       // held
        {{true}, {true, false, false}},   // a repeat while held is no new press
        {{false}, {false, false, true}},  // released
        {{}, {false, false, false}},
        {{false}, {false, false, false}},      // releasing a key not held changes nothing
        {{true, false}, {false, true, true}},  // a tap within one frame still shows both
        {{false, true}, {true, true, false}},  // the release does nothing; the press counts
        {{false, true}, {true, true, true}},   // release and press again within one frame
    };
    int index = 0;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(::testing::Message() << "frame " << index++);
        Input::BeginFrame();
        for (bool down : frame.events) Input::SetKeyState(KeyCode::W, down);
        EXPECT_EQ(StateOf(KeyCode::W), frame.expected);
        EXPECT_EQ(StateOf(KeyCode::S), (KeyState{false, false, false}));  // other keys untouched
    }
}

TEST_F(KeyboardTest, ResetReleasesEverythingSilently) {
    Input::BeginFrame();
    Input::SetKeyState(KeyCode::Space, true);
    Input::SetKeyState(KeyCode::F12, true);
    Input::Reset();
    EXPECT_EQ(StateOf(KeyCode::Space), (KeyState{false, false, false}));
    EXPECT_EQ(StateOf(KeyCode::F12), (KeyState{false, false, false}));
}

TEST_F(KeyboardTest, NoneIsNeverHeld) {
    Input::BeginFrame();
    Input::SetKeyState(KeyCode::None, true);
    EXPECT_EQ(StateOf(KeyCode::None), (KeyState{false, false, false}));
}

TEST(KeyCodeNames, SdlNamesInAnyCase) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    const Case cases[] = {
        {"W", KeyCode::W},
        {"w", KeyCode::W},
        {"A", KeyCode::A},
        {"Z", KeyCode::Z},
        {"0", KeyCode::Digit0},
        {"9", KeyCode::Digit9},
        {"Space", KeyCode::Space},
        {"SPACE", KeyCode::Space},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Tab", KeyCode::Tab},
        {"Backspace", KeyCode::Backspace},
        {"Up", KeyCode::Up},
        {"down", KeyCode::Down},
        {"Left", KeyCode::Left},
        {"Right", KeyCode::Right},
        {"Left Shift", KeyCode::LeftShift},
        {"right shift", KeyCode::RightShift},
        {"Left Ctrl", KeyCode::LeftCtrl},
        {"Right Ctrl", KeyCode::RightCtrl},
        {"Left Alt", KeyCode::LeftAlt},
        {"Right Alt", KeyCode::RightAlt},
        {"F1", KeyCode::F1},
        {"f10", KeyCode::F10},
        {"F12", KeyCode::F12},
        {"", std::nullopt},
        {"Foo", std::nullopt},
        {"LeftShift", std::nullopt},
        {"F13", std::nullopt},
        {"Space ", std::nullopt},
        {"None", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << "'" << c.name << "'";
    }
}

TEST(KeyCodeNames, EveryKeyRoundTripsThroughItsName) {
    for (int i = static_cast<int>(KeyCode::A); i <= static_cast<int>(KeyCode::F12); ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    EXPECT_EQ(KeyCodeName(KeyCode::None), "");
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "Left Shift");
}

}  // namespace
}  // namespace eng
