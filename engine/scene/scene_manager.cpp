#include "engine/scene/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/trace.h"
#include "engine/scene/component_lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_load_queue.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {

void CollectActive(SceneObject& object, std::vector<Component*>& out) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    for (const auto& c : object.Components()) out.push_back(c.get());
    for (const auto& child : object.Children()) CollectActive(*child, out);
}

}  // namespace

SceneManager::SceneManager() : m_loadQueue(std::make_unique<SceneLoadQueue>()) {}

SceneManager::~SceneManager() {
    Clear();
}

Scene& SceneManager::CreateScene(std::string name, std::string path) {
    return AdoptScene(std::make_unique<Scene>(std::move(name), std::move(path)));
}

Scene& SceneManager::AdoptScene(std::unique_ptr<Scene> scene) {
    assert(scene && !scene->m_loaded && "a scene is adopted once");
    scene->m_loaded = true;
    scene->m_handle = m_nextHandle++;
    Scene& ref = *scene;
    m_scenes.push_back(std::move(scene));
    if (!m_active) ChangeActiveScene(&ref);
    return ref;
}

Scene* SceneManager::ActiveScene() const {
    return m_active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->IsLoaded() || scene == m_persistent.get()) return false;
    ChangeActiveScene(scene);
    return true;
}

void SceneManager::ChangeActiveScene(Scene* next) {
    if (next == m_active) return;
    Scene* previous = m_active;
    m_active = next;
    if (next) Trace::Write("scene_active", {{"name", next->Name()}});
    auto listeners = m_activeListeners;
    for (auto& [id, fn] : listeners) {
        try {
            fn(previous, next);
        } catch (const std::exception& e) {
            Log::Error("An active-scene listener threw: {}", e.what());
        }
    }
}

int SceneManager::SceneCount() const {
    return static_cast<int>(m_scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return nullptr;
    return m_scenes[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : m_scenes) {
        if (s->Name() == name) return s.get();
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) const {
    for (const auto& s : m_scenes) {
        if (s->Path() == path) return s.get();
    }
    return nullptr;
}

Scene& SceneManager::PersistentScene() {
    if (!m_persistent) {
        m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", "");
        m_persistent->m_loaded = true;
        m_persistent->m_handle = m_nextHandle++;
    }
    return *m_persistent;
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    SceneObject* root = object->Root();
    Scene& persistent = PersistentScene();
    if (root->m_scene == &persistent) return;
    auto& roots = root->m_scene->m_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& p) { return p.get() == root; });
    if (it == roots.end()) return;
    auto owned = std::move(*it);
    roots.erase(it);
    root->SetSceneRecursive(&persistent);
    persistent.m_roots.push_back(std::move(owned));
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : m_scenes) out.push_back(s.get());
    if (m_persistent) out.push_back(m_persistent.get());
    return out;
}

void SceneManager::UnloadSceneNow(Scene& scene) {
    auto loaded = [&] {
        return std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    };
    if (loaded() == m_scenes.end()) return;
    for (auto* root : scene.GetRootObjects()) ComponentLifecycle::Destroying(*root);
    // OnDestroy may have unloaded this scene already.
    auto it = loaded();
    if (it == m_scenes.end()) return;
    scene.m_loaded = false;
    std::unique_ptr<Scene> owned = std::move(*it);
    m_scenes.erase(it);
    if (m_active == owned.get()) ChangeActiveScene(m_scenes.empty() ? nullptr : m_scenes.front().get());
    Trace::Write("scene_unloaded", {{"name", owned->Name()}});
    auto listeners = m_unloadedListeners;
    for (auto& [id, fn] : listeners) {
        try {
            fn(*owned);
        } catch (const std::exception& e) {
            Log::Error("A scene-unloaded listener threw: {}", e.what());
        }
    }
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener) {
    int id = m_nextListenerId++;
    m_loadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(m_loadedListeners, [id](const auto& e) { return e.first == id; });
}

void SceneManager::NotifySceneLoaded(Scene& scene, LoadSceneMode mode) {
    Trace::Write("scene_loaded", {{"name", scene.Name()}});
    auto listeners = m_loadedListeners;
    for (auto& [id, fn] : listeners) {
        try {
            fn(scene, mode);
        } catch (const std::exception& e) {
            Log::Error("A scene-loaded listener threw: {}", e.what());
        }
    }
}

int SceneManager::AddSceneUnloadedListener(std::function<void(Scene&)> listener) {
    int id = m_nextListenerId++;
    m_unloadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveSceneUnloadedListener(int id) {
    std::erase_if(m_unloadedListeners, [id](const auto& e) { return e.first == id; });
}

int SceneManager::AddActiveSceneChangedListener(std::function<void(Scene*, Scene*)> listener) {
    int id = m_nextListenerId++;
    m_activeListeners.emplace_back(id, std::move(listener));
    return id;
}

SceneObject* SceneManager::FindObject(std::string_view name) const {
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) {
            if (!root->ActiveSelf() || root->IsDestroying()) continue;
            if (root->Name() == name) return root.get();
            std::vector<SceneObject*> stack{root.get()};
            while (!stack.empty()) {
                SceneObject* o = stack.back();
                stack.pop_back();
                for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) {
                    SceneObject* c = it->get();
                    if (!c->ActiveSelf() || c->IsDestroying()) continue;
                    if (c->Name() == name) return c;
                    stack.push_back(c);
                }
            }
        }
    }
    return nullptr;
}

void SceneManager::QueueStart(Component* component) {
    m_pendingStarts.emplace_back(component);
}

void SceneManager::RunPendingStarts() {
    // Components that become enabled during these Starts start in the next frame.
    std::vector<Ref<Component>> pending;
    pending.swap(m_pendingStarts);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->HasStarted() || !c->IsActiveAndEnabled()) continue;
        c->m_started = true;
        ComponentLifecycle::Call(*c, ComponentLifecycle::Hook::Start);
    }
}

void SceneManager::ForEachActiveComponent(const std::function<void(Component&)>& fn) const {
    std::vector<Component*> components;
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) CollectActive(*root, components);
    }
    // Destroys are deferred to the end of the frame, so these pointers stay valid through the pass.
    for (Component* c : components) {
        if (c->HasStarted() && c->IsActiveAndEnabled()) fn(*c);
    }
}

void SceneManager::RunUpdates() {
    ForEachActiveComponent([](Component& c) { ComponentLifecycle::Call(c, ComponentLifecycle::Hook::Update); });
}

void SceneManager::RunLateUpdates() {
    ForEachActiveComponent([](Component& c) { ComponentLifecycle::Call(c, ComponentLifecycle::Hook::LateUpdate); });
}

void SceneManager::BroadcastApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { ComponentLifecycle::CallPause(c, paused); });
}

void SceneManager::BroadcastApplicationQuit() {
    ForEachActiveComponent([](Component& c) { ComponentLifecycle::CallQuit(c); });
}

void SceneManager::QueueDestroy(SceneObject* object) {
    if (object && !object->IsDestroying()) m_pendingObjectDestroys.emplace_back(object);
}

void SceneManager::QueueDestroy(Component* component) {
    if (component) m_pendingComponentDestroys.emplace_back(component);
}

std::unique_ptr<SceneObject> SceneManager::Detach(SceneObject* object) {
    auto& list = object->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void SceneManager::DestroyObjectNow(SceneObject* object) {
    if (!object->m_destroying) ComponentLifecycle::Destroying(*object);
    std::unique_ptr<SceneObject> owned = Detach(object);
}

void SceneManager::DestroyComponentNow(Component* component) {
    SceneObject* object = component->GetSceneObject();
    if (!object || component == object->GetTransform()) return;
    if (!component->m_destroying) {
        component->m_destroying = true;
        ComponentLifecycle::Destroying(*component);
    }
    auto& list = object->m_components;
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
}

void SceneManager::DestroyNow(SceneObject* object) {
    if (object) DestroyObjectNow(object);
}

void SceneManager::RunDeferredDestroys() {
    // OnDestroy may destroy further objects; those go in the same step.
    for (int guard = 0; guard < 64 && (!m_pendingObjectDestroys.empty() || !m_pendingComponentDestroys.empty());
         ++guard) {
        std::vector<Ref<Component>> components;
        components.swap(m_pendingComponentDestroys);
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(m_pendingObjectDestroys);
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) DestroyObjectNow(o);
        }
    }
}

void SceneManager::RunLoadSteps() {
    m_loadQueue->Step();
}

void SceneManager::Clear() {
    m_loadQueue->CancelAll("the scenes were cleared");
    for (auto& scene : m_scenes) {
        for (auto* root : scene->GetRootObjects()) ComponentLifecycle::Destroying(*root);
    }
    if (m_persistent) {
        for (auto* root : m_persistent->GetRootObjects()) ComponentLifecycle::Destroying(*root);
    }
    m_scenes.clear();
    m_persistent.reset();
    m_active = nullptr;
    m_pendingStarts.clear();
    m_pendingObjectDestroys.clear();
    m_pendingComponentDestroys.clear();
}

void Destroy(SceneObject* object) {
    if (auto* sm = Subsystems::Find<SceneManager>()) sm->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (auto* sm = Subsystems::Find<SceneManager>()) sm->QueueDestroy(component);
}

}  // namespace eng
