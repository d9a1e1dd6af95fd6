/*
 * Turns JSON into node descriptions, builds live object trees from those, and describes live trees
 * again so they can be copied. Parser validates a whole document without creating any object;
 * Builder then creates the tree under an inactive root, binds references and runs the types'
 * checks, in that order. The requested active state is applied to the roots only after all of that
 * succeeds, and a failed build discards its trees. Copying an object runs Describe and then the
 * same build path. References are collected in a LoadContext along the way and carry the place of
 * their field, so late errors can still name it.
 */
#include "engine/scene/template.h"

#include "engine/core/guarded_call.h"
#include "engine/core/json_reader.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/component_fields.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <unordered_set>

namespace eng {

// The values stay as JSON because they are used twice: Parser checks them once, and Builder reads
// them again for each component it creates.
struct ComponentFields {
    Json json;  // the component's JSON object minus "type" and "enabled"
};

// The result points into `keys`, so it holds only while that list is unchanged; null means the
// node does not have the key.
const std::any* NodeDesc::Key(std::string_view key) const {
    for (const NodeKeyValue& value : keys) {
        if (value.key == key) return &value.value;
    }
    return nullptr;
}

namespace {

std::string NodePlace(std::string_view file, int line, const std::string& path) {
    return JsonPlace(file, line) + ": node '" + path + "'";
}

// Reads the nodes of one file and checks every value on the way; the first problem stops it.
class Parser {
public:
    Parser(std::string file, const JsonLines& lines) : m_file(std::move(file)), m_lines(lines) {
        // The context is put in checking mode: the field checks use it to record references, which
        // CheckReferences looks up later.
        m_checks.checking = true;
    }

    const std::string& Error() const { return m_error; }

    // Reads a node and, by recursion, its subtree. On false, `out` is left partly filled and
    // m_error holds the reason, so callers must drop the result. The name is read first because
    // every later message needs the node's path.
    bool Node(const Json& j, NodeDesc& out, const std::string& parentPath) {
        if (!j.is_object()) return Fail(j, "", parentPath, "a node must be a JSON object");
        if (!j.contains("name") || !j["name"].is_string()) {
            // A nameless node is shown as "?", or as "Panel/?" when it sits below "Panel".
            return Fail(j, "", parentPath.empty() ? "?" : parentPath + "/?", "a node needs a \"name\"");
        }
        out.name = j["name"].get<std::string>();
        out.line = m_lines.LineOf(j);
        const std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            // Keys of the format itself are handled further down. Anything else must be a
            // registered extension key, so a misspelled key is an error instead of being ignored.
            if (NodeKeys::IsFormatKey(key)) continue;
            const NodeKey* extension = NodeKeys::Find(key);
            if (!extension) return Fail(j, key, path, "unknown key \"" + key + "\"");
            NodeKeyValue& value = out.keys.emplace_back();
            value.key = key;
            std::string why;
            // The value is parsed into the description now and handed to the extension's apply
            // when the node is built.
            if (!extension->read(FieldValue(*it), value.value, why))
                return Fail(j, key, path, "\"" + key + "\": " + why);
        }
        if (j.contains("id")) {
            const FieldValue id(j["id"]);
            // Ids start at 1 because 0 stands for "no id": Builder maps only ids above 0, and
            // DescribeNode writes 0 for an object without one.
            if (!id.IsInteger() || !id.FitsInteger(1, std::numeric_limits<int>::max())) {
                return Fail(j, "id", path, "\"id\" must be a whole number > 0");
            }
            out.id = static_cast<int>(id.AsInteger());
            // The set belongs to the parser, so in a scene the ids must be unique across all root
            // objects, not just within one tree.
            if (!m_ids.insert(out.id).second) {
                return Fail(j, "id", path, "id " + std::to_string(out.id) + " is taken by another node of the file");
            }
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) return Fail(j, "active", path, "\"active\" must be true or false");
            out.active = j["active"].get<bool>();
        }
        if (j.contains("layer") && !Layer(j, out.layer, path)) return false;
        if (!Vec3(j, "pos", out.position, path) || !Vec3(j, "rot", out.rotation, path) ||
            !Vec3(j, "scale", out.scale, path)) {
            return false;
        }
        if (j.contains("components")) {
            if (!j["components"].is_array()) return Fail(j, "components", path, "\"components\" must be a list");
            for (const Json& c : j["components"]) {
                if (!Component(c, out.components.emplace_back(), path)) return false;
            }
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) return Fail(j, "children", path, "\"children\" must be a list");
            for (const Json& child : j["children"]) {
                // The child is filled in place. The reference stays valid during the recursion,
                // because deeper calls grow the child's own lists and not this one.
                if (!Node(child, out.children.emplace_back(), path)) return false;
            }
        }
        return true;
    }

    // References must name nodes of this file, which is known only once every node is read.
    bool CheckReferences() {
        for (const LoadContext::Reference& reference : m_checks.references) {
            if (!m_ids.contains(static_cast<int>(reference.id))) {
                m_error = reference.where + ": no node has id " + std::to_string(reference.id);
                return false;
            }
        }
        return true;
    }

private:
    // Returns false in all cases, so a caller can report and leave in one statement. With a key
    // the message points to that key's line, without one to the line of the whole object.
    bool Fail(const Json& at, std::string_view key, const std::string& path, const std::string& what) {
        m_error = NodePlace(m_file, key.empty() ? m_lines.LineOf(at) : m_lines.LineOfKey(at, key), path) + ": " + what;
        return false;
    }

    // A missing key is fine and leaves the default in `out`. The three numbers are written
    // starting at x, so Vector3 must keep x, y and z next to each other.
    bool Vec3(const Json& node, const char* key, Vector3& out, const std::string& path) {
        if (!node.contains(key)) return true;
        std::string e;
        if (!ReadFloats(FieldValue(node[key]), &out.x, 3, e))
            return Fail(node, key, path, std::string("\"") + key + "\": " + e);
        return true;
    }

    bool Layer(const Json& node, int& out, const std::string& path) {
        const Json& layer = node["layer"];
        if (layer.is_string()) {
            out = Layers::NameToLayer(layer.get<std::string>());
            // A negative number from NameToLayer means that no layer has this name.
            if (out < 0) return Fail(node, "layer", path, "unknown layer \"" + layer.get<std::string>() + "\"");
            return true;
        }
        // The range comes from Layers::kCount, but the message spells out 31; the two have to
        // change together.
        if (!FieldValue(layer).FitsInteger(0, Layers::kCount - 1)) {
            return Fail(node, "layer", path, "\"layer\" must be a layer name or a number from 0 to 31");
        }
        out = layer.get<int>();
        return true;
    }

    bool Component(const Json& j, ComponentDesc& out, const std::string& path) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            return Fail(j, "", path, "a component needs a \"type\"");
        }
        out.type = j["type"].get<std::string>();
        out.line = m_lines.LineOf(j);
        const ComponentType* type = ComponentRegistry::Find(out.type);
        // An unknown type or field already fails while parsing, before any object exists.
        if (!type) return Fail(j, "type", path, "unknown component type \"" + out.type + "\"");
        auto fields = std::make_shared<ComponentFields>();
        fields->json = Json::object();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            // "enabled" is a state of the component itself and not one of its type's fields, so it
            // goes into the description and stays out of the field JSON.
            if (key == "enabled") {
                if (!it->is_boolean()) return Fail(j, key, path, out.type + ".enabled must be true or false");
                out.enabled = it->get<bool>();
                continue;
            }
            const FieldBinding* field = type->FindField(key);
            if (!field) return Fail(j, key, path, "component " + out.type + " has no field \"" + key + "\"");
            // A check may add references, but it does not know where in the file it is. Those it
            // added start at this index and get their place below: if the list grows from 2 to 3,
            // only entry 2 is labelled.
            const std::size_t firstReference = m_checks.references.size();
            std::string why;
            if (!field->check(FieldValue(*it), m_checks, why))
                return Fail(j, key, path, out.type + "." + key + ": " + why);
            for (std::size_t i = firstReference; i < m_checks.references.size(); ++i) {
                m_checks.references[i].where =
                    NodePlace(m_file, m_lines.LineOfKey(j, key), path) + ": " + out.type + "." + key;
            }
            fields->json[key] = *it;
        }
        out.fields = std::move(fields);
        return true;
    }

    std::string m_file;
    // Held by reference, so the line table must outlive the parser.
    const JsonLines& m_lines;
    std::string m_error;
    LoadContext m_checks;
    std::unordered_set<int> m_ids;
};

Result<Template> TemplateFrom(const Json& j, const JsonLines& lines, const std::string& file) {
    Parser parser(file, lines);
    Template t;
    t.file = file;
    t.name = AssetStem(std::filesystem::path(file));
    if (!parser.Node(j, t.root, "") || !parser.CheckReferences()) return Result<Template>::Fail(parser.Error());
    // The file name wins over the name written in the root node. That one is still required, and
    // messages from parsing use it, since the rename comes last.
    t.root.name = t.name;
    return Result<Template>::Ok(std::move(t));
}

// A single parser reads all root objects, so a reference in one tree may name a node in another. A
// missing "name", or one that is not a string, falls back to the file name without an error.
Result<SceneDesc> SceneFrom(const Json& j, const JsonLines& lines, const std::string& file) {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        return Result<SceneDesc>::Fail(JsonPlace(file, lines.LineOf(j)) + ": a scene needs an \"objects\" list");
    }
    Parser parser(file, lines);
    SceneDesc scene;
    scene.file = file;
    scene.name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                             : AssetStem(std::filesystem::path(file));
    for (const Json& node : j["objects"]) {
        if (!parser.Node(node, scene.objects.emplace_back(), "")) return Result<SceneDesc>::Fail(parser.Error());
    }
    // Runs after the loop because a reference may point forward to a root object that is read
    // later.
    if (!parser.CheckReferences()) return Result<SceneDesc>::Fail(parser.Error());
    return Result<SceneDesc>::Ok(std::move(scene));
}

// Builds node trees from their descriptions; references resolve once every tree of the file is built.
class Builder {
public:
    explicit Builder(std::string file) : m_file(std::move(file)) {}

    const std::string& Error() const { return m_error; }

    // Builds a node and its subtree (all inactive at the root until the caller activates it).
    bool Build(const NodeDesc& desc, SceneObject& object, const std::string& path) {
        object.SetLayer(desc.layer);
        Transform* t = object.GetTransform();
        t->SetLocalPosition(desc.position);
        t->SetLocalEulerAngles(desc.rotation);
        t->SetLocalScale(desc.scale);
        // Before any component can hold the transform: a key may replace it with another kind.
        for (const NodeKeyValue& key : desc.keys) {
            const NodeKey* extension = NodeKeys::Find(key.key);
            if (!extension) return Fail(desc.line, path, "unknown key \"" + key.key + "\"");
            // This may swap the object's transform, so `t` must not be used after the loop.
            extension->apply(object, key.value);
        }
        // Remembered for Link. The pointer stays valid while siblings are added, since the lists
        // own the objects through unique_ptr and only those move.
        if (desc.id > 0) m_nodes[desc.id] = &object;
        for (const ComponentDesc& c : desc.components) {
            if (!AddComponent(c, object, path)) return false;
        }
        for (const NodeDesc& child : desc.children) {
            SceneObject* childObject = SceneObject::Create(child.name, &object);
            // The root is inactive during the build, so this only stores the flag and starts no
            // lifecycle calls.
            childObject->SetActive(child.active);
            if (!Build(child, *childObject, path + "/" + child.name)) return false;
        }
        return true;
    }

    // Binds the collected references. An external one is looked up among live objects by instance
    // id, the others through the file ids gathered by Build, so every tree must be built before
    // this runs.
    bool Link() {
        for (const LoadContext::Reference& reference : m_context.references) {
            SceneObject* target = nullptr;
            if (reference.external) {
                // Null both when nothing has this instance id and when the object found is not a
                // SceneObject.
                target = dynamic_cast<SceneObject*>(Object::FindByInstanceId(reference.id));
                // The comma expression stores the message and then yields false as the return
                // value.
                if (!target) return m_error = reference.where + ": the referenced object no longer exists", false;
            } else {
                auto it = m_nodes.find(static_cast<int>(reference.id));
                if (it == m_nodes.end()) {
                    return m_error = reference.where + ": no node has id " + std::to_string(reference.id), false;
                }
                target = it->second;
            }
            std::string why;
            // Finding the target is not enough: the field's own binding may still refuse it and
            // says why.
            if (!reference.bind(*target, why)) return m_error = reference.where + ": " + why, false;
        }
        return true;
    }

    // The types' load checks on every component built, in building order; after Link, so a check sees the
    // whole tree with its references bound.
    bool Check() {
        for (const Built& built : m_built) {
            if (!built.type->check) continue;
            std::string why;
            bool accepted = false;
            // `accepted` is set only if the check returns, so when FailureOf reports a failure it
            // is still false, and the component is rejected with that failure as the reason.
            if (auto failure = FailureOf([&] { accepted = built.type->check(*built.component, why); })) {
                why = "the check " + *failure;
            }
            if (!accepted) return m_error = built.where + ": " + built.type->name + ": " + why, false;
        }
        return true;
    }

private:
    bool Fail(int line, const std::string& path, const std::string& what) {
        m_error = NodePlace(m_file, line, path) + ": " + what;
        return false;
    }

    bool AddComponent(const ComponentDesc& c, SceneObject& object, const std::string& path) {
        const ComponentType* type = ComponentRegistry::Find(c.type);
        if (!type) return Fail(c.line, path, "unknown component type \"" + c.type + "\"");
        std::unique_ptr<eng::Component> component = type->create();
        // Set before attaching, so the lifecycle sees the wanted state from the start.
        component->SetEnabled(c.enabled);
        eng::Component* raw = object.AddComponent(std::move(component));
        // Recorded before the fields are read; Check goes through this list in the same order.
        m_built.push_back({raw, type, NodePlace(m_file, c.line, path)});
        if (!c.fields) return true;
        for (auto it = c.fields->json.begin(); it != c.fields->json.end(); ++it) {
            const FieldBinding* field = type->FindField(it.key());
            const std::string where = NodePlace(m_file, c.line, path) + ": " + c.type + "." + it.key();
            const std::size_t firstReference = m_context.references.size();
            std::string why;
            // The field is looked up again by name, so a null result is handled here too instead
            // of relying on the parser's earlier check.
            if (!field || !field->read(*raw, FieldValue(*it), m_context, why)) {
                m_error = where + ": " + (field ? why : std::string("no such field"));
                return false;
            }
            // References resolve once the whole tree exists; their errors still name this node and field.
            for (std::size_t i = firstReference; i < m_context.references.size(); ++i) {
                m_context.references[i].where = where;
            }
        }
        return true;
    }

    // The raw pointers hold only while the built tree exists, which is enough because the builder
    // lives no longer than the call that builds and checks it.
    struct Built {
        const eng::Component* component;
        const ComponentType* type;
        std::string where;  // the file, line and node
    };

    std::string m_file;
    std::string m_error;
    LoadContext m_context;
    std::unordered_map<int, SceneObject*> m_nodes;
    std::vector<Built> m_built;
};

// Drops a tree that never became active (no component of it has woken). At once, and only this tree: running
// the frame's pending destroys here would pull other objects out from under the rest of the frame.
void Discard(SceneObject* root) {
    if (root) Subsystems::Get<SceneManager>().DestroyNow(root);
}

}  // namespace

namespace {

// A document from text, or from a file when `text` is null, handed to `from` with its lines.
template <class T>
Result<T> ReadDocument(const std::filesystem::path& file, const std::string_view* text,
                       Result<T> (*from)(const Json&, const JsonLines&, const std::string&)) {
    Json j;
    JsonLines lines;
    std::string error;
    const bool read = text ? ParseJson(*text, file.string(), j, error, &lines) : ReadJsonFile(file, j, error, &lines);
    if (!read) return Result<T>::Fail(error);
    // The JSON and the line table end with this call, so `from` must copy whatever its result
    // keeps, as the parser does with the component fields.
    return from(j, lines, file.string());
}

}  // namespace

// Nothing is loaded from fileName; it labels the messages and supplies the template's name.
Result<Template> ParseTemplate(std::string_view json, std::string_view fileName) {
    return ReadDocument<Template>(std::filesystem::path(fileName), &json, &TemplateFrom);
}

Result<SceneDesc> ParseScene(std::string_view json, std::string_view fileName) {
    return ReadDocument<SceneDesc>(std::filesystem::path(fileName), &json, &SceneFrom);
}

Result<Template> LoadTemplateFile(const std::filesystem::path& file) {
    return ReadDocument<Template>(file, nullptr, &TemplateFrom);
}

Result<SceneDesc> LoadSceneFile(const std::filesystem::path& file) {
    return ReadDocument<SceneDesc>(file, nullptr, &SceneFrom);
}

// The scene and template suffixes are tried before plain ".json", so a longer suffix is removed
// whole. The name must be longer than the suffix, so stripping never leaves an empty name. Other
// files lose only their last extension: "notes.txt" becomes "notes".
std::string AssetStem(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    for (std::string_view suffix : {kSceneFileSuffix, kTemplateFileSuffix, std::string_view(".json")}) {
        if (name.size() > suffix.size() && name.ends_with(suffix)) return name.substr(0, name.size() - suffix.size());
    }
    return file.stem().string();
}

// Returns the new root, owned by `parent` or by the active scene, or nullptr on failure. The
// message goes to `error` if given and to the log otherwise.
SceneObject* Instantiate(const Template& tmpl, SceneObject* parent, std::string* error) {
    Builder builder(tmpl.file);
    SceneObject* root = SceneObject::Create(tmpl.root.name, parent);
    // Keeps the whole tree dormant during the build, so no component wakes beside missing siblings
    // or unbound references.
    root->SetActive(false);
    if (!builder.Build(tmpl.root, *root, tmpl.root.name) || !builder.Link() || !builder.Check()) {
        if (error) {
            *error = builder.Error();
        } else {
            Log::Error("{}", builder.Error());
        }
        Discard(root);
        return nullptr;
    }
    // The first point where the tree can become active; a template whose root is inactive stays
    // dormant.
    root->SetActive(tmpl.root.active);
    return root;
}

// One builder serves all roots, so references can cross between them. It is all or nothing: if any
// root fails, every root made by this call is discarded, and objects already in the scene are left
// alone.
bool BuildScene(const SceneDesc& desc, Scene& scene, std::string* error) {
    Builder builder(desc.file);
    std::vector<SceneObject*> roots;
    bool ok = true;
    for (const NodeDesc& node : desc.objects) {
        SceneObject* root = SceneObject::CreateIn(scene, node.name);
        root->SetActive(false);
        // Stored before the build, so a root that fails halfway is discarded with the others.
        roots.push_back(root);
        if (!builder.Build(node, *root, node.name)) {
            ok = false;
            break;
        }
    }
    if (ok) ok = builder.Link() && builder.Check();
    if (!ok) {
        if (error) *error = builder.Error();
        for (SceneObject* root : roots) Discard(root);
        return false;
    }
    // Roots wake only once all of them are built and checked. Both lists match by index, because
    // this point is reached only if the loop above ran to its end.
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(desc.objects[i].active);
    return true;
}

namespace {

// Numbers the tree depth first from 1: for A with children B and C, and D below B, the ids are A
// 1, B 2, D 3, C 4.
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
    // Keys first: describing one may bring the pose up to date (a layout places its object).
    for (const NodeKey* key : NodeKeys::All()) {
        std::any value = key->describe(object);
        // An empty value means the key has nothing to say about this object, so it is left out.
        if (value.has_value()) desc.keys.push_back({key->name, std::move(value)});
    }
    const Transform* t = object.GetTransform();
    desc.position = t->LocalPosition();
    desc.rotation = t->LocalEulerAngles();
    desc.scale = t->LocalScale();
    for (const auto& component : object.Components()) {
        // The transform is already covered by position, rotation, scale and the keys; as a
        // component it would be added a second time when the description is built.
        if (component.get() == t || component->IsDestroying()) continue;
        const ComponentType* type = ComponentRegistry::FindFor(*component);
        if (!type) {
            // The copy goes on without this component, since Builder could not create a type that
            // is not registered.
            Log::Warn("A copy of '{}' leaves out its unregistered component {}", object.Path(), component->TypeName());
            continue;
        }
        ComponentDesc c;
        c.type = type->name;
        c.enabled = component->Enabled();
        auto fields = std::make_shared<ComponentFields>();
        fields->json = Json::object();
        for (const FieldBinding& field : type->fields) {
            // A field without a writer is left out, so a copy keeps the value its newly created
            // component starts with.
            if (!field.write) continue;
            Json value;
            FieldWriter writer(value);
            field.write(*component, writer, context);
            fields->json[field.name] = std::move(value);
        }
        c.fields = std::move(fields);
        desc.components.push_back(std::move(c));
    }
    for (const auto& child : object.Children()) {
        // Children being destroyed are left out together with their subtrees.
        if (!child->IsDestroying()) desc.children.push_back(DescribeNode(*child, context));
    }
    return desc;
}

}  // namespace

NodeDesc Describe(const SceneObject& object) {
    SaveContext context;
    // The whole tree is numbered before anything is described, so a field can refer to a node that
    // comes later in the order.
    AssignIds(object, context);
    return DescribeNode(object, context);
}

// Copies by describing the original and building the description. The description is complete
// before the first new object appears, so a copy placed under its own original does not include
// itself. Errors go to the log, with "copy of" and the original's path where a file name would
// stand.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    Template copy;
    copy.name = original.Name();
    copy.file = "copy of " + original.Path();
    copy.root = Describe(original);
    return Instantiate(copy, parent, nullptr);
}

}  // namespace eng
