#include "engine/input/input.h"

#include "engine/core/application.h"
#include "engine/input/keyboard.h"

#include <algorithm>
#include <bitset>
#include <limits>
#include <optional>
#include <set>
#include <unordered_map>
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

// The listed touches with what keeps every operation cheap however many fingers are down: an index by finger,
// the fingers changed this frame (so a frame's reset touches only those), and the candidates for the lowest
// free finger id. A candidate is a free id that is 1 or follows a listed id; the lowest free id is always one,
// so the smallest candidate is the answer.
class TouchList {
public:
    const std::vector<Touch>& All() const { return m_touches; }

    Touch* Find(int fingerId) {
        const auto it = m_index.find(fingerId);
        return it == m_index.end() ? nullptr : &m_touches[it->second];
    }

    void Add(const Touch& touch) {
        m_index.emplace(touch.fingerId, m_touches.size());
        m_touches.push_back(touch);
        m_free.erase(touch.fingerId);
        if (HasNext(touch.fingerId) && !m_index.contains(touch.fingerId + 1)) m_free.insert(touch.fingerId + 1);
        Changed(touch.fingerId);
    }

    // Remembers a finger whose phase or movement must be reset at the next BeginFrame.
    void Changed(int fingerId) { m_changed.push_back(fingerId); }

    int LowestFreeId() const { return *m_free.begin(); }

    void BeginFrame() {
        bool anyEnded = false;
        for (int fingerId : m_changed) {
            Touch* touch = Find(fingerId);
            if (!touch) continue;
            if (touch->HasEnded()) {
                anyEnded = true;
                continue;
            }
            touch->deltaPosition = {};
            touch->phase = TouchPhase::Stationary;
        }
        m_changed.clear();
        if (anyEnded) RetireEnded();
    }

private:
    static bool HasNext(int fingerId) { return fingerId < std::numeric_limits<int>::max(); }

    void RetireEnded() {
        for (const Touch& touch : m_touches) {
            if (touch.HasEnded()) Unlist(touch.fingerId);
        }
        std::erase_if(m_touches, [](const Touch& touch) { return touch.HasEnded(); });
        for (std::size_t i = 0; i < m_touches.size(); ++i) m_index[m_touches[i].fingerId] = i;
    }

    void Unlist(int fingerId) {
        m_index.erase(fingerId);
        if (HasNext(fingerId)) m_free.erase(fingerId + 1);
        if (fingerId == 1 || m_index.contains(fingerId - 1)) m_free.insert(fingerId);
    }

    std::vector<Touch> m_touches;  // in the order the fingers went down
    std::unordered_map<int, std::size_t> m_index;
    std::vector<int> m_changed;  // may repeat a finger
    std::set<int> m_free{1};
};

struct InputState {
    ButtonStates<kKeyCount> keyboard;
    MouseState mouse;
    TouchList touches;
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

Touch* FindListed(int fingerId) {
    return s_input.touches.Find(fingerId);
}

void MoveTouch(Touch& touch, Vector2 position) {
    s_input.touches.Changed(touch.fingerId);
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
    return static_cast<int>(s_input.touches.All().size());
}

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= TouchCount()) return Touch{};
    return s_input.touches.All()[static_cast<std::size_t>(index)];
}

const Touch* Input::FindTouch(int fingerId) {
    return FindListed(fingerId);
}

void Input::BeginFrame() {
    s_input.keyboard.BeginFrame();
    s_input.mouse.buttons.BeginFrame();
    s_input.mouse.delta = {};
    s_input.mouse.scroll = {};
    s_input.touches.BeginFrame();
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
    // The pointer's first report places it: a mouse that appears (enters the window, or a script's first
    // pointer line) has not moved, so it must not turn a view by its distance from the origin.
    if (mouse.present) mouse.delta += bottomLeftPixels - mouse.position;
    mouse.present = true;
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
        if (touch && !touch->HasEnded()) {
            MoveTouch(*touch, position);
        } else if (touch) {
            *touch = Touch{fingerId, position, {}, TouchPhase::Began, position};
            s_input.touches.Changed(fingerId);
        } else {
            s_input.touches.Add(Touch{fingerId, position, {}, TouchPhase::Began, position});
        }
        return;
    }
    if (!touch || touch->HasEnded()) return;
    MoveTouch(*touch, position);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) touch->phase = phase;
}

int Input::FreeFingerId() {
    return s_input.touches.LowestFreeId();
}

Vector2 ScreenFromTopLeft(float x, float y) {
    return {x, static_cast<float>(Application::ScreenHeight()) - y};
}

}  // namespace eng
