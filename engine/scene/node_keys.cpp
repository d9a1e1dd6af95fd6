/*
 * Holds the additional node keys in one process-wide registry. Register tests a name before
 * storing anything, and Find and All read the same list in registration order.
 */
#include "engine/scene/node_keys.h"

#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <deque>

namespace eng {
namespace {

struct Registry {
    std::deque<NodeKey> keys;  // a deque keeps the pointers handed out stable
    std::vector<const NodeKey*> order;
};

Registry& Keys() {
    static Registry registry;
    return registry;
}

}  // namespace

bool NodeKeys::IsFormatKey(std::string_view name) {
    static constexpr std::array<std::string_view, 9> kFormatKeys = {"name", "id",    "active",     "layer",   "pos",
                                                                    "rot",  "scale", "components", "children"};
    return std::ranges::find(kFormatKeys, name) != kFormatKeys.end();
}

bool NodeKeys::Register(NodeKey key) {
    if (IsFormatKey(key.name) || Find(key.name)) {
        Log::Error("Node key \"{}\" is taken; the new registration is refused", key.name);
        return false;
    }
    Registry& registry = Keys();
    // The key is stored first and its address in the deque is then listed, so the pointer refers
    // to the stored key and not to the parameter.
    registry.order.push_back(&registry.keys.emplace_back(std::move(key)));
    return true;
}

const NodeKey* NodeKeys::Find(std::string_view name) {
    for (const NodeKey* key : Keys().order) {
        if (key->name == name) return key;
    }
    return nullptr;
}

const std::vector<const NodeKey*>& NodeKeys::All() {
    // The caller gets the live list, so a later Register can invalidate iterators over it.
    return Keys().order;
}

}  // namespace eng
