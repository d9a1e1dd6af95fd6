/*
 * Owns the loaded scenes and drives their components through the frame: Starts, updates, deferred
 * destroys and the scene step. Requests to load a built scene or change the active one become
 * PendingChange entries in one queue, which is drained at once when nothing is running and
 * otherwise waits. Three pieces of state decide which: the frame depth, the pass depth and the
 * applying flag, each raised by a small scope object. Destroys go through lists of their own, and
 * component passes work on a snapshot of pointers, so nothing a pass holds may be freed before it
 * ends.
 */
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
#include <utility>

namespace eng {
namespace {

// How many of the objects a stopped destroy step left are named in its log line.
constexpr std::size_t kNamedLeftovers = 8;

// Appends components parents first, in sibling order. An inactive or dying object cuts off its
// whole subtree; whether a component itself is enabled is left to the caller.
void CollectActive(SceneObject& object, std::vector<Component*>& out) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    for (const auto& c : object.Components()) out.push_back(c.get());
    for (const auto& child : object.Children()) CollectActive(*child, out);
}

}  // namespace

// A load or an active-scene change asked for while changes are deferred.
struct SceneManager::PendingChange {
    enum class Kind { Load, SetActive };

    Kind kind = Kind::Load;
    // The scene brought in (Load) or made active (SetActive); its name for messages.
    Ref<Scene> target;
    // A copy, because the target may be gone by the time a message needs its name.
    std::string name;
    // Load only.
    std::unique_ptr<BuiltScene> built;
    LoadSceneMode mode = LoadSceneMode::Single;
};

SceneManager::PassScope::~PassScope() {
    // The depth drops before the check, otherwise this pass would count itself and the queue would
    // never drain here. Inside a frame, or while a change is being applied, the queue is left for
    // later.
    if (--m_scenes.m_passDepth == 0 && !m_scenes.DefersSceneChanges()) m_scenes.ApplyPendingChanges();
}

SceneManager::SceneManager() : m_loadQueue(std::make_unique<SceneLoadQueue>()) {}

SceneManager::~SceneManager() {
    Clear();
}

Scene& SceneManager::CreateScene(std::string name, std::string path) {
    return AdoptScene(std::make_unique<Scene>(std::move(name), std::move(path)));
}

// Only registers the scene: its objects are not woken here. The active scene changes only when
// there is none, so an additive load leaves the current one in place.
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
    if (!scene || scene == m_persistent.get()) return false;
    // A scene still in the queue is accepted because changes apply in order: with a load at
    // position 0 and this request at position 1, the scene is loaded by the time it is made
    // active.
    if (!scene->IsLoaded() && !IsWaitingToLoad(scene)) return false;
    auto change = std::make_unique<PendingChange>();
    change->kind = PendingChange::Kind::SetActive;
    change->target = Ref<Scene>(scene);
    change->name = scene->Name();
    Queue(std::move(change));
    return true;
}

void SceneManager::ChangeActiveScene(Scene* next) {
    if (next == m_active) return;
    Scene* previous = m_active;
    // Assigned before the signal, so a listener that asks for ActiveScene() already reads the new
    // one.
    m_active = next;
    if (next) Trace::Write("scene_active", {{"name", next->Name()}});
    m_activeSceneChanged.Emit(previous, next);
}

Scene& SceneManager::LoadBuiltScene(BuiltScene&& built, LoadSceneMode mode) {
    assert(built.scene && !built.scene->IsLoaded() && "a built scene is brought in once");
    auto change = std::make_unique<PendingChange>();
    change->kind = PendingChange::Kind::Load;
    change->target = Ref<Scene>(built.scene.get());
    change->name = built.scene->Name();
    change->built = std::make_unique<BuiltScene>(std::move(built));
    change->mode = mode;
    // Taken before the change is moved into the queue. The scene lives on the heap, so passing its
    // ownership along does not change its address.
    Scene& scene = *change->built->scene;
    Queue(std::move(change));
    return scene;
}

void SceneManager::Queue(std::unique_ptr<PendingChange> change) {
    // Even a change that can apply at once goes through the queue, which keeps it behind any asked
    // for earlier.
    m_pendingChanges.push_back(std::move(change));
    if (!DefersSceneChanges()) ApplyPendingChanges();
}

bool SceneManager::IsWaitingToLoad(const Scene* scene) const {
    return std::any_of(m_pendingChanges.begin(), m_pendingChanges.end(), [scene](const auto& change) {
        return change->kind == PendingChange::Kind::Load && change->target == scene;
    });
}

void SceneManager::ApplyPendingChanges() {
    // Hooks a change runs may ask for more; those join the queue and apply in this same call, after it.
    int applied = 0;
    {
        // With the flag up, a request made by a hook is only appended; without it, Queue would
        // start a nested drain and apply the new change in the middle of the current one.
        const ApplyingScope applying(*this);
        while (!m_pendingChanges.empty() && applied < kMaxChangesPerStep) {
            // Taken out of the vector before it is applied, since hooks may append to the vector
            // and move its elements. If each loaded scene's Awake loads another, 64 changes apply,
            // one remains, and the error reports 64 applied and 1 waiting.
            std::unique_ptr<PendingChange> change = std::move(m_pendingChanges.front());
            m_pendingChanges.erase(m_pendingChanges.begin());
            Apply(*change);
            ++applied;
        }
    }
    if (!m_pendingChanges.empty()) {
        Log::Error("Scene changes kept asking for more: {} applied in one step, {} wait for the next (first: '{}')",
                   applied, m_pendingChanges.size(), m_pendingChanges.front()->name);
    }
}

void SceneManager::Apply(PendingChange& change) {
    if (change.kind == PendingChange::Kind::Load) {
        ActivateNow(std::move(*change.built), change.mode);
        return;
    }
    // An earlier change in the queue may have removed the scene. With a Single load of C queued
    // before a request to activate B, loading C unloads B, so the request ends here with a
    // warning.
    Scene* scene = change.target.Get();
    if (!scene || !scene->IsLoaded()) {
        Log::Warn("Scene '{}' did not become the active scene: it was unloaded before the scene step", change.name);
        return;
    }
    ChangeActiveScene(scene);
}

Scene& SceneManager::ActivateNow(BuiltScene&& built, LoadSceneMode mode) {
    const ApplyingScope applying(*this);
    if (mode == LoadSceneMode::Single) {
        // The active scene goes last, so the active scene passes straight to the new one.
        std::vector<Ref<Scene>> others;
        // Collected first, because each unload erases from m_scenes. With A active, B loaded and C
        // coming in, B goes, then A, which leaves no active scene, and then AdoptScene makes C
        // active. A scene that an OnDestroy creates meanwhile is not in this list and stays
        // loaded.
        for (const auto& scene : m_scenes) {
            if (scene.get() != m_active) others.emplace_back(scene.get());
        }
        if (m_active) others.emplace_back(m_active);
        for (const Ref<Scene>& other : others) {
            if (Scene* s = other.Get(); s && s->IsLoaded()) UnloadSceneNow(*s);
        }
    }
    std::vector<Ref<SceneObject>> roots;
    // Captured before any hook runs, so that index i here still matches entry i of rootActive even
    // if an Awake later changes the scene's own root list.
    for (SceneObject* root : built.scene->GetRootObjects()) roots.emplace_back(root);
    // Nothing its hooks ask for applies before this returns, so the scene stays loaded throughout.
    Scene& scene = AdoptScene(std::move(built.scene));
    // An Awake may destroy or add roots; the flags belong to the roots the file made.
    for (std::size_t i = 0; i < roots.size() && i < built.rootActive.size(); ++i) {
        if (SceneObject* root = roots[i].Get(); root && !root->IsDestroying()) root->SetActive(built.rootActive[i]);
    }
    NotifySceneLoaded(scene, mode);
    return scene;
}

int SceneManager::SceneCount() const {
    return static_cast<int>(m_scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) const {
    // The index is a position in the list, so unloading a scene shifts those after it down by one.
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

// Kept outside m_scenes, which is why the count, the lookups by name or path and the unloading in
// Single mode all pass it by. Its handle comes from the same counter as the others.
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
    // Ownership moves from one root list to the other, so the tree is neither destroyed nor
    // rebuilt on the way.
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
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](const auto& p) { return p.get() == &scene; });
    if (it == m_scenes.end()) return;
    // What the OnDestroys ask for waits, so the scene and the list stay as they are until it is dropped.
    std::unique_ptr<Scene> owned;  // dropped after the scope, as the manager is no longer applying
    const ApplyingScope applying(*this);
    // The OnDestroys run while the scene still reads as loaded and, if it was the active one,
    // still active.
    for (auto* root : scene.GetRootObjects()) ComponentLifecycle::Destroying(*root);
    scene.m_loaded = false;
    owned = std::move(*it);
    m_scenes.erase(it);
    // Chosen after the erase, so the front can't be the scene that is leaving. With A, B and C
    // loaded and B active, the list is now A, C and A takes over.
    if (m_active == owned.get()) ChangeActiveScene(m_scenes.empty() ? nullptr : m_scenes.front().get());
    Trace::Write("scene_unloaded", {{"name", owned->Name()}});
    // The scene object is still alive here, which lets listeners read its name; it is freed when
    // this function returns.
    m_sceneUnloaded.Emit(*owned);
}

void SceneManager::NotifySceneLoaded(Scene& scene, LoadSceneMode mode) {
    Trace::Write("scene_loaded", {{"name", scene.Name()}});
    m_sceneLoaded.Emit(scene, mode);
}

SceneObject* SceneManager::FindObject(std::string_view name) const {
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) {
            // An inactive or dying object hides its whole subtree, since its children are never
            // visited.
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
    PassScope pass(*this);
    // Components that become enabled during these Starts start in the next frame.
    std::vector<Ref<Component>> pending;
    pending.swap(m_pendingStarts);
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // A component queued twice starts once, as the flag set below stops the second entry. One
        // that is disabled at this moment leaves the list without starting and needs to be queued
        // again.
        if (!c || c->HasStarted() || !c->IsActiveAndEnabled()) continue;
        c->m_started = true;
        ComponentLifecycle::Call(*c, ComponentLifecycle::Hook::Start);
    }
}

void SceneManager::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    // Works in two phases, collecting first and calling afterwards, so hooks may create objects
    // without disturbing the walk. Components added during the pass are not in the snapshot and
    // wait for the next one.
    PassScope pass(*this);
    std::vector<Component*> components;
    for (Scene* scene : AllScenes()) {
        for (const auto& root : scene->Roots()) CollectActive(*root, components);
    }
    // Destroys and scene changes are deferred to the end of the frame, so these pointers stay valid through the
    // pass.
    for (Component* c : components) {
        // Checked again just before the call, because an earlier component's hook may have
        // disabled this one since it was collected.
        if (c->HasStarted() && c->IsActiveAndEnabled()) fn(*c);
    }
}

void SceneManager::RunUpdates() {
    ForEachActiveComponent([](Component& c) { ComponentLifecycle::Call(c, ComponentLifecycle::Hook::Update); });
}

void SceneManager::RunLateUpdates() {
    ForEachActiveComponent([](Component& c) { ComponentLifecycle::Call(c, ComponentLifecycle::Hook::LateUpdate); });
}

// Goes through the same filter as Update, so components that are inactive or have not had their
// Start are not told.
void SceneManager::BroadcastApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { ComponentLifecycle::CallPause(c, paused); });
}

void SceneManager::BroadcastApplicationQuit() {
    ForEachActiveComponent([](Component& c) { ComponentLifecycle::CallQuit(c); });
}

void SceneManager::QueueDestroy(SceneObject* object) {
    // The list holds Refs, so an object queued twice is destroyed once: the second Ref reads null
    // by the time it is reached.
    if (object && !object->IsDestroying()) m_pendingObjectDestroys.emplace_back(object);
}

void SceneManager::QueueDestroy(Component* component) {
    if (component) m_pendingComponentDestroys.emplace_back(component);
}

// Hands ownership to the caller, who frees the object by dropping the result. Null when the object
// is not in its sibling list.
std::unique_ptr<SceneObject> SceneManager::Detach(SceneObject* object) {
    auto& list = object->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [object](const auto& p) { return p.get() == object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void SceneManager::DestroyObjectNow(SceneObject* object) {
    // The hooks run while the object is still attached, so an OnDestroy can look at its parent and
    // siblings. An object already marked as destroying does not get them twice. The tree is freed
    // when the detached owner goes out of scope.
    if (!object->m_destroying) ComponentLifecycle::Destroying(*object);
    std::unique_ptr<SceneObject> owned = Detach(object);
}

void SceneManager::DestroyComponentNow(Component* component) {
    SceneObject* object = component->GetSceneObject();
    // The transform can't be removed alone; it goes only with its object.
    if (!object || component == object->GetTransform()) return;
    if (!component->m_destroying) {
        component->m_destroying = true;
        ComponentLifecycle::Destroying(*component);
    }
    auto& list = object->m_components;
    // Searched only after the hooks, as an OnDestroy may have changed the component list.
    auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
}

void SceneManager::DestroyNow(SceneObject* object) {
    if (object) DestroyObjectNow(object);
}

void SceneManager::RunDeferredDestroys() {
    PassScope pass(*this);
    // OnDestroy may destroy further objects; those go in the same step.
    for (int round = 0;
         round < kMaxDestroyRounds && (!m_pendingObjectDestroys.empty() || !m_pendingComponentDestroys.empty());
         ++round) {
        std::vector<Ref<Component>> components;
        // Swapping empties the shared list before the hooks run, so what they queue lands in the
        // next round. In a chain where each OnDestroy destroys one more object, 65 objects need 65
        // rounds: 64 go now and the last waits for the next frame.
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
    LogUnfinishedDestroys();
}

void SceneManager::LogUnfinishedDestroys() const {
    std::vector<std::string> named;
    std::size_t objects = 0;
    std::size_t components = 0;
    // Only Refs that still resolve are counted, so entries whose object died along with its parent
    // don't cause an error.
    for (const auto& ref : m_pendingObjectDestroys) {
        if (const SceneObject* o = ref.Get()) {
            ++objects;
            if (named.size() < kNamedLeftovers) named.push_back("'" + o->Path() + "'");
        }
    }
    for (const auto& ref : m_pendingComponentDestroys) {
        if (const Component* c = ref.Get()) {
            ++components;
            const SceneObject* o = c->GetSceneObject();
            if (named.size() < kNamedLeftovers) named.push_back(c->TypeName() + " on '" + (o ? o->Path() : "?") + "'");
        }
    }
    if (objects + components == 0) return;
    std::string list;
    for (const std::string& name : named) list += (list.empty() ? "" : ", ") + name;
    // With 10 left over, 8 are named and the line ends in "and 2 more".
    const std::size_t unnamed = objects + components - named.size();
    if (unnamed > 0) list += fmt::format(" and {} more", unnamed);
    Log::Error(
        "Deferred destroys stopped after {} rounds of OnDestroy destroying more; {} object(s) and {} component(s) "
        "wait for the next frame: {}",
        kMaxDestroyRounds, objects, components, list);
}

void SceneManager::RunLoadSteps() {
    // Called directly because the frame scope is still held in this step and Queue would go on
    // deferring. The second call below picks up what hooks asked for while the load queue moved.
    ApplyPendingChanges();
    {
        const ApplyingScope applying(*this);
        m_loadQueue->Step();
    }
    ApplyPendingChanges();
}

void SceneManager::Clear() {
    // OnDestroys run here may ask for scene changes: they are dropped with the rest.
    m_applying = true;
    m_loadQueue->CancelAll("the scenes were cleared");
    // Every OnDestroy runs before any scene is freed, so a hook can still reach objects in other
    // scenes.
    for (auto& scene : m_scenes) {
        for (auto* root : scene->GetRootObjects()) ComponentLifecycle::Destroying(*root);
    }
    if (m_persistent) {
        for (auto* root : m_persistent->GetRootObjects()) ComponentLifecycle::Destroying(*root);
    }
    m_scenes.clear();
    m_persistent.reset();
    m_active = nullptr;
    // Emptied after the hooks, which may have queued more starts and destroys. The active scene
    // was reset without its signal, so listeners hear nothing of a clear from here.
    m_pendingStarts.clear();
    m_pendingObjectDestroys.clear();
    m_pendingComponentDestroys.clear();
    m_pendingChanges.clear();
    m_applying = false;
}

void Destroy(SceneObject* object) {
    // Find is used so that the call does nothing when no SceneManager is registered.
    if (auto* sm = Subsystems::Find<SceneManager>()) sm->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (auto* sm = Subsystems::Find<SceneManager>()) sm->QueueDestroy(component);
}

}  // namespace eng
