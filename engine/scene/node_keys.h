#pragma once
// Keys that subsystems above the scene add to the nodes of scene and template files, so the file format can
// carry what the scene layer does not know about (the UI's "rect" makes a node a UI element). A key reads and
// checks its value when the file is read, gives it to the node's object while the tree is built, and describes
// a live object again so copies of live trees keep it.
//
// Keys register once, at start-up, before any file is read. A name that the node format itself uses, or that
// another key holds, is refused.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FieldValue;
class SceneObject;

struct NodeKey {
    std::string name;
    // Checks the value and keeps what `apply` needs in `out`; false with `error` set to refuse it.
    std::function<bool(const FieldValue& value, std::any& out, std::string& error)> read;
    // Gives the object what was read. Runs while the tree is built: after the object's pose is set and before
    // any component is added, parents before children.
    std::function<void(SceneObject& object, const std::any& value)> apply;
    // What a live object holds for this key (to copy it), or an empty std::any when it holds nothing.
    std::function<std::any(const SceneObject& object)> describe;
};

// A key's value on one node, as read or described.
struct NodeKeyValue {
    std::string key;
    std::any value;
};

class NodeKeys {
public:
    // Keys every node may have, whatever is registered.
    static bool IsFormatKey(std::string_view name);
    // False, with an error logged, when the name is taken.
    static bool Register(NodeKey key);
    static const NodeKey* Find(std::string_view name);
    // Every registered key, in the order of registration.
    static const std::vector<const NodeKey*>& All();
};

}  // namespace eng
