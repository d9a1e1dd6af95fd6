/*
 * Builds and edits the object tree: creation, reparenting, sibling order, activation, lookup by
 * name or path, and attaching components. Ownership sits in a parent's child list or a scene's
 * root list, and SiblingList picks between the two, while m_parent and m_scene are raw back
 * pointers that must change together with it. When an operation changes whether an object counts
 * as active, the flags and links are updated first and ComponentLifecycle is called afterwards, so
 * it sees the finished tree.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/scene/component_lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cassert>

namespace eng {

// The transform is linked by hand and does not pass through ComponentLifecycle::Attached. It takes
// slot 0, which ReplaceTransform relies on when it swaps m_components.front().
SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    m_transform = transform.get();
    transform->m_object = this;
    m_components.push_back(std::move(transform));
}

// The pop_back loop fixes the order, which vector::clear leaves unspecified; the transform, being
// first in the list, is the last live component to go.
SceneObject::~SceneObject() {
    // Children first, then components in reverse order of addition.
    m_children.clear();
    while (!m_components.empty()) m_components.pop_back();
    m_retiredTransform.reset();
}

SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent) {
        // The constructor is private, so std::make_unique cannot reach it.
        auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
        SceneObject* raw = owned.get();
        raw->m_parent = parent;
        raw->m_scene = parent->m_scene;
        parent->m_children.push_back(std::move(owned));
        return raw;
    }
    SceneManager& sm = Subsystems::Get<SceneManager>();
    Scene* scene = sm.ActiveScene();
    // With no active scene, one named "Untitled" is created, so a root object still gets an owner.
    if (!scene) scene = &sm.CreateScene("Untitled");
    return CreateIn(*scene, std::move(name));
}

SceneObject* SceneObject::CreateIn(Scene& scene, std::string name) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = owned.get();
    raw->m_scene = &scene;
    scene.m_roots.push_back(std::move(owned));
    return raw;
}

void SceneObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    // The owner is set first, so the pose setters run on a transform that already knows its
    // object.
    replacement->m_object = this;
    replacement->SetLocalPosition(m_transform->LocalPosition());
    replacement->SetLocalRotation(m_transform->LocalRotation());
    replacement->SetLocalScale(m_transform->LocalScale());
    // The new transform stands where the old one stood in the lifecycle, so no hook runs twice or goes missing.
    replacement->m_enabled = m_transform->m_enabled;
    replacement->m_awoken = m_transform->m_awoken;
    replacement->m_started = m_transform->m_started;
    replacement->m_enableCalled = m_transform->m_enableCalled;
    Transform* raw = replacement.get();
    // A frame step may hold the old transform in its list of components (destroys are deferred): it is kept,
    // marked as going, instead of freed. Refs to it read null from now on.
    m_retiredTransform = std::move(m_components.front());
    m_retiredTransform->m_destroying = true;
    m_retiredTransform->Token()->alive = false;
    m_components.front() = std::move(replacement);
    m_transform = raw;
}

// One inactive ancestor is enough for false: an active label in an inactive panel is not active in
// the hierarchy.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->m_parent) {
        if (!o->m_activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool parentActive = !m_parent || m_parent->ActiveInHierarchy();
    m_activeSelf = active;
    // Under an inactive ancestor only the flag is stored, since the effective state stays inactive
    // either way; the ancestor's own activation deals with it later. An object being destroyed
    // gets no activation calls.
    if (!parentActive || m_destroying) return;
    // The flag is already off while OnDisable runs, so the subtree reads as inactive there and refuses routines.
    if (active) {
        ComponentLifecycle::Activate(*this);
    } else {
        ComponentLifecycle::Deactivate(*this);
    }
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

// The result depends on m_parent, so SetParent must fetch the old list before it changes that
// pointer.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    if (m_parent) return m_parent->m_children;
    assert(m_scene && "a root object always belongs to a scene");
    return m_scene->m_roots;
}

int SceneObject::GetSiblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The early return above guarantees a list of at least one entry, so the clamp's upper bound
    // is not negative. Clamping also turns the huge index of SetAsLastSibling into the last
    // position.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The target counts positions after the removal: in A, B, C, D, moving A to 2 leaves B, C, D
    // and then gives B, C, A, D.
    list.insert(list.begin() + to, std::move(owned));
}

// An object counts as a child of itself here, and SetParent needs that to refuse an object as its
// own parent.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->m_parent) {
        if (o == ancestor) return true;
    }
    return false;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    for (auto& child : m_children) child->SetSceneRecursive(scene);
}

bool SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return true;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("'{}' cannot become a child of its own descendant '{}'", Path(), parent->Path());
        return false;
    }
    // Activity and world pose depend on the ancestors, so they are read before the links change.
    const bool wasActive = ActiveInHierarchy();
    const Vector3 worldPos = m_transform->Position();
    const Quaternion worldRot = m_transform->Rotation();
    const Vector3 worldScale = m_transform->LossyScale();

    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing a still filled slot would destroy this
    // object in the middle of its own method.
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    m_parent = parent;
    if (parent) {
        SetSceneRecursive(parent->m_scene);
        parent->m_children.push_back(std::move(owned));
    } else {
        m_scene->m_roots.push_back(std::move(owned));
    }
    // A new parent moves the world pose of this subtree even where the local pose is kept.
    m_transform->MarkChanged();

    if (worldPositionStays) {
        m_transform->SetPosition(worldPos);
        m_transform->SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->m_transform->LossyScale() : Vector3(1, 1, 1);
        // Local scale is world scale divided by the parent's: 4 under a parent of 2 becomes 2. For
        // a parent scale of 0 the world value is used unchanged, which avoids a division by zero.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        m_transform->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                    safeDiv(worldScale.z, parentScale.z)});
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && !m_destroying) {
        if (nowActive) {
            ComponentLifecycle::Activate(*this);
        } else {
            ComponentLifecycle::Deactivate(*this);
        }
    }
    return true;
}

// Empty segments are skipped, so "/Panel//Label" reads like "Panel/Label", and an empty path
// returns this object. Each step takes the first matching child without backtracking: with two
// siblings named "Panel", only the first one is searched.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : current->m_children) {
            if (child->m_name == segment && !child->m_destroying) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::FindInDescendants(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->m_name == name && !child->m_destroying) return child.get();
        if (SceneObject* found = child->FindInDescendants(name)) return found;
    }
    return nullptr;
}

// Starts with the root's own name, whereas Find starts below the object it is called on, so a path
// from here needs its first segment removed before root->Find can use it.
std::string SceneObject::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->m_object = this;
    m_components.push_back(std::move(component));
    // Called once the component has its owner and its place in the list, so lifecycle code can
    // already find it through the object.
    ComponentLifecycle::Attached(*raw);
    return raw;
}

// Lives here because the header only forward-declares Component, while its GetComponent templates
// need this flag.
bool SceneObject::IsComponentDestroying(const Component* c) {
    return c->m_destroying;
}

}  // namespace eng
