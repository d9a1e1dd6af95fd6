#pragma once
// eng::SceneManager: the loaded scenes, the active scene (where new objects go), the persistent scene, the
// per-frame lifecycle steps of their components (pending Starts, Update, LateUpdate, deferred destroys) and the
// scene loads and unloads in flight (scene_loading.h starts them).
//
// When the loaded scenes change. A frame pass walks components through raw pointers, so the set of loaded
// scenes changes only in the frame's scene step (the last step of Runtime::Tick). While a frame runs, or while
// the manager is itself applying a change (an Awake or OnDestroy it ran asks for another), these requests are
// queued, in the order asked, to the next scene step:
//   - bringing in a scene LoadScene built (scene_loading.h), including Single mode's unloading of the others;
//   - SetActiveScene (the active-scene-changed signal fires in the scene step).
// Outside a frame (start-up before the first tick, tests between ticks) they apply at once, and whatever the
// hooks they ran asked for applies right after them, before the call returns. LoadSceneAsync and
// UnloadSceneAsync always move in the scene step. Immediate at any time, since they free nothing a pass could
// be holding: CreateScene (a new empty scene), DontDestroyOnLoad, creating objects, and Destroy (deferred to
// the end of the frame anyway).
//
// Trace lines: "scene_loaded" as the scene-loaded signal fires, "scene_unloaded" when a scene is unloaded,
// "scene_active" whenever the active scene changes to a scene (each with the scene's "name").
//
// One instance belongs to the runtime; `Subsystems::Get<SceneManager>()` reaches it. Main thread only.
#include "engine/core/ref.h"
#include "engine/core/signal.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Component;
class Scene;
class SceneLoadQueue;
class SceneObject;
struct BuiltScene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A new empty loaded scene, additive; the first scene made becomes the active one. Immediate at any time.
    Scene& CreateScene(std::string name, std::string path = {});
    Scene* ActiveScene() const;
    // False (and no change) for null, the persistent scene or a scene that is neither loaded nor waiting to be
    // brought in by the next scene step. Queued while changes are deferred (see above): ActiveScene() then
    // reads the old scene until the scene step, which refuses, with a warning, a scene unloaded meanwhile.
    bool SetActiveScene(Scene* scene);
    // Loaded scenes, the persistent one excluded.
    int SceneCount() const;
    Scene* GetSceneAt(int index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByPath(std::string_view path) const;
    // The scene of objects kept across loads (made on first use).
    Scene& PersistentScene();
    // Moves a root object (or the root of the object's tree) into the persistent scene.
    void DontDestroyOnLoad(SceneObject* object);
    // Every scene, the persistent one last; the order in which components update.
    std::vector<Scene*> AllScenes() const;

    // Brings in a scene built outside the loaded set (scene_loading.h's LoadScene): in Single mode every other
    // loaded scene is unloaded first; then its roots take their active flags from the file (Awake, OnEnable) and
    // the scene-loaded signal fires. Applied at once, or queued to the scene step while changes are deferred.
    // Returns the scene either way; a queued one reads IsLoaded() false until its step, and is dropped unwoken
    // if the manager is cleared first.
    Scene& LoadBuiltScene(BuiltScene&& built, LoadSceneMode mode);
    // True while loads, unloads and active-scene changes are queued instead of applied: a frame is running, or
    // the manager is applying a change.
    bool DefersSceneChanges() const { return m_frameDepth > 0 || m_passDepth > 0 || m_applying; }

    // Fired when a scene has been loaded and its objects have woken.
    Signal<Scene&, LoadSceneMode>& SceneLoaded() { return m_sceneLoaded; }
    // Fired when a scene is no longer loaded and its objects are destroyed; a listener may read its name and
    // path, and must not keep the reference.
    Signal<Scene&>& SceneUnloaded() { return m_sceneUnloaded; }
    // Fired after the active scene changed, with (previous, next); `next` is null when the last loaded scene went.
    Signal<Scene*, Scene*>& ActiveSceneChanged() { return m_activeSceneChanged; }

    // The first object named so among the roots and their descendants of every scene (active objects only).
    SceneObject* FindObject(std::string_view name) const;

    // Held by the runtime from the start of a tick to the end of its scene step, so everything the frame runs
    // (hooks, routines, rendering) sees scene changes deferred.
    class FrameScope {
    public:
        explicit FrameScope(SceneManager& scenes) : m_scenes(scenes) { ++m_scenes.m_frameDepth; }
        ~FrameScope() { --m_scenes.m_frameDepth; }
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

    private:
        SceneManager& m_scenes;
    };

    // Frame steps, called by the runtime in the frame's order. Each defers scene changes while it runs; called
    // outside a frame (tests), what it deferred applies as it returns.
    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDeferredDestroys();
    // The scene step: the changes queued during the frame, in order, then one step of the loads and unloads in
    // flight, then whatever those asked for.
    void RunLoadSteps();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // Lifecycle bookkeeping used by objects and components.
    void QueueStart(Component* component);
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);

    // Destroys an object and its children at once, leaving the frame's pending destroys where they are. Only for
    // trees nothing else can hold yet (a template or scene build that failed); everything else uses Destroy.
    void DestroyNow(SceneObject* object);

    // The loads and unloads in flight (internal: scene_loading.h is the way in).
    SceneLoadQueue& LoadQueue() { return *m_loadQueue; }

    // Destroys everything at once and drops queued changes; used when the runtime shuts down.
    void Clear();

    // OnDestroy may destroy more; the deferred-destroy step repeats this many rounds, then logs what is left and
    // leaves it to the next frame.
    static constexpr int kMaxDestroyRounds = 64;
    // Changes one scene step applies at most (a change whose hooks ask for another, endlessly); the rest wait,
    // logged, for the next step.
    static constexpr int kMaxChangesPerStep = 64;

private:
    friend class SceneLoadQueue;
    struct PendingChange;
    // Marks a frame step in progress; the outermost one outside a frame applies what was deferred as it ends.
    class PassScope {
    public:
        explicit PassScope(SceneManager& scenes) : m_scenes(scenes) { ++m_scenes.m_passDepth; }
        ~PassScope();
        PassScope(const PassScope&) = delete;
        PassScope& operator=(const PassScope&) = delete;

    private:
        SceneManager& m_scenes;
    };

    // Marks the manager as applying a structure change, so what the change's hooks ask for waits; nests.
    class ApplyingScope {
    public:
        explicit ApplyingScope(SceneManager& scenes)
            : m_scenes(scenes), m_was(std::exchange(scenes.m_applying, true)) {}
        ~ApplyingScope() { m_scenes.m_applying = m_was; }
        ApplyingScope(const ApplyingScope&) = delete;
        ApplyingScope& operator=(const ApplyingScope&) = delete;

    private:
        SceneManager& m_scenes;
        bool m_was;
    };

    // Makes a scene built outside the manager a loaded one, as CreateScene does; its objects keep their state.
    Scene& AdoptScene(std::unique_ptr<Scene> scene);
    // The immediate forms of the deferred changes; the load queue calls them from the scene step.
    Scene& ActivateNow(BuiltScene&& built, LoadSceneMode mode);
    // Destroys a loaded scene's objects at once (OnDisable, OnDestroy) and drops the scene; when it was the active
    // one, the first remaining loaded scene becomes active (none when none is left). Then the scene-unloaded
    // signal fires. Does nothing for the persistent scene or a scene that is not loaded.
    void UnloadSceneNow(Scene& scene);
    void NotifySceneLoaded(Scene& scene, LoadSceneMode mode);
    void Queue(std::unique_ptr<PendingChange> change);
    void ApplyPendingChanges();
    void Apply(PendingChange& change);
    bool IsWaitingToLoad(const Scene* scene) const;

    void ForEachActiveComponent(const std::function<void(Component&)>& fn);
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    void LogUnfinishedDestroys() const;
    std::unique_ptr<SceneObject> Detach(SceneObject* object);
    void ChangeActiveScene(Scene* next);

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    int m_nextHandle = 1;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<SceneObject>> m_pendingObjectDestroys;
    std::vector<Ref<Component>> m_pendingComponentDestroys;
    std::vector<std::unique_ptr<PendingChange>> m_pendingChanges;
    int m_frameDepth = 0;
    int m_passDepth = 0;
    bool m_applying = false;
    Signal<Scene&, LoadSceneMode> m_sceneLoaded{"A scene-loaded listener"};
    Signal<Scene&> m_sceneUnloaded{"A scene-unloaded listener"};
    Signal<Scene*, Scene*> m_activeSceneChanged{"An active-scene listener"};
    std::unique_ptr<SceneLoadQueue> m_loadQueue;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace eng
