#include "engine/input/input_action_system.h"

#include "engine/core/time.h"
#include "engine/input/input_action.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// The enabled actions in the order they were enabled. During a pass a removed action leaves a null in its slot,
// so the pass can walk by index while listeners enable and disable actions; the nulls go when the pass ends.
struct ActionList {
    std::vector<InputAction*> actions;
    int passes = 0;  // passes under way (a listener may run a pass of its own)
};

ActionList& List() {
    static ActionList list;
    return list;
}

}  // namespace

void InputActionSystem::Update() {
    ActionList& list = List();
    const double now = Time::RealtimeSinceStartup();
    const std::size_t count = list.actions.size();
    ++list.passes;
    for (std::size_t i = 0; i < count; ++i) {
        if (InputAction* action = list.actions[i]) action->Update(now);
    }
    if (--list.passes == 0) std::erase(list.actions, nullptr);
}

std::size_t InputActionSystem::EnabledCount() {
    const auto& actions = List().actions;
    return actions.size() - static_cast<std::size_t>(std::count(actions.begin(), actions.end(), nullptr));
}

void InputActionSystem::Add(InputAction& action) {
    List().actions.push_back(&action);
}

void InputActionSystem::Remove(InputAction& action) {
    ActionList& list = List();
    const auto it = std::find(list.actions.begin(), list.actions.end(), &action);
    if (it == list.actions.end()) return;
    if (list.passes > 0) {
        *it = nullptr;
    } else {
        list.actions.erase(it);
    }
}

}  // namespace eng
