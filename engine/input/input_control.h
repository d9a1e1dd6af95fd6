#pragma once
// eng::InputControl: one control an action binding reads, named by a path in an action set's JSON text:
//
//   keyboard/KEY        a key by its SDL name ("keyboard/W", "keyboard/Space", "keyboard/Left Shift")
//   mouse/delta         the mouse's movement this frame, pixels, +y up
//   touchscreen/touchN  the N-th touch listed this frame (N from 0 to 9), in the order the fingers went down
//
// Reading a control gives an InputValue and how far the control is actuated (0 at rest, 1 for a held key or a
// finger that is down). The controls read eng::Input, so they see this frame's state once the frame's events are in.
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class InputControlKind { Key, MouseDelta, Touch };

// What a control reads. Each kind fills its own member and leaves the others at rest: a key its `axis` (0 or 1),
// the mouse delta its `vector`, a touch its `touch` (fingerId 0 when no touch is listed at that index).
struct InputValue {
    float axis = 0.0f;
    Vector2 vector{};
    Touch touch{0, {}, {}, TouchPhase::Began, {}};
};

// A control's state at one moment: its value and how far it is actuated, 0..1.
struct InputControlState {
    InputValue value{};
    float actuation = 0.0f;
};

struct InputControlChange {
    InputControlState states[2];
    int count = 0;  // 0, 1 or 2
};

class InputControl {
public:
    static constexpr int kMaxTouchIndex = 9;

    // The control a path names, or nothing when the path names none (an unknown device, key or touch index).
    static std::optional<InputControl> FromPath(std::string_view path);

    InputControlKind Kind() const { return m_kind; }
    KeyCode Key() const { return m_key; }            // Key controls; None otherwise
    int TouchIndex() const { return m_touchIndex; }  // Touch controls; 0 otherwise
    // The canonical path ("keyboard/W", "mouse/delta", "touchscreen/touch1").
    std::string Path() const;

    // The control at rest: a released key, no movement, no touch.
    InputControlState Resting() const;
    // The control now, from eng::Input.
    InputControlState Read() const;
    // What the control did since it was `previous`: no state when nothing happened, else the states it went
    // through, in order. A key pressed and released (or released and pressed again) within one frame gives both; a
    // mouse that moves gives a state every frame it moves (each frame's movement is new input) and one at rest when it
    // stops; a touch gives one whenever it begins, moves, ends or another touch takes its place in the list.
    InputControlChange ReadChange(const InputControlState& previous) const;

private:
    InputControlKind m_kind = InputControlKind::Key;
    KeyCode m_key = KeyCode::None;
    int m_touchIndex = 0;
};

}  // namespace eng
