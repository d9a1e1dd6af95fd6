#include "engine/input/input_action.h"

#include "engine/core/time.h"
#include "engine/input/input_action_map.h"
#include "engine/input/input_action_system.h"

namespace eng {
namespace {

// Indexed by the enumerations' values, in their order.
constexpr std::string_view kTypeNames[] = {"Value", "Button", "PassThrough"};
constexpr std::string_view kInteractionNames[] = {"", "Press", "Tap"};
constexpr std::string_view kExpectedControlNames[] = {"", "Axis", "Vector2", "Touch"};
constexpr std::string_view kPhaseNames[] = {"Disabled", "Waiting", "Started", "Performed", "Canceled"};

template <std::size_t N, class E>
std::string_view NameIn(const std::string_view (&names)[N], E value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view();
}

}  // namespace

std::string_view InputActionTypeName(InputActionType type) {
    return NameIn(kTypeNames, type);
}

std::string_view InputInteractionName(InputInteraction interaction) {
    return NameIn(kInteractionNames, interaction);
}

std::string_view InputExpectedControlName(InputExpectedControl control) {
    return NameIn(kExpectedControlNames, control);
}

std::string_view InputActionPhaseName(InputActionPhase phase) {
    return NameIn(kPhaseNames, phase);
}

bool ControlFits(InputExpectedControl expected, InputControlKind kind) {
    switch (expected) {
        case InputExpectedControl::Any:
            return true;
        case InputExpectedControl::Axis:
            return kind == InputControlKind::Key;
        case InputExpectedControl::Vector2:
            return kind == InputControlKind::MouseDelta;
        case InputExpectedControl::Touch:
            return kind == InputControlKind::Touch;
    }
    return false;
}

float ReadAxis(const InputValue& value) {
    return value.axis != 0.0f ? value.axis : glm::length(value.vector);
}

Vector2 ReadVector2(const InputValue& value) {
    return value.vector != Vector2{} ? value.vector : Vector2{value.axis, 0.0f};
}

InputAction::InputAction(InputActionSettings settings, const InputActionMap* map)
    : m_settings(std::move(settings)),
      m_map(map),
      m_states(m_settings.bindings.size()),
      m_started("A listener of input action '" + FullName() + "' started"),
      m_performed("A listener of input action '" + FullName() + "' performed"),
      m_canceled("A listener of input action '" + FullName() + "' canceled") {}

InputAction::~InputAction() {
    if (m_enabled) InputActionSystem::Remove(*this);
}

std::string InputAction::FullName() const {
    return m_map ? m_map->Name() + "/" + m_settings.name : m_settings.name;
}

void InputAction::Enable() {
    if (m_enabled) return;
    m_enabled = true;
    m_phase = InputActionPhase::Waiting;
    m_lastChanged = -1;
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        const InputControl& control = m_settings.bindings[i].control;
        m_states[i] = m_settings.initialStateCheck ? control.Resting() : control.Read();
    }
    // Without the check a control already acting is ignored until it has come to rest.
    m_waitForRelease = !m_settings.initialStateCheck && Actuation() > kReleasePoint;
    InputActionSystem::Add(*this);
}

void InputAction::Disable() {
    if (!m_enabled) return;
    m_enabled = false;
    InputActionSystem::Remove(*this);
    const InputActionPhase was = m_phase;
    m_phase = InputActionPhase::Disabled;
    if (was == InputActionPhase::Started || was == InputActionPhase::Performed) {
        Emit(m_canceled, InputActionPhase::Canceled, Time::RealtimeSinceStartup(), nullptr);
    }
    for (InputControlState& state : m_states) state = {};
    m_lastChanged = -1;
}

bool InputAction::IsPressed() const {
    return m_enabled && Actuation() >= kPressPoint;
}

int InputAction::Leading() const {
    int leading = -1;
    for (std::size_t i = 0; i < m_states.size(); ++i) {
        if (leading < 0 || m_states[i].actuation > m_states[static_cast<std::size_t>(leading)].actuation) {
            leading = static_cast<int>(i);
        }
    }
    return leading;
}

float InputAction::Actuation() const {
    const int leading = Leading();
    return leading < 0 ? 0.0f : m_states[static_cast<std::size_t>(leading)].actuation;
}

const InputValue& InputAction::CurrentValue() const {
    static const InputValue kRest{};
    const int index = m_settings.type == InputActionType::PassThrough ? m_lastChanged : Leading();
    return m_enabled && index >= 0 ? m_states[static_cast<std::size_t>(index)].value : kRest;
}

void InputAction::Emit(Signal<const InputActionContext&>& signal, InputActionPhase phase, double now,
                       const InputBinding* binding) {
    const InputActionContext context(*this, phase, now, m_startTime, CurrentValue(), binding);
    signal.Emit(context);
}

void InputAction::Update(double now) {
    if (m_settings.interaction == InputInteraction::Tap && m_phase == InputActionPhase::Started &&
        now - m_startTime > kTapSeconds) {
        m_phase = InputActionPhase::Waiting;
        m_waitForRelease = true;
        Emit(m_canceled, InputActionPhase::Canceled, now, nullptr);
    }
    for (std::size_t i = 0; i < m_settings.bindings.size() && m_enabled; ++i) {
        const InputControlChange change = m_settings.bindings[i].control.ReadChange(m_states[i]);
        for (int s = 0; s < change.count && m_enabled; ++s) ApplyChange(i, change.states[s], now);
    }
}

void InputAction::ApplyChange(std::size_t binding, const InputControlState& state, double now) {
    m_states[binding] = state;
    if (m_settings.type == InputActionType::PassThrough) {
        ApplyPassThrough(binding, now);
        return;
    }
    const InputBinding* source = &m_settings.bindings[binding];
    const float actuation = Actuation();
    if (m_waitForRelease) {
        if (actuation <= kReleasePoint) m_waitForRelease = false;
        return;
    }
    const bool inProgress = m_phase == InputActionPhase::Started || m_phase == InputActionPhase::Performed;
    const bool continuous =
        m_settings.type == InputActionType::Value && m_settings.interaction == InputInteraction::None;
    if (continuous) {
        if (actuation > 0.0f) {
            if (!inProgress) {
                m_startTime = now;
                m_phase = InputActionPhase::Started;
                Emit(m_started, InputActionPhase::Started, now, source);
            }
            if (!m_enabled) return;
            m_phase = InputActionPhase::Performed;
            Emit(m_performed, InputActionPhase::Performed, now, source);
        } else if (inProgress) {
            m_phase = InputActionPhase::Waiting;
            Emit(m_canceled, InputActionPhase::Canceled, now, source);
        }
        return;
    }
    if (!inProgress && actuation >= kPressPoint) {
        ApplyPress(source, now, m_settings.interaction != InputInteraction::Tap);
    } else if (inProgress && actuation <= kReleasePoint) {
        const bool tapped = m_settings.interaction == InputInteraction::Tap && now - m_startTime <= kTapSeconds;
        m_phase = InputActionPhase::Waiting;
        if (tapped) {
            Emit(m_performed, InputActionPhase::Performed, now, source);
        } else {
            Emit(m_canceled, InputActionPhase::Canceled, now, source);
        }
    }
}

void InputAction::ApplyPress(const InputBinding* binding, double now, bool performOnPress) {
    m_startTime = now;
    m_phase = InputActionPhase::Started;
    Emit(m_started, InputActionPhase::Started, now, binding);
    if (!performOnPress || !m_enabled || m_phase != InputActionPhase::Started) return;
    m_phase = InputActionPhase::Performed;
    Emit(m_performed, InputActionPhase::Performed, now, binding);
}

void InputAction::ApplyPassThrough(std::size_t binding, double now) {
    m_lastChanged = static_cast<int>(binding);
    m_startTime = now;
    m_phase = InputActionPhase::Performed;
    Emit(m_performed, InputActionPhase::Performed, now, &m_settings.bindings[binding]);
}

}  // namespace eng
