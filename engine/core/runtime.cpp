#include "engine/core/runtime.h"

#include "engine/core/log.h"
#include "engine/input/keyboard.h"
#include "engine/scene/component_registry.h"
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {

Runtime* s_runtime = nullptr;

}  // namespace

Runtime::Runtime(const TimeSettings& time) {
    assert(!s_runtime && "one runtime at a time");
    s_runtime = this;
    RoutineScheduler::SetCurrent(&m_routines);
    Time::Reset(time);
    Input::Reset();
    RegisterEngineComponents();
    Tweens::Install(*this);
    AddHook(Phase::SceneSteps, [this] { m_scenes.RunLoadSteps(); });
}

Runtime::~Runtime() {
    m_routines.StopAll();
    m_scenes.Clear();
    m_routines.StopAll();
    RoutineScheduler::SetCurrent(nullptr);
    s_runtime = nullptr;
}

Runtime* Runtime::Current() {
    return s_runtime;
}

int Runtime::AddHook(Phase phase, std::function<void()> hook) {
    int id = m_nextHookId++;
    m_hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Runtime::RemoveHook(int id) {
    std::erase_if(m_hooks, [id](const Hook& h) { return h.id == id; });
}

void Runtime::RunHooks(Phase phase) {
    // A hook may add or remove hooks (one-shot hooks remove themselves): walk the ones present when the phase
    // began, by id, so a removal never shifts the next hook out of this pass.
    std::vector<int> ids;
    for (const Hook& h : m_hooks) {
        if (h.phase == phase) ids.push_back(h.id);
    }
    for (int id : ids) {
        auto it = std::find_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; });
        if (it == m_hooks.end()) continue;
        auto fn = it->fn;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error("A frame step threw: {}", e.what());
        } catch (...) {
            Log::Error("A frame step threw an unknown exception");
        }
    }
}

void Runtime::Tick(float realDeltaSeconds) {
    // Scene loads, unloads and active-scene changes asked for anywhere in the frame wait for its scene step.
    const SceneManager::FrameScope frame(m_scenes);
    Time::BeginFrame(realDeltaSeconds);
    m_routines.BeginFrame();
    Input::BeginFrame();
    RunHooks(Phase::Input);
    RunHooks(Phase::Network);
    m_scenes.RunPendingStarts();
    m_scenes.RunUpdates();
    m_routines.ResumeFrameStep(Time::TimeSinceStart());
    RunHooks(Phase::AfterRoutines);
    m_scenes.RunLateUpdates();
    RunHooks(Phase::Render);
    m_routines.ResumeEndOfFrame();
    m_scenes.RunDeferredDestroys();
    RunHooks(Phase::SceneSteps);
    Time::EndFrame();
}

}  // namespace eng
