#pragma once
// eng::SceneManager: the loaded scenes, the active scene (where new objects go), the persistent scene, the
// per-frame lifecycle steps of their components (pending Starts, Update, LateUpdate, deferred destroys) and the
// scene loads and unloads in flight (scene_loading.h starts them).
//
// Trace lines: "scene_loaded" as the scene-loaded notification fires, "scene_unloaded" when a scene is unloaded,
// "scene_active" whenever the active scene changes to a scene (each with the scene's "name").
//
// One instance belongs to the runtime; `Subsystems::Get<SceneManager>()` reaches it. Main thread only.
#include "engine/core/ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Scene;
class SceneLoadQueue;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A new empty loaded scene, additive; the first scene made becomes the active one.
    Scene& CreateScene(std::string name, std::string path = {});
    // Makes a scene built outside the manager a loaded one, as CreateScene does; its objects keep their state
    // (a scene loader builds them inactive and activates them afterwards).
    Scene& AdoptScene(std::unique_ptr<Scene> scene);
    Scene* ActiveScene() const;
    // False (and no change) for null, the persistent scene or a scene that is not loaded.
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
    // Destroys a loaded scene's objects at once (OnDisable, OnDestroy) and drops the scene; when it was the active
    // one, the first remaining loaded scene becomes active (none when none is left). Then the scene-unloaded
    // notification fires. Does nothing for the persistent scene or a scene that is not loaded.
    void UnloadSceneNow(Scene& scene);
    // Every scene, the persistent one last; the order in which components update.
    std::vector<Scene*> AllScenes() const;

    // Scene-loaded notification, fired when a scene has been loaded and activated.
    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> listener);
    void RemoveSceneLoadedListener(int id);
    void NotifySceneLoaded(Scene& scene, LoadSceneMode mode);
    // Scene-unloaded notification: the scene is no longer loaded and its objects are destroyed; a listener may
    // read its name and path, and must not keep the reference.
    int AddSceneUnloadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneUnloadedListener(int id);
    int AddActiveSceneChangedListener(std::function<void(Scene* previous, Scene* next)> listener);

    // The first object named so among the roots and their descendants of every scene (active objects only).
    SceneObject* FindObject(std::string_view name) const;

    // Frame steps, called by the runtime in the frame's order.
    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDeferredDestroys();
    // Scene activation and unloading: advances the loads and unloads in flight.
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

    // Destroys everything at once; used when the runtime shuts down.
    void Clear();

private:
    void ForEachActiveComponent(const std::function<void(Component&)>& fn) const;
    void DestroyObjectNow(SceneObject* object);
    void DestroyComponentNow(Component* component);
    std::unique_ptr<SceneObject> Detach(SceneObject* object);
    void ChangeActiveScene(Scene* next);

    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    int m_nextHandle = 1;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<SceneObject>> m_pendingObjectDestroys;
    std::vector<Ref<Component>> m_pendingComponentDestroys;
    int m_nextListenerId = 1;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> m_loadedListeners;
    std::vector<std::pair<int, std::function<void(Scene&)>>> m_unloadedListeners;
    std::vector<std::pair<int, std::function<void(Scene*, Scene*)>>> m_activeListeners;
    std::unique_ptr<SceneLoadQueue> m_loadQueue;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace eng
