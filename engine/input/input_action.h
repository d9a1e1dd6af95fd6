#pragma once
// eng::InputAction: a named thing the user does (move, jump, look) bound to one or more controls, reported through
// three signals as it goes through its phases: Started when a bound control begins to act, Performed when the
// action happens, Canceled when it stops or fails. Actions live in an InputActionMap, which an InputActionSet
// builds from JSON text (engine/input/input_action_set.h).
//
// How the phases follow the controls depends on the action's type and interaction:
//   Value, no interaction     started and performed when a control leaves rest, performed at every new value
//                             while it acts (every frame a mouse moves), canceled when all controls are at rest
//   Button, no interaction    started and performed when a control is pressed (actuation >= kPressPoint),
//                             canceled when it is released (actuation <= kReleasePoint)
//   PassThrough               performed at every change of any bound control, with that control's value; never
//                             started; canceled only when disabled while performed
//   "Press" (Value, Button)   started and performed on the press, canceled on the release
//   "Tap" (Value, Button)     started on the press; performed on a release within kTapSeconds of it; canceled when
//                             held longer, after which it waits for the release before it can start again
// With several bindings a Value or Button action follows the most actuated control. Disabling an action that has
// started cancels it.
//
// Enabled actions are updated once per frame by InputActionSystem::Update, after the frame's input events are in
// and before the components' updates; the signals fire there, on the main thread. An action without its initial
// state check ignores a control that is already acting when it is enabled until that control comes to rest; one
// with the check reports it at the first update.
//
// Lifetime: an action is owned by its map; destroying it disables it (no signal fires then). A listener must not
// destroy the action it was called by (nor its map or set); it may destroy any other. Main thread only.
#include "engine/core/signal.h"
#include "engine/input/input_control.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class InputAction;
class InputActionMap;

enum class InputActionType { Value, Button, PassThrough };
enum class InputInteraction { None, Press, Tap };
// The kind of value an action hands out; Any takes every control.
enum class InputExpectedControl { Any, Axis, Vector2, Touch };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

// The names the JSON text uses: "Value", "Button", "PassThrough"; "", "Press", "Tap"; "", "Axis", "Vector2",
// "Touch"; "Disabled", "Waiting", "Started", "Performed", "Canceled".
std::string_view InputActionTypeName(InputActionType type);
std::string_view InputInteractionName(InputInteraction interaction);
std::string_view InputExpectedControlName(InputExpectedControl control);
std::string_view InputActionPhaseName(InputActionPhase phase);

// Whether an action expecting `expected` can read a control of `kind`: Axis reads keys, Vector2 the mouse delta,
// Touch the touches, Any all of them.
bool ControlFits(InputExpectedControl expected, InputControlKind kind);

struct InputBinding {
    std::string id;        // unique within its action set
    InputControl control;  // what it reads
};

// Everything an action is made of. The set's loader fills it from JSON; tests may build actions directly.
struct InputActionSettings {
    std::string name;
    std::string id;  // unique within its action set
    InputActionType type = InputActionType::Value;
    InputExpectedControl expectedControl = InputExpectedControl::Any;
    InputInteraction interaction = InputInteraction::None;
    bool initialStateCheck = false;
    std::vector<InputBinding> bindings;
};

// What a listener is told: the action, the phase just entered, when, and the value that drove it.
class InputActionContext {
public:
    InputActionContext(InputAction& action, InputActionPhase phase, double time, double startTime,
                       const InputValue& value, const InputBinding* binding)
        : m_action(action), m_phase(phase), m_time(time), m_startTime(startTime), m_value(value), m_binding(binding) {}

    InputAction& Action() const { return m_action; }
    InputActionPhase Phase() const { return m_phase; }
    // Unscaled seconds since start-up (Time::RealtimeSinceStartup) of this change, and of the press or first
    // change that started the action.
    double Time() const { return m_time; }
    double StartTime() const { return m_startTime; }
    // The value that drove this change: float (a key's 0 or 1), Vector2 (the mouse delta) or Touch.
    template <class T>
    T ReadValue() const;
    const InputValue& Value() const { return m_value; }
    // The binding whose control drove it; null for a cancel by disabling.
    const InputBinding* Binding() const { return m_binding; }

private:
    InputAction& m_action;
    InputActionPhase m_phase;
    double m_time;
    double m_startTime;
    InputValue m_value;  // a copy: a listener that disables the action does not change it for the next ones
    const InputBinding* m_binding;
};

class InputAction {
public:
    static constexpr float kPressPoint = 0.5f;      // actuation at which a control counts as pressed
    static constexpr float kReleasePoint = 0.375f;  // actuation at or below which a press ends
    static constexpr double kTapSeconds = 0.2;      // longest press a "Tap" performs on

    // `map` may be null (an action on its own); it only names the action in messages.
    explicit InputAction(InputActionSettings settings, const InputActionMap* map = nullptr);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return m_settings.name; }
    const std::string& Id() const { return m_settings.id; }
    // "Map/Action", or the name alone without a map.
    std::string FullName() const;
    InputActionType Type() const { return m_settings.type; }
    InputExpectedControl ExpectedControl() const { return m_settings.expectedControl; }
    InputInteraction Interaction() const { return m_settings.interaction; }
    bool InitialStateCheck() const { return m_settings.initialStateCheck; }
    const std::vector<InputBinding>& Bindings() const { return m_settings.bindings; }
    const InputActionMap* Map() const { return m_map; }

    bool Enabled() const { return m_enabled; }
    void Enable();
    // Cancels the action first when it has started or performed and not yet ended.
    void Disable();

    // Disabled while disabled, Waiting when idle; Started or Performed while in progress.
    InputActionPhase Phase() const { return m_phase; }
    // A bound control is actuated at or past kPressPoint (enabled actions only).
    bool IsPressed() const;
    // The current value: of the most actuated control, or for a PassThrough of the control that changed last.
    template <class T>
    T ReadValue() const;

    Signal<const InputActionContext&>& Started() { return m_started; }
    Signal<const InputActionContext&>& Performed() { return m_performed; }
    Signal<const InputActionContext&>& Canceled() { return m_canceled; }

private:
    friend class InputActionSystem;

    // One frame: the tap's time limit, then every change of every bound control, in binding order.
    void Update(double now);
    void ApplyChange(std::size_t binding, const InputControlState& state, double now);
    void ApplyPassThrough(std::size_t binding, double now);
    void ApplyPress(const InputBinding* binding, double now, bool performOnPress);
    // Index of the most actuated binding (the first of equals), or -1 without bindings.
    int Leading() const;
    const InputValue& CurrentValue() const;
    float Actuation() const;
    void Emit(Signal<const InputActionContext&>& signal, InputActionPhase phase, double now,
              const InputBinding* binding);

    InputActionSettings m_settings;
    const InputActionMap* m_map;
    std::vector<InputControlState> m_states;  // per binding, as of the last update
    int m_lastChanged = -1;                   // PassThrough: the binding whose change performed last
    bool m_enabled = false;
    InputActionPhase m_phase = InputActionPhase::Disabled;
    double m_startTime = 0.0;
    bool m_waitForRelease = false;  // a Tap held too long, or a control acting when enabled without the check
    Signal<const InputActionContext&> m_started;
    Signal<const InputActionContext&> m_performed;
    Signal<const InputActionContext&> m_canceled;
};

// An input value read as float gives a key's axis (or a vector's length); as Vector2 the vector (a key's axis as
// x); as Touch the touch (fingerId 0 for other controls).
float ReadAxis(const InputValue& value);
Vector2 ReadVector2(const InputValue& value);

template <class T>
T ReadInputValue(const InputValue& value) {
    if constexpr (std::is_same_v<T, float>) {
        return ReadAxis(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return ReadVector2(value);
    } else {
        static_assert(std::is_same_v<T, Touch>, "an input value reads as float, Vector2 or Touch");
        return value.touch;
    }
}

template <class T>
T InputActionContext::ReadValue() const {
    return ReadInputValue<T>(m_value);
}

template <class T>
T InputAction::ReadValue() const {
    return ReadInputValue<T>(CurrentValue());
}

}  // namespace eng
