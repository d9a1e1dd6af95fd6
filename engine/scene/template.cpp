#include "engine/scene/template.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_transform.h"

#include <fstream>
#include <sstream>

namespace eng {

struct ComponentFields {
    Json json;  // the component's JSON object minus "type" and "enabled"
};

bool ReadFloats(const Json& j, float* out, int count, std::string& error) {
    if (!j.is_array() || static_cast<int>(j.size()) != count) {
        error = "expected a list of " + std::to_string(count) + " numbers";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) {
            error = "expected a list of " + std::to_string(count) + " numbers";
            return false;
        }
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
    return true;
}

SceneObject* LoadContext::ResolveObject(const Json& value, std::string& error) const {
    if (value.contains("ref")) {
        if (!value["ref"].is_number_integer()) {
            error = "\"ref\" must be a node id";
            return nullptr;
        }
        int id = value["ref"].get<int>();
        auto it = nodes.find(id);
        if (it == nodes.end()) {
            error = "no node has id " + std::to_string(id);
            return nullptr;
        }
        return it->second;
    }
    Object* target = Object::FindByInstanceId(value["external"].get<std::uint64_t>());
    auto* object = dynamic_cast<SceneObject*>(target);
    if (!object) error = "the referenced object no longer exists";
    return object;
}

Json SaveContext::RefTo(const SceneObject* target) const {
    auto it = ids.find(target);
    if (it != ids.end()) return Json{{"ref", it->second}};
    return Json{{"external", target->InstanceId()}};
}

namespace {

struct Parser {
    std::string file;
    std::string error;

    bool Fail(const std::string& where, const std::string& what) {
        error = file + ": node '" + where + "': " + what;
        return false;
    }

    bool Vec3(const Json& node, const char* key, Vector3& out, const std::string& where) {
        if (!node.contains(key)) return true;
        std::string e;
        if (!ReadFloats(node[key], &out.x, 3, e)) return Fail(where, std::string("\"") + key + "\": " + e);
        return true;
    }

    bool Node(const Json& j, NodeDesc& out, const std::string& parentPath) {
        if (!j.is_object()) return Fail(parentPath, "a node must be a JSON object");
        if (!j.contains("name") || !j["name"].is_string()) return Fail(parentPath + "/?", "a node needs a \"name\"");
        out.name = j["name"].get<std::string>();
        const std::string where = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        for (auto it = j.begin(); it != j.end(); ++it) {
            static const char* kKeys[] = {"name", "id",    "active", "layer",      "pos",
                                          "rot",  "scale", "rect",   "components", "children"};
            bool known = false;
            for (const char* k : kKeys) known = known || it.key() == k;
            if (!known) return Fail(where, "unknown key \"" + it.key() + "\"");
        }
        if (j.contains("id")) {
            if (!j["id"].is_number_integer() || j["id"].get<int>() <= 0) return Fail(where, "\"id\" must be > 0");
            out.id = j["id"].get<int>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(where, "\"active\" must be true or false");
            out.active = j["active"].get<bool>();
        }
        if (j.contains("layer")) {
            const Json& layer = j["layer"];
            if (layer.is_string()) {
                out.layer = Layers::NameToLayer(layer.get<std::string>());
                if (out.layer < 0) return Fail(where, "unknown layer \"" + layer.get<std::string>() + "\"");
            } else if (layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < Layers::kCount) {
                out.layer = layer.get<int>();
            } else {
                return Fail(where, "\"layer\" must be a layer name or a number from 0 to 31");
            }
        }
        if (!Vec3(j, "pos", out.position, where) || !Vec3(j, "rot", out.rotation, where) ||
            !Vec3(j, "scale", out.scale, where)) {
            return false;
        }
        if (j.contains("rect") && !RectLayout(j["rect"], out.rect.emplace(), where)) return false;
        if (j.contains("components")) {
            if (!j["components"].is_array()) return Fail(where, "\"components\" must be a list");
            for (const Json& c : j["components"]) {
                if (!Component(c, out.components.emplace_back(), where)) return false;
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) return Fail(where, "\"children\" must be a list");
            for (const Json& child : j["children"]) {
                if (!Node(child, out.children.emplace_back(), where)) return false;
            }
        }
        return true;
    }

    bool RectLayout(const Json& j, RectDesc& out, const std::string& where) {
        if (!j.is_object()) return Fail(where, "\"rect\" must be an object");
        static const std::pair<const char*, Vector2 RectDesc::*> kFields[] = {
            {"anchorMin", &RectDesc::anchorMin},
            {"anchorMax", &RectDesc::anchorMax},
            {"pivot", &RectDesc::pivot},
            {"anchoredPosition", &RectDesc::anchoredPosition},
            {"sizeDelta", &RectDesc::sizeDelta}};
        for (auto it = j.begin(); it != j.end(); ++it) {
            Vector2 RectDesc::*member = nullptr;
            for (const auto& [key, field] : kFields) {
                if (it.key() == key) member = field;
            }
            if (!member) return Fail(where, "\"rect\" has no key \"" + it.key() + "\"");
            std::string e;
            if (!ReadFloats(*it, &(out.*member).x, 2, e)) return Fail(where, "\"rect\"." + it.key() + ": " + e);
        }
        return true;
    }

    bool Component(const Json& j, ComponentDesc& out, const std::string& where) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            return Fail(where, "a component needs a \"type\"");
        }
        out.type = j["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(out.type);
        if (!type) return Fail(where, "unknown component type \"" + out.type + "\"");
        auto fields = std::make_shared<ComponentFields>();
        fields->json = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it->is_boolean()) return Fail(where, out.type + ".enabled must be true or false");
                out.enabled = it->get<bool>();
                continue;
            }
            if (!type->FindField(it.key())) {
                return Fail(where, "component " + out.type + " has no field \"" + it.key() + "\"");
            }
            fields->json[it.key()] = *it;
        }
        out.fields = std::move(fields);
        return true;
    }
};

Json ParseJson(std::string_view text, const std::string& file, std::string& error) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        error = file + ": not valid JSON: " + e.what();
        return Json();
    }
}

Result<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<std::string>::Fail(file.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    return Result<std::string>::Ok(text.str());
}

// Builds a node and its subtree (all inactive at the root until the caller activates it).
bool Build(const NodeDesc& desc, SceneObject& object, LoadContext& context, std::string& error) {
    object.SetLayer(desc.layer);
    // Before anything can hold the transform: making it a RectTransform replaces it.
    if (desc.rect) object.UseRectTransform();
    Transform* t = object.GetTransform();
    t->SetLocalPosition(desc.position);
    t->SetLocalEulerAngles(desc.rotation);
    t->SetLocalScale(desc.scale);
    if (desc.rect) {
        const RectDesc& r = *desc.rect;
        static_cast<RectTransform*>(t)->SetLayout({r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta});
    }
    if (desc.id > 0) context.nodes[desc.id] = &object;
    for (const ComponentDesc& c : desc.components) {
        const ComponentType* type = ComponentRegistry::Find(c.type);
        if (!type) {
            error = context.file + ": node '" + object.Path() + "': unknown component type \"" + c.type + "\"";
            return false;
        }
        std::unique_ptr<eng::Component> component = type->create();
        component->SetEnabled(c.enabled);
        eng::Component* raw = object.AddComponent(std::move(component));
        if (c.fields) {
            for (auto it = c.fields->json.begin(); it != c.fields->json.end(); ++it) {
                const FieldBinding* field = type->FindField(it.key());
                const std::string where = context.file + ": node '" + object.Path() + "': " + c.type + "." + it.key();
                const std::size_t firstDeferred = context.deferred.size();
                std::string why;
                if (!field || !field->read(*raw, *it, context, why)) {
                    error = where + ": " + (field ? why : std::string("no such field"));
                    return false;
                }
                // References resolve once the whole tree exists; their errors still name this node and field.
                for (std::size_t i = firstDeferred; i < context.deferred.size(); ++i) {
                    context.deferred[i] = [resolve = std::move(context.deferred[i]), where](std::string& err) {
                        if (resolve(err)) return true;
                        err = where + ": " + err;
                        return false;
                    };
                }
            }
        }
    }
    for (const NodeDesc& child : desc.children) {
        SceneObject* childObject = SceneObject::Create(child.name, &object);
        childObject->SetActive(child.active);
        if (!Build(child, *childObject, context, error)) return false;
    }
    return true;
}

bool Link(LoadContext& context, std::string& error) {
    for (auto& resolve : context.deferred) {
        std::string why;
        if (!resolve(why)) {
            error = why;  // already names the file, the node and the field
            return false;
        }
    }
    return true;
}

// Drops a tree that never became active (no component of it has woken). At once, and only this tree: running
// the frame's pending destroys here would pull other objects out from under the rest of the frame.
void Discard(SceneObject* root) {
    if (root) Subsystems::Get<SceneManager>().DestroyNow(root);
}

}  // namespace

Result<Template> ParseTemplate(std::string_view json, std::string_view fileName) {
    Parser parser{std::string(fileName), {}};
    Json j = ParseJson(json, parser.file, parser.error);
    if (!parser.error.empty()) return Result<Template>::Fail(parser.error);
    Template t;
    t.file = std::string(fileName);
    t.name = AssetStem(std::filesystem::path(t.file));
    if (!parser.Node(j, t.root, "")) return Result<Template>::Fail(parser.error);
    t.root.name = t.name;
    return Result<Template>::Ok(std::move(t));
}

Result<SceneDesc> ParseScene(std::string_view json, std::string_view fileName) {
    Parser parser{std::string(fileName), {}};
    Json j = ParseJson(json, parser.file, parser.error);
    if (!parser.error.empty()) return Result<SceneDesc>::Fail(parser.error);
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        return Result<SceneDesc>::Fail(parser.file + ": a scene needs an \"objects\" list");
    }
    SceneDesc scene;
    scene.file = std::string(fileName);
    scene.name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                             : AssetStem(std::filesystem::path(scene.file));
    for (const Json& node : j["objects"]) {
        if (!parser.Node(node, scene.objects.emplace_back(), "")) return Result<SceneDesc>::Fail(parser.error);
    }
    return Result<SceneDesc>::Ok(std::move(scene));
}

Result<Template> LoadTemplateFile(const std::filesystem::path& file) {
    auto text = ReadText(file);
    if (!text) return Result<Template>::Fail(text.Error());
    return ParseTemplate(text.Value(), file.string());
}

Result<SceneDesc> LoadSceneFile(const std::filesystem::path& file) {
    auto text = ReadText(file);
    if (!text) return Result<SceneDesc>::Fail(text.Error());
    return ParseScene(text.Value(), file.string());
}

std::string AssetStem(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (std::string_view suffix : {kSceneFileSuffix, kTemplateFileSuffix, std::string_view(".json")}) {
        if (name.size() > suffix.size() && name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
    }
    return file.stem().string();
}

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent, std::string* error) {
    LoadContext context;
    context.file = tmpl.file;
    SceneObject* root = SceneObject::Create(tmpl.root.name, parent);
    root->SetActive(false);
    std::string why;
    if (!Build(tmpl.root, *root, context, why) || !Link(context, why)) {
        Log::Error("{}", why);
        if (error) *error = why;
        Discard(root);
        return nullptr;
    }
    root->SetActive(tmpl.root.active);
    return root;
}

bool BuildScene(const SceneDesc& desc, Scene& scene, std::string* error) {
    LoadContext context;
    context.file = desc.file;
    std::vector<SceneObject*> roots;
    std::string why;
    bool ok = true;
    for (const NodeDesc& node : desc.objects) {
        SceneObject* root = SceneObject::CreateIn(scene, node.name);
        root->SetActive(false);
        roots.push_back(root);
        if (!Build(node, *root, context, why)) {
            ok = false;
            break;
        }
    }
    if (ok) ok = Link(context, why);
    if (!ok) {
        if (error) *error = why;
        for (SceneObject* root : roots) Discard(root);
        return false;
    }
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(desc.objects[i].active);
    return true;
}

namespace {

void AssignIds(const SceneObject& object, SaveContext& context) {
    int id = static_cast<int>(context.ids.size()) + 1;
    context.ids[&object] = id;
    for (const auto& child : object.Children()) AssignIds(*child, context);
}

NodeDesc DescribeNode(const SceneObject& object, SaveContext& context) {
    NodeDesc desc;
    desc.name = object.Name();
    desc.id = context.ids.count(&object) ? context.ids.at(&object) : 0;
    desc.active = object.ActiveSelf();
    desc.layer = object.Layer();
    const Transform* t = object.GetTransform();
    // The layout first: reading it brings the position up to date.
    if (const auto* rect = dynamic_cast<const RectTransform*>(t)) {
        const eng::RectLayout layout = rect->Layout();
        desc.rect =
            RectDesc{layout.anchorMin, layout.anchorMax, layout.pivot, layout.anchoredPosition, layout.sizeDelta};
    }
    desc.position = t->LocalPosition();
    desc.rotation = t->LocalEulerAngles();
    desc.scale = t->LocalScale();
    for (const auto& component : object.Components()) {
        if (component.get() == t || component->IsDestroying()) continue;
        const ComponentType* type = ComponentRegistry::FindFor(*component);
        if (!type) {
            Log::Warn("A copy of '{}' leaves out its unregistered component {}", object.Path(),
                      component->TypeName());
            continue;
        }
        ComponentDesc c;
        c.type = type->name;
        c.enabled = component->Enabled();
        auto fields = std::make_shared<ComponentFields>();
        fields->json = Json::object();
        for (const FieldBinding& field : type->fields) {
            Json value;
            field.write(*component, value, context);
            fields->json[field.name] = std::move(value);
        }
        c.fields = std::move(fields);
        desc.components.push_back(std::move(c));
    }
    for (const auto& child : object.Children()) {
        if (!child->IsDestroying()) desc.children.push_back(DescribeNode(*child, context));
    }
    return desc;
}

}  // namespace

NodeDesc Describe(const SceneObject& object) {
    SaveContext context;
    AssignIds(object, context);
    return DescribeNode(object, context);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    Template copy;
    copy.name = original.Name();
    copy.file = "copy of " + original.Path();
    copy.root = Describe(original);
    return Instantiate(copy, parent, nullptr);
}

}  // namespace eng
