#pragma once
// Keyboard keys and their SDL names. The key state itself (held, down or up this frame) is Input's, in
// engine/input/input.h, which this header brings in so key users need only this one.
#include "engine/input/input.h"

#include <optional>
#include <string_view>

namespace eng {

// clang-format off: grouped by kind, in the order of the name table in keyboard.cpp
enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,  // F12 stays last: the name and state tables are sized by it
};
// clang-format on

// SDL's key names ("W", "7", "Space", "Return", "Left Shift", "Up", "F1"...), in any case. None has no name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The SDL name of a key ("Left Shift"); empty for None.
std::string_view KeyCodeName(KeyCode key);

}  // namespace eng
