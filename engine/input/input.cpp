#include "engine/input/input.h"

#include "engine/core/application.h"
#include "engine/input/keyboard.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <vector>

namespace eng {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::F12) + 1;
constexpr std::size_t kMouseButtonCount = 3;

// Held, pressed-this-frame and released-this-frame flags for a set of keys or buttons.
template <std::size_t N>
struct ButtonStates {
    std::bitset<N> held;
    std::bitset<N> pressed;
    std::bitset<N> released;

    void Set(std::size_t i, bool down) {
        if (held[i] == down) return;
        held[i] = down;
        (down ? pressed : released)[i] = true;
    }
    void BeginFrame() {
        pressed.reset();
        released.reset();
    }
};

struct MouseState {
    ButtonStates<kMouseButtonCount> buttons;
    Vector2 position{};
    Vector2 delta{};
    Vector2 scroll{};
    bool present = false;
};

struct InputState {
    ButtonStates<kKeyCount> keyboard;
    MouseState mouse;
    std::vector<Touch> touches;  // in the order the fingers went down
};

InputState s_input;

// The state slot of a real key; None (and any value outside the enum) has none.
std::optional<std::size_t> KeySlot(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    if (key == KeyCode::None || i >= kKeyCount) return std::nullopt;
    return i;
}

std::optional<std::size_t> ButtonSlot(int button) {
    if (button < 0 || static_cast<std::size_t>(button) >= kMouseButtonCount) return std::nullopt;
    return static_cast<std::size_t>(button);
}

bool HasEnded(const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

Touch* FindListed(int fingerId) {
    auto it = std::ranges::find(s_input.touches, fingerId, &Touch::fingerId);
    return it == s_input.touches.end() ? nullptr : &*it;
}

void MoveTouch(Touch& touch, Vector2 position) {
    if (position == touch.position) return;
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    const auto i = KeySlot(key);
    return i && s_input.keyboard.held[*i];
}

bool Input::GetKeyDown(KeyCode key) {
    const auto i = KeySlot(key);
    return i && s_input.keyboard.pressed[*i];
}

bool Input::GetKeyUp(KeyCode key) {
    const auto i = KeySlot(key);
    return i && s_input.keyboard.released[*i];
}

bool Input::GetMouseButton(int button) {
    const auto i = ButtonSlot(button);
    return i && s_input.mouse.buttons.held[*i];
}

bool Input::GetMouseButtonDown(int button) {
    const auto i = ButtonSlot(button);
    return i && s_input.mouse.buttons.pressed[*i];
}

bool Input::GetMouseButtonUp(int button) {
    const auto i = ButtonSlot(button);
    return i && s_input.mouse.buttons.released[*i];
}

Vector2 Input::MousePosition() {
    return s_input.mouse.position;
}

Vector2 Input::MouseDelta() {
    return s_input.mouse.delta;
}

Vector2 Input::MouseScrollDelta() {
    return s_input.mouse.scroll;
}

bool Input::MousePresent() {
    return s_input.mouse.present;
}

int Input::TouchCount() {
    return static_cast<int>(s_input.touches.size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return s_input.touches[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) {
    return FindListed(fingerId);
}

void Input::BeginFrame() {
    s_input.keyboard.BeginFrame();
    s_input.mouse.buttons.BeginFrame();
    s_input.mouse.delta = {};
    s_input.mouse.scroll = {};
    std::erase_if(s_input.touches, HasEnded);
    for (Touch& touch : s_input.touches) {
        touch.deltaPosition = {};
        touch.phase = TouchPhase::Stationary;
    }
}

void Input::Reset() {
    s_input = InputState{};
}

void Input::SetKeyState(KeyCode key, bool down) {
    if (const auto i = KeySlot(key)) s_input.keyboard.Set(*i, down);
}

void Input::SetMouseButton(int button, bool down) {
    const auto i = ButtonSlot(button);
    if (!i) return;
    s_input.mouse.present = true;
    s_input.mouse.buttons.Set(*i, down);
}

void Input::SetMousePosition(Vector2 bottomLeftPixels) {
    MouseState& mouse = s_input.mouse;
    mouse.present = true;
    mouse.delta += bottomLeftPixels - mouse.position;
    mouse.position = bottomLeftPixels;
}

void Input::AddMouseScroll(Vector2 steps) {
    s_input.mouse.present = true;
    s_input.mouse.scroll += steps;
}

void Input::SetTouch(int fingerId, TouchPhase phase, Vector2 position) {
    if (fingerId < 1) return;
    Touch* touch = FindListed(fingerId);
    if (phase == TouchPhase::Began) {
        if (touch && !HasEnded(*touch)) {
            MoveTouch(*touch, position);
        } else if (touch) {
            *touch = Touch{fingerId, position, {}, TouchPhase::Began};
        } else {
            s_input.touches.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
        }
        return;
    }
    if (!touch || HasEnded(*touch)) return;
    MoveTouch(*touch, position);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) touch->phase = phase;
}

int Input::FreeFingerId() {
    int id = 1;
    while (FindListed(id)) ++id;
    return id;
}

Vector2 ScreenFromTopLeft(float x, float y) {
    return {x, static_cast<float>(Application::ScreenHeight()) - y};
}

}  // namespace eng
