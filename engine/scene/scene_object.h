#pragma once
// eng::SceneObject: a node of a scene's hierarchy, with a name, a layer, an active flag, a Transform (always
// present, always its first component), further components and owned children.
//
// Ownership: a scene owns its root objects, every object owns its children. Destroying is deferred to the end
// of the frame (eng::Destroy), so a raw pointer obtained in this frame stays valid until then; keep an
// eng::Ref<SceneObject> to hold one any longer.
#include "engine/core/object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

class Component;
class Scene;
class Transform;

class SceneObject : public Object {
public:
    // A new active object at the root of the active scene, or under `parent` (local transform kept as identity).
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    // The same in a given scene's root list.
    static SceneObject* CreateIn(Scene& scene, std::string name);

    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Objects marked so are left out when a scene is written to a file.
    bool DontSave() const { return m_dontSave; }
    void SetDontSave(bool dontSave) { m_dontSave = dontSave; }
    bool IsDestroying() const { return m_destroying; }

    Transform* GetTransform() const { return m_transform; }
    // Replaces the plain Transform by a kind derived from it (the UI's RectTransform makes the object a UI
    // element), keeping the pose and the place in the lifecycle; an object whose transform is a T already keeps
    // it. Pitfall: the old transform is retired, so Refs to it read null and it no longer follows the object; do
    // it before handing the transform out (templates do it while building). Its memory stays until the object
    // goes, so a raw pointer taken this frame does not dangle. T must be complete where this is called.
    template <class T>
    T* UseTransform() {
        static_assert(std::is_base_of_v<Transform, T>, "a transform kind derives from eng::Transform");
        if (auto* existing = dynamic_cast<T*>(m_transform)) return existing;
        auto replacement = std::make_unique<T>();
        T* raw = replacement.get();
        ReplaceTransform(std::move(replacement));
        return raw;
    }
    Scene* GetScene() const { return m_scene; }

    // Hierarchy.
    SceneObject* Parent() const { return m_parent; }
    SceneObject* Root();
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    SceneObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // Moves this object under `parent` (nullptr: to the root of its scene). With `worldPositionStays` the world
    // pose is kept, otherwise the local one. Refused when `parent` is this object or one of its descendants.
    bool SetParent(SceneObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const SceneObject* ancestor) const;
    // The descendant at a child path such as "Panel/Button/Label" (inactive ones included), or nullptr.
    SceneObject* Find(std::string_view path) const;
    // The first descendant (depth first, this object excluded) with that name, or nullptr.
    SceneObject* FindInDescendants(std::string_view name) const;
    // "Root/Child/Leaf" from the scene root; for messages and UI paths.
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponent(std::unique_ptr<Component>(std::move(owned)));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroying(c.get())) out.push_back(t);
        }
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents<T>(out);
        for (const auto& child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return m_children; }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class ComponentLifecycle;

    explicit SceneObject(std::string name);
    static bool IsComponentDestroying(const Component* c);
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    void SetSceneRecursive(Scene* scene);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);

    std::string m_name;
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_dontSave = false;
    bool m_destroying = false;
    Scene* m_scene = nullptr;
    SceneObject* m_parent = nullptr;
    Transform* m_transform = nullptr;
    std::unique_ptr<Component> m_retiredTransform;  // replaced by UseTransform
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<SceneObject>> m_children;
};

}  // namespace eng
