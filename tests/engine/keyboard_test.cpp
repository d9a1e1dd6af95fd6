/*
 * Checks the mapping between key codes and key names in both directions. A table of spellings goes
 * through KeyCodeFromName first; then the names that KeyCodeName gives are fed back to it, so the
 * two lookups must agree.
 */
#include "engine/input/keyboard.h"

#include <gtest/gtest.h>

#include <optional>

namespace eng {
namespace {

TEST(KeyCodeNames, SdlNamesInAnyCase) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // The whole name has to match, its inner space included: "right shift" is found, but
    // "LeftShift" and "Space " with a trailing blank give nullopt.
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
    // The casts need the codes from A to F12 to follow one another without a gap, each with a
    // name.
    for (int i = static_cast<int>(KeyCode::A); i <= static_cast<int>(KeyCode::F12); ++i) {
        const auto key = static_cast<KeyCode>(i);
        const std::string_view name = KeyCodeName(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(KeyCodeFromName(name), key) << name;
    }
    // None has no name, and the text "None" finds no key, as the table above shows.
    EXPECT_EQ(KeyCodeName(KeyCode::None), "");
    EXPECT_EQ(KeyCodeName(KeyCode::LeftShift), "Left Shift");
}

}  // namespace
}  // namespace eng
