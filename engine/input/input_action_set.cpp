/*
 * Turns JSON text into a tree of maps and actions, then looks them up and switches them on and
 * off. FromJson parses the text and hands the root to a SetReader, which walks down from set to
 * map, action and binding, checking the keys of a node before its values. A fault is stored as one
 * message, and false or null travels back up through the callers. The ids seen are shared by the
 * whole walk, while names are compared only among siblings.
 */
#include "engine/input/input_action_set.h"

#include "engine/core/json_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <stdexcept>

namespace eng {
namespace {

// Reads one document, stopping at the first fault with "SOURCE:LINE: message".
class SetReader {
public:
    SetReader(std::string_view source, const JsonLines& lines) : m_source(source), m_lines(lines) {}

    const std::string& Error() const { return m_error; }

    std::unique_ptr<InputActionSet> Read(const Json& root) {
        if (!Object(root, "the action set", {"name", "maps"})) return nullptr;
        std::string name;
        const Json* maps = nullptr;
        // The checks run left to right and stop at the first failure, so only one fault is stored.
        // List returns a pointer into root, which must outlive the loop.
        if (!Text(root, "name", name, true) || !(maps = List(root, "maps"))) return nullptr;
        auto set = std::make_unique<InputActionSet>(name);
        std::set<std::string> mapNames;
        for (const Json& map : *maps) {
            if (!ReadMap(map, *set, mapNames)) return nullptr;
        }
        return set;
    }

private:
    bool ReadMap(const Json& node, InputActionSet& set, std::set<std::string>& names) {
        if (!Object(node, "an action map", {"name", "id", "actions"})) return false;
        std::string name, id;
        const Json* actions = nullptr;
        if (!Text(node, "name", name, true) || !Id(node, id) || !(actions = List(node, "actions"))) return false;
        // Names are compared exactly, so "Key" and "key" may stand side by side. The set of action
        // names below starts empty for each map, which lets two maps both have a "Jump".
        if (!names.insert(name).second) return Fail(node, "name", "a second action map named '" + name + "'");
        // The map joins the set before its actions are read; if one of them fails, Read drops the
        // whole set and this map with it.
        InputActionMap& map = set.AddMap(name, id);
        std::set<std::string> actionNames;
        for (const Json& action : *actions) {
            if (!ReadAction(action, map, actionNames)) return false;
        }
        return true;
    }

    bool ReadAction(const Json& node, InputActionMap& map, std::set<std::string>& names) {
        if (!Object(node, "an action",
                    {"name", "id", "type", "expectedControl", "interaction", "initialStateCheck", "bindings"})) {
            return false;
        }
        InputActionSettings settings;
        std::string type, control, interaction;
        const Json* bindings = nullptr;
        // Missing optional keys leave control and interaction empty and initialStateCheck at its
        // default; the empty texts then go through the same Parse calls as written ones.
        if (!Text(node, "name", settings.name, true) || !Id(node, settings.id) || !Text(node, "type", type, true) ||
            !Text(node, "expectedControl", control, false) || !Text(node, "interaction", interaction, false) ||
            !Flag(node, "initialStateCheck", settings.initialStateCheck) || !(bindings = List(node, "bindings"))) {
            return false;
        }
        if (!names.insert(settings.name).second) {
            return Fail(node, "name", "a second action named '" + settings.name + "' in map '" + map.Name() + "'");
        }
        // A value missing from the list given to Parse is refused even if the enum has it, so a
        // new enumerator must be added here too.
        const auto parsedType =
            Parse(type, {InputActionType::Value, InputActionType::Button, InputActionType::PassThrough},
                  &InputActionTypeName);
        if (!parsedType) return Fail(node, "type", "\"Value\", \"Button\" or \"PassThrough\", got \"" + type + "\"");
        settings.type = *parsedType;
        const auto parsedControl = Parse(control,
                                         {InputExpectedControl::Any, InputExpectedControl::Axis,
                                          InputExpectedControl::Vector2, InputExpectedControl::Touch},
                                         &InputExpectedControlName);
        if (!parsedControl) {
            return Fail(node, "expectedControl", "\"Axis\", \"Vector2\", \"Touch\" or none, got \"" + control + "\"");
        }
        settings.expectedControl = *parsedControl;
        const auto parsedInteraction =
            Parse(interaction, {InputInteraction::None, InputInteraction::Press, InputInteraction::Tap},
                  &InputInteractionName);
        if (!parsedInteraction) {
            return Fail(node, "interaction", "\"Press\", \"Tap\" or none, got \"" + interaction + "\"");
        }
        settings.interaction = *parsedInteraction;
        if (settings.type == InputActionType::PassThrough && settings.interaction != InputInteraction::None) {
            return Fail(node, "interaction", "no interaction on a \"PassThrough\" action");
        }
        // expectedControl must be set by now, because ReadBinding checks each control against it.
        // An empty list passes and gives an action without bindings.
        for (const Json& binding : *bindings) {
            if (!ReadBinding(binding, settings)) return false;
        }
        map.AddAction(std::move(settings));
        return true;
    }

    bool ReadBinding(const Json& node, InputActionSettings& action) {
        if (!Object(node, "a binding", {"id", "path"})) return false;
        InputBinding binding;
        std::string path;
        if (!Id(node, binding.id) || !Text(node, "path", path, true)) return false;
        const auto control = InputControl::FromPath(path);
        if (!control) {
            return Fail(
                node, "path",
                "a control path (\"keyboard/KEY\", \"mouse/delta\", \"touchscreen/touchN\"), got \"" + path + "\"");
        }
        // For example, "keyboard/Space" names a key, which fits "Axis" but is refused when the
        // action expects "Vector2".
        if (!ControlFits(action.expectedControl, control->Kind())) {
            return Fail(node, "path",
                        "a control an action expecting \"" +
                            std::string(InputExpectedControlName(action.expectedControl)) + "\" can read, got \"" +
                            path + "\"");
        }
        binding.control = *control;
        action.bindings.push_back(std::move(binding));
        return true;
    }

    // Compares the text with what the name function gives for each value, so the reader needs no
    // name table of its own. The match is exact: "tap" is not "Tap".
    template <class E>
    static std::optional<E> Parse(const std::string& text, std::initializer_list<E> values,
                                  std::string_view (*name)(E)) {
        for (E value : values) {
            if (name(value) == text) return value;
        }
        return std::nullopt;
    }

    // Looks only for keys that do not belong; missing ones are left to Text, Id and List. As it
    // runs first, a misspelt "map" is reported at its own line, not as a missing "maps".
    bool Object(const Json& node, const std::string& what, std::initializer_list<std::string_view> keys) {
        if (!node.is_object()) return Fail(node, "", what + " as an object");
        for (const auto& [key, value] : node.items()) {
            bool known = false;
            for (std::string_view allowed : keys) known = known || key == allowed;
            if (!known) return Fail(node, key, "no key \"" + key + "\" in " + what);
        }
        return true;
    }

    // Leaves out untouched when an optional key is absent; only a required text has to be
    // non-empty. A missing key has no line of its own, so that fault is placed at the object.
    bool Text(const Json& node, const char* key, std::string& out, bool required) {
        const auto it = node.find(key);
        if (it == node.end()) return !required || Fail(node, "", std::string("a \"") + key + "\" string");
        if (!it->is_string() || (required && it->get_ref<const std::string&>().empty())) {
            return Fail(node, key, std::string("\"") + key + "\" as a non-empty string");
        }
        out = it->get<std::string>();
        return true;
    }

    // Maps, actions and bindings share one pool of ids: a binding that repeats the id of an
    // earlier map is refused.
    bool Id(const Json& node, std::string& out) {
        if (!Text(node, "id", out, true)) return false;
        if (!m_ids.insert(out).second) return Fail(node, "id", "ids unique within the set, \"" + out + "\" repeats");
        return true;
    }

    bool Flag(const Json& node, const char* key, bool& out) {
        const auto it = node.find(key);
        if (it == node.end()) return true;
        if (!it->is_boolean()) return Fail(node, key, std::string("\"") + key + "\" as true or false");
        out = it->get<bool>();
        return true;
    }

    // Callers test the pointer, so the false from Fail is dropped here. An empty list is accepted.
    const Json* List(const Json& node, const char* key) {
        const auto it = node.find(key);
        if (it == node.end() || !it->is_array()) {
            Fail(node, it == node.end() ? "" : key, std::string("\"") + key + "\" as a list");
            return nullptr;
        }
        return &*it;
    }

    // Returns false every time, so a caller can report and leave in one statement. An empty key,
    // or a node that is not an object, gives the line of the node itself.
    bool Fail(const Json& node, std::string_view key, const std::string& expected) {
        const int line = key.empty() || !node.is_object() ? m_lines.LineOf(node) : m_lines.LineOfKey(node, key);
        m_error = JsonPlace(m_source, line) + ": expected " + expected;
        return false;
    }

    std::string_view m_source;
    const JsonLines& m_lines;
    std::set<std::string> m_ids;
    std::string m_error;
};

}  // namespace

// Names and ids are copied out of the JSON, so the finished set does not need root after the
// return.
InputActionSetResult InputActionSet::FromJson(std::string_view text, std::string_view sourceName) {
    Json root;
    JsonLines lines;
    std::string error;
    if (!ParseJson(text, sourceName, root, error, &lines)) return InputActionSetResult::Fail(error);
    SetReader reader(sourceName, lines);
    auto set = reader.Read(root);
    if (!set) return InputActionSetResult::Fail(reader.Error());
    return InputActionSetResult::Ok(std::move(set));
}

std::unique_ptr<InputActionSet> InputActionSet::FromBuiltInJson(std::string_view text, std::string_view sourceName) {
    auto loaded = FromJson(text, sourceName);
    if (!loaded) throw std::runtime_error(loaded.Error());
    return std::move(loaded.Value());
}

// Each map has its own allocation, so the returned reference stays valid when the vector grows.
// Repeated names are not refused here; FindMap then returns the first.
InputActionMap& InputActionSet::AddMap(std::string name, std::string id) {
    m_maps.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id)));
    return *m_maps.back();
}

InputActionMap* InputActionSet::FindMap(std::string_view name) const {
    for (const auto& map : m_maps) {
        if (map->Name() == name) return map.get();
    }
    return nullptr;
}

InputActionMap& InputActionSet::GetMap(std::string_view name) const {
    if (InputActionMap* map = FindMap(name)) return *map;
    throw std::out_of_range("Input action set '" + m_name + "' has no map '" + std::string(name) + "'");
}

// Only the first slash splits: "Key/Jump" looks for "Jump" in map "Key", and "A/B/C" for "B/C" in
// "A". An unknown map gives null without trying the other maps.
InputAction* InputActionSet::FindAction(std::string_view path) const {
    const auto slash = path.find('/');
    if (slash != std::string_view::npos) {
        const InputActionMap* map = FindMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : m_maps) {
        if (InputAction* action = map->FindAction(path)) return action;
    }
    return nullptr;
}

void InputActionSet::Enable() {
    for (const auto& map : m_maps) map->Enable();
}

void InputActionSet::Disable() {
    for (const auto& map : m_maps) map->Disable();
}

// A map without actions counts as not enabled, so a single empty map keeps this false even after
// Enable.
bool InputActionSet::Enabled() const {
    return !m_maps.empty() && std::all_of(m_maps.begin(), m_maps.end(), [](const auto& map) { return map->Enabled(); });
}

}  // namespace eng
