#pragma once
// eng::InputActionMap: a named group of actions that are enabled and disabled together (the keys of one control
// scheme, the touches of another). It owns its actions; pointers to them stay valid while the map lives.
#include "engine/input/input_action.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class InputActionMap {
public:
    InputActionMap(std::string name, std::string id) : m_name(std::move(name)), m_id(std::move(id)) {}
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& Id() const { return m_id; }

    // Adds an action at the end of the map; the map keeps it.
    InputAction& AddAction(InputActionSettings settings);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return m_actions; }
    // The action of that name (exact case), or null.
    InputAction* FindAction(std::string_view name) const;
    // As FindAction, but a missing name throws std::out_of_range naming the map and the action: for code whose
    // action names are fixed, where a missing one is a fault of the program.
    InputAction& GetAction(std::string_view name) const;

    // Every action of the map; Enabled is true while all of them are (and the map has any).
    void Enable();
    void Disable();
    bool Enabled() const;

private:
    std::string m_name;
    std::string m_id;
    std::vector<std::unique_ptr<InputAction>> m_actions;
};

}  // namespace eng
