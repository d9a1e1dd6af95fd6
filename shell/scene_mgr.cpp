/*
 * Carries a scene load across several frames. LoadSceneAsync clears the flags and starts a
 * routine, the routine creates the engine's operation at the end of the frame with activation
 * held, and Update polls that operation until it fails or completes, then runs the callback.
 */
#include "shell/scene_mgr.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loading.h"
#include "engine/scene/scene_object.h"

void SceneMgr::Awake() {
    instance = this;
    eng::Subsystems::Get<eng::SceneManager>().DontDestroyOnLoad(GetSceneObject());
}

void SceneMgr::Start() {
    m_sceneLoaded = eng::Subsystems::Get<eng::SceneManager>().SceneLoaded().Connect(
        *this, [](eng::Scene& scene, eng::LoadSceneMode) { eng::SetActiveScene(&scene); });
}

// A load is pending in two stages: first only the routine exists, waiting for the end of the
// frame, then the operation does. Testing the operation alone would let a second request through
// in the same frame.
bool SceneMgr::IsPending() const {
    if (_asyncOperation) return true;
    const eng::RoutineScheduler* routines = eng::Subsystems::Find<eng::RoutineScheduler>();
    return m_requestRoutine && routines && routines->IsRunning(m_requestRoutine);
}

bool SceneMgr::LoadSceneAsync(const std::string& sceneName, eng::LoadSceneMode loadSceneMode) {
    if (IsPending()) {
        eng::Log::Warn("SceneMgr: the load of '{}' is refused while the load of '{}' is pending", sceneName,
                       m_pendingSceneName);
        return false;
    }
    isLoaded = false;
    // A release left over from the previous load would otherwise activate this scene as soon as it
    // is ready.
    isActiveScene = false;
    m_pendingSceneName = sceneName;
    m_requestRoutine = StartRoutine(LoadSceneRoutine(sceneName, loadSceneMode));
    if (!m_requestRoutine) {
        eng::Log::Error("SceneMgr: the load of '{}' could not start: its object is inactive", sceneName);
        return false;
    }
    return true;
}

bool SceneMgr::LoadScene(const std::string& sceneName, eng::LoadSceneMode loadSceneMode) {
    std::string error;
    if (eng::LoadScene(sceneName, loadSceneMode, &error)) return true;
    eng::Log::Error("SceneMgr: scene '{}' could not be loaded: {}", sceneName, error);
    return false;
}

// The name is taken by value because the routine resumes after the caller has returned, when a
// reference could dangle.
eng::Routine SceneMgr::LoadSceneRoutine(std::string sceneName, eng::LoadSceneMode loadSceneMode) {
    co_await eng::EndOfFrame{};
    _asyncOperation = eng::LoadSceneAsync(sceneName, loadSceneMode);
    _asyncOperation->allowSceneActivation = false;
}

void SceneMgr::Update() {
    if (!_asyncOperation) return;
    if (_asyncOperation->HasError()) {
        // The engine has logged the reason; without a scene there is nothing to activate or to call back for.
        eng::Log::Warn("SceneMgr: the load of '{}' failed; new loads are accepted again", m_pendingSceneName);
        _asyncOperation.reset();
        return;
    }
    if (_asyncOperation->progress() < eng::AsyncOperation::kHeldProgress) return;
    isLoaded = true;
    if (!isActiveScene) return;
    _asyncOperation->allowSceneActivation = true;
    // Activation may need further frames; until it is done, each Update comes back to this point.
    if (!_asyncOperation->isDone()) return;
    // Dropped before the callback runs, so that a load requested inside it is not refused as
    // pending.
    _asyncOperation.reset();
    if (!asyncLoadedCallback) return;
    // A copy: the action may start the next load and replace asyncLoadedCallback while it runs.
    const std::function<void()> callback = asyncLoadedCallback;
    // Copied too, since a load started by the action overwrites m_pendingSceneName.
    const std::string sceneName = m_pendingSceneName;
    eng::GuardedCall([&] { return fmt::format("SceneMgr: the action after loading '{}'", sceneName); }, callback);
}
