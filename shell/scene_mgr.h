#pragma once
// SceneMgr: the one persistent loader of the level scenes. It starts an asynchronous load with activation held,
// so a level can load while the menu is still on screen, lets it activate once the caller sets isActiveScene,
// runs asyncLoadedCallback once the level is in, and makes every newly loaded scene the active scene.
//
// Placed in the boot scene; it survives scene loads. Main thread only. The per-frame steps run in Update.
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/routine/routine.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"

#include <functional>
#include <memory>
#include <string>

class SceneMgr : public eng::Component {
public:
    // This component, set when it wakes; never cleared (reads null once it is destroyed).
    static inline eng::Ref<SceneMgr> instance;

    // Run once each time a pending load is done; set by the caller and never cleared here, so it runs again for
    // a later load unless the caller replaces it.
    std::function<void()> asyncLoadedCallback;
    // The pending scene has loaded as far as it can with activation held.
    bool isLoaded = false;
    // The caller allows the pending scene to activate.
    bool isActiveScene = false;

    // Requests an additive or single load of `sceneName` with activation held: isLoaded and isActiveScene become
    // false, and at the end of this frame the engine's load starts. Caller's side: after a true answer, set
    // asyncLoadedCallback and, whenever the level may appear, isActiveScene = true (this frame or later).
    //
    // Returns false, with a log line, while a load is pending: from this very call (so two requests in one frame
    // start one load) until its callback has run. A caller that gets false must set neither asyncLoadedCallback
    // nor isActiveScene: both belong to the pending load, whose caller may still be waiting to release it.
    // A load the engine cannot do (an unknown scene) is logged and ends the pending state without the callback.
    bool LoadSceneAsync(const std::string& sceneName, eng::LoadSceneMode loadSceneMode);
    // The engine's load without frames (eng::LoadScene) with the same arguments; false, with the reason logged,
    // when the scene cannot be read or built. Called during a frame, the scene comes in at the frame's scene step.
    bool LoadScene(const std::string& sceneName, eng::LoadSceneMode loadSceneMode);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Waits for the end of the frame, then starts the engine's load with activation held.
    eng::Routine LoadSceneRoutine(std::string sceneName, eng::LoadSceneMode loadSceneMode);
    bool IsPending() const;

    // The engine's operation of the load in progress; null when none is pending or its request is still waiting
    // for the end of its frame.
    std::shared_ptr<eng::AsyncOperation> _asyncOperation;
    // The routine of a request that has not reached the engine yet.
    eng::RoutineHandle m_requestRoutine;
    std::string m_pendingSceneName;
    // Makes each newly loaded scene the active one, while this component lives.
    eng::Connection m_sceneLoaded;
};
