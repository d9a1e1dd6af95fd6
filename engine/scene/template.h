#pragma once
// Templates and scene files: one JSON format for both.
//
//   node      = { "name": "Door", "id": 3, "active": true, "layer": "Default" | 0,
//                 "pos": [x, y, z], "rot": [pitch, yaw, roll] (degrees), "scale": [x, y, z],
//                 "components": [ { "type": "Canvas", "enabled": true, FIELD: VALUE, ... } ],
//                 "children": [ node, ... ],
//                 KEY: VALUE, ... }                    (keys registered by other subsystems, see node_keys.h)
//   template  = node                              (file "<name>.prefab"; the root takes the file's stem as name)
//   scene     = { "name": "Boot", "objects": [ node, ... ] }        (file "<name>.scene.json")
//
// Every key but "name" is optional. "id" numbers a node for references ({"ref": ID}) within one file.
// Reading a file checks everything that can be checked without building it: the format, layer names, component
// types, every field's value, registered node keys, and that each reference names a node of the file. Errors
// read "FILE:LINE: node 'PATH': WHAT", PATH being the node's path in the file. Nesting is bounded (the JSON
// reader's depth limit), so no node tree is deeper than half of it.
// Instantiating builds the whole tree first, resolves references, runs the component types' load checks
// (component_registry.h), then activates it, so every Awake sees a complete, checked tree and references point
// into the new copy. A refused check reads "FILE:LINE: node 'PATH': TYPE: WHY".
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/scene/node_keys.h"

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;
class SceneObject;
struct ComponentFields;

inline constexpr std::string_view kTemplateFileSuffix = ".prefab";
inline constexpr std::string_view kSceneFileSuffix = ".scene.json";

struct ComponentDesc {
    std::string type;
    int line = 0;  // in the file; 0 for copies of live objects
    bool enabled = true;
    std::shared_ptr<const ComponentFields> fields;  // the type's fields, kept as parsed JSON
};

struct NodeDesc {
    std::string name;
    int line = 0;  // in the file; 0 for copies of live objects
    int id = 0;    // 0: not referenced
    bool active = true;
    int layer = 0;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::vector<NodeKeyValue> keys;  // registered node keys present on the node
    std::vector<ComponentDesc> components;
    std::vector<NodeDesc> children;

    // The value of a registered key on this node, or nullptr.
    const std::any* Key(std::string_view key) const;
};

struct Template {
    std::string name;
    std::string file;
    NodeDesc root;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<NodeDesc> objects;
};

// Parsing checks everything listed at the top of this file.
Result<Template> ParseTemplate(std::string_view json, std::string_view fileName);
Result<SceneDesc> ParseScene(std::string_view json, std::string_view fileName);
Result<Template> LoadTemplateFile(const std::filesystem::path& file);
Result<SceneDesc> LoadSceneFile(const std::filesystem::path& file);

// The file's name without its template or scene suffix ("Character_3_Prefab").
std::string AssetStem(const std::filesystem::path& file);

// A new copy of the template under `parent` (nullptr: at the root of the active scene). What reading could not
// check can still fail here (a reference to a node without the referenced component, a copy's outside target
// that is gone, a type's load check): then nothing is left behind, nullptr is returned and `error` says why; without `error` the
// reason is logged instead, so it is reported once either way.
SceneObject* Instantiate(const Template& tmpl, SceneObject* parent, std::string* error = nullptr);
// Builds a scene's objects into `scene` (inactive until all are built and linked).
[[nodiscard]] bool BuildScene(const SceneDesc& desc, Scene& scene, std::string* error);
// A deep copy of a live object tree. References inside the tree point into the copy, references out of it keep
// their targets; components that are not registered are left out (with a warning).
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);
// The description of a live tree, as a template would hold it.
NodeDesc Describe(const SceneObject& object);

}  // namespace eng
