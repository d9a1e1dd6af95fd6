/*
 * Parses control paths and samples eng::Input for the control they name. FromPath settles the
 * kind, with its key or touch index, and Read and ReadChange switch on that kind. ReadChange
 * compares a fresh Read with the state the caller hands in, since a control keeps no history of
 * its own. The caller therefore has to keep the last state it was given and pass it back the next
 * frame, or edges are missed or repeated.
 */
#include "engine/input/input_control.h"

#include <charconv>

namespace eng {
namespace {

constexpr std::string_view kKeyboardPrefix = "keyboard/";
constexpr std::string_view kMousePrefix = "mouse/";
// No slash at the end: the index follows directly, so "touchscreen/touch3" leaves "3" to parse.
constexpr std::string_view kTouchPrefix = "touchscreen/touch";

// The second state stays at rest and means nothing, so readers must go by count.
InputControlChange One(InputControlState state) {
    InputControlChange change;
    change.states[0] = state;
    change.count = 1;
    return change;
}

}  // namespace

// Device prefixes match by exact case while key names match in any case: "keyboard/w" gives W,
// "Keyboard/W" gives nothing.
std::optional<InputControl> InputControl::FromPath(std::string_view path) {
    InputControl control;
    if (path.starts_with(kKeyboardPrefix)) {
        const auto key = KeyCodeFromName(path.substr(kKeyboardPrefix.size()));
        if (!key || *key == KeyCode::None) return std::nullopt;
        control.m_kind = InputControlKind::Key;
        control.m_key = *key;
        return control;
    }
    if (path.starts_with(kMousePrefix)) {
        if (path.substr(kMousePrefix.size()) != "delta") return std::nullopt;
        control.m_kind = InputControlKind::MouseDelta;
        return control;
    }
    if (path.starts_with(kTouchPrefix)) {
        const std::string_view digits = path.substr(kTouchPrefix.size());
        int index = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The whole rest must be one number in range: "1x" stops before its end, "-1" is negative
        // and "10" is past kMaxTouchIndex, so all three are refused.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0 ||
            index > kMaxTouchIndex) {
            return std::nullopt;
        }
        control.m_kind = InputControlKind::Touch;
        control.m_touchIndex = index;
        return control;
    }
    return std::nullopt;
}

// A default-built control has no key and gives "keyboard/", which FromPath refuses.
std::string InputControl::Path() const {
    switch (m_kind) {
        case InputControlKind::Key:
            return std::string(kKeyboardPrefix) + std::string(KeyCodeName(m_key));
        case InputControlKind::MouseDelta:
            return std::string(kMousePrefix) + "delta";
        case InputControlKind::Touch:
            return std::string(kTouchPrefix) + std::to_string(m_touchIndex);
    }
    return {};
}

InputControlState InputControl::Resting() const {
    return {};
}

InputControlState InputControl::Read() const {
    InputControlState state;
    switch (m_kind) {
        case InputControlKind::Key:
            state.value.axis = Input::GetKey(m_key) ? 1.0f : 0.0f;
            state.actuation = state.value.axis;
            break;
        case InputControlKind::MouseDelta:
            state.value.vector = Input::MouseDelta();
            // Actuation is a flag here, not a distance: a movement of (3, 4) has length 5 and
            // still gives 1.
            state.actuation = glm::length(state.value.vector) > 0.0f ? 1.0f : 0.0f;
            break;
        case InputControlKind::Touch:
            if (m_touchIndex < Input::TouchCount()) {
                state.value.touch = Input::GetTouch(m_touchIndex);
                // An ended touch that is still listed keeps its value but counts as released, so
                // its last position can be read.
                state.actuation = state.value.touch.HasEnded() ? 0.0f : 1.0f;
            }
            break;
    }
    return state;
}

InputControlChange InputControl::ReadChange(const InputControlState& previous) const {
    const InputControlState now = Read();
    switch (m_kind) {
        case InputControlKind::Key: {
            const bool wasHeld = previous.actuation > 0.0f;
            const bool held = now.actuation > 0.0f;
            // Equal ends alone look like no change. For a tap, previous and now are both 0, so the
            // states sent are 1, then 0; for a held key let go and pressed again they are 0, then
            // 1.
            if (wasHeld == held && Input::GetKeyDown(m_key) && Input::GetKeyUp(m_key)) {
                // Both edges within the frame (a press and its release, or a release and a new press): the state
                // between them goes first, so neither edge is lost.
                InputControlChange change = One(held ? Resting() : InputControlState{{1.0f, {}, {}}, 1.0f});
                change.states[1] = now;
                change.count = 2;
                return change;
            }
            return held != wasHeld ? One(now) : InputControlChange{};
        }
        case InputControlKind::MouseDelta:
            // The test on the previous state lets the stop through once: after 1 comes a single 0,
            // then nothing while both are 0.
            return now.actuation > 0.0f || previous.actuation > 0.0f ? One(now) : InputControlChange{};
        case InputControlKind::Touch: {
            const Touch& was = previous.value.touch;
            const Touch& is = now.value.touch;
            if (is.fingerId == 0) return was.fingerId != 0 ? One(now) : InputControlChange{};
            // A stationary finger still counts as a change when its id differs, as when an earlier
            // touch leaves the list and the next one moves up to this index.
            const bool same = is.fingerId == was.fingerId && is.phase == TouchPhase::Stationary;
            return same ? InputControlChange{} : One(now);
        }
    }
    return {};
}

}  // namespace eng
