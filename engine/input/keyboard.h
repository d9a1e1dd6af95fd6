#pragma once
// Keyboard keys and the per-frame input state game code polls: whether a key is held, went down this frame or
// came up this frame. The frame loop feeds it (platform events or scripted input); game code only reads.
//
// Input is static and belongs to the main thread.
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
    F12,  // F12 stays last: the state table is sized by it
};
// clang-format on

// SDL's key names ("W", "7", "Space", "Return", "Left Shift", "Up", "F1"...), in any case. None has no name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The SDL name of a key ("Left Shift"); empty for None.
std::string_view KeyCodeName(KeyCode key);

class Input {
public:
    static bool GetKey(KeyCode key);      // held now
    static bool GetKeyDown(KeyCode key);  // pressed during this frame
    static bool GetKeyUp(KeyCode key);    // released during this frame

    // Frame loop only. BeginFrame clears the this-frame flags; call it at the start of each frame, before that
    // frame's events are applied.
    static void BeginFrame();
    // A press of a key already held, or a release of a key not held, changes nothing. A press and a release in
    // the same frame both show: GetKeyDown and GetKeyUp are true, GetKey false.
    static void SetKeyState(KeyCode key, bool down);
    // Releases everything without reporting releases (a new run, a lost focus).
    static void Reset();
};

}  // namespace eng
