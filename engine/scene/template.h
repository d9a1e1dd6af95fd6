#pragma once
// Templates and scene files: one JSON format for both.
//
//   node      = { "name": "Door", "id": 3, "active": true, "layer": "Default" | 0,
//                 "pos": [x, y, z], "rot": [pitch, yaw, roll] (degrees), "scale": [x, y, z],
//                 "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                           "anchoredPosition": [x, y], "sizeDelta": [w, h] },
//                 "components": [ { "type": "Canvas", "enabled": true, FIELD: VALUE, ... } ],
//                 "children": [ node, ... ] }
//   template  = node                              (file "<name>.prefab"; the root takes the file's stem as name)
//   scene     = { "name": "Boot", "objects": [ node, ... ] }        (file "<name>.scene.json")
//
// Every key but "name" is optional. A node with "rect" is a UI element: its transform is a RectTransform with
// those layout values (each optional, RectLayout's defaults otherwise), and its x, y come from the layout
// rather than "pos" (whose z still counts). "id" numbers a node for references ({"ref": ID}) within one file.
// Instantiating builds the whole tree first, resolves references, then activates it, so every Awake sees a
// complete tree and references point into the new copy.
#include "engine/core/math.h"
#include "engine/core/result.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Scene;
class SceneObject;
struct ComponentFields;

inline constexpr std::string_view kTemplateFileSuffix = ".prefab";
inline constexpr std::string_view kSceneFileSuffix = ".scene.json";

// The layout of a UI element's RectTransform (see engine/ui/rect_transform.h); plain data here.
struct RectDesc {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    friend bool operator==(const RectDesc&, const RectDesc&) = default;
};

struct ComponentDesc {
    std::string type;
    bool enabled = true;
    std::shared_ptr<const ComponentFields> fields;  // the type's fields, kept as parsed JSON
};

struct NodeDesc {
    std::string name;
    int id = 0;  // 0: not referenced
    bool active = true;
    int layer = 0;
    Vector3 position{0, 0, 0};
    Vector3 rotation{0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::optional<RectDesc> rect;  // set for UI elements
    std::vector<ComponentDesc> components;
    std::vector<NodeDesc> children;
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

// Parsing checks the format, the layer names, the component types and their fields.
Result<Template> ParseTemplate(std::string_view json, std::string_view fileName);
Result<SceneDesc> ParseScene(std::string_view json, std::string_view fileName);
Result<Template> LoadTemplateFile(const std::filesystem::path& file);
Result<SceneDesc> LoadSceneFile(const std::filesystem::path& file);

// The file's name without its template or scene suffix ("Character_3_Prefab").
std::string AssetStem(const std::filesystem::path& file);

// A new copy of the template under `parent` (nullptr: at the root of the active scene). On a field error
// nothing is left behind, nullptr is returned and `error` says why.
SceneObject* Instantiate(const Template& tmpl, SceneObject* parent, std::string* error = nullptr);
// Builds a scene's objects into `scene` (inactive until all are built and linked).
[[nodiscard]] bool BuildScene(const SceneDesc& desc, Scene& scene, std::string* error);
// A deep copy of a live object tree. References inside the tree point into the copy, references out of it keep
// their targets; components that are not registered are left out (with a warning).
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);
// The description of a live tree, as a template would hold it.
NodeDesc Describe(const SceneObject& object);

}  // namespace eng
