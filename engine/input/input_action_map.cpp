/*
 * Keeps the actions of one map in the order they were added and finds them by a linear search, so
 * the first of two equal names wins; adding does not look for duplicates. Enabling and disabling
 * walk the same list in that order.
 */
#include "engine/input/input_action_map.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

InputAction& InputActionMap::AddAction(InputActionSettings settings) {
    m_actions.push_back(std::make_unique<InputAction>(std::move(settings), this));
    return *m_actions.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : m_actions) {
        if (action->Name() == name) return action.get();
    }
    return nullptr;
}

InputAction& InputActionMap::GetAction(std::string_view name) const {
    if (InputAction* action = FindAction(name)) return *action;
    throw std::out_of_range("Input action map '" + m_name + "' has no action '" + std::string(name) + "'");
}

void InputActionMap::Enable() {
    for (const auto& action : m_actions) action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : m_actions) action->Disable();
}

bool InputActionMap::Enabled() const {
    // std::all_of is true for an empty range, hence the separate emptiness test.
    return !m_actions.empty() &&
           std::all_of(m_actions.begin(), m_actions.end(), [](const auto& action) { return action->Enabled(); });
}

}  // namespace eng
