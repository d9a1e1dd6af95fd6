#pragma once
// eng::InputActionSet: the action maps of one control scheme, built from JSON text (the format is described in
// docs/formats.md, "Input action sets"):
//
//   {"name": "Controls", "maps": [{"name": "Key", "id": "...", "actions": [
//       {"name": "Jump", "id": "...", "type": "Button", "interaction": "Tap", "initialStateCheck": false,
//        "bindings": [{"id": "...", "path": "keyboard/Space"}]}]}]}
//
// Loading checks the whole text: unknown keys, missing or wrong-typed values, unknown names, paths that name no
// control or a control the action's expected control cannot read, and repeated names or ids are refused with
// "SOURCE:LINE: what was expected". A loaded set starts disabled. It owns its maps, which own their actions.
#include "engine/core/result.h"
#include "engine/input/input_action_map.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class InputActionSet;
using InputActionSetResult = Result<std::unique_ptr<InputActionSet>>;

class InputActionSet {
public:
    explicit InputActionSet(std::string name) : m_name(std::move(name)) {}
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    // `sourceName` names the text in messages (a file name, or the name of the code that holds it).
    [[nodiscard]] static InputActionSetResult FromJson(std::string_view text, std::string_view sourceName);
    // As FromJson, for a text built into the program, where a fault is the program's own: a text that does not
    // load throws std::runtime_error with the loader's message.
    static std::unique_ptr<InputActionSet> FromBuiltInJson(std::string_view text, std::string_view sourceName);

    const std::string& Name() const { return m_name; }
    InputActionMap& AddMap(std::string name, std::string id);
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return m_maps; }
    // The map of that name, or null; GetMap throws std::out_of_range naming the set and the map instead.
    InputActionMap* FindMap(std::string_view name) const;
    InputActionMap& GetMap(std::string_view name) const;
    // "Map/Action", or an action name alone (the first map that has it); null when none.
    InputAction* FindAction(std::string_view path) const;

    // Every map.
    void Enable();
    void Disable();
    bool Enabled() const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<InputActionMap>> m_maps;
};

}  // namespace eng
