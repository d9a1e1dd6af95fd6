#pragma once
// eng::Runtime: owns the scenes and the routines and runs one frame at a time, in the engine's frame order:
//   1 input (platform events or the scripted input)   2 network completions   3 pending Starts
//   4 Update   5 routines on time / next frame, then tweens and animators   6 LateUpdate   7 render
//   8 routines waiting for the end of the frame   9 deferred destroys, scene activation and unloading
// Subsystems that later steps add (platform, network, tweens, renderer, scene loading) plug into the numbered
// phases with AddHook, so the loop itself stays the same. One runtime at a time.
#include "engine/core/time.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene_manager.h"

#include <functional>
#include <vector>

namespace eng {

class Runtime {
public:
    enum class Phase { Input, Network, AfterRoutines, Render, SceneSteps };

    explicit Runtime(const TimeSettings& time = TimeSettings{1.0f / 60.0f, std::nullopt});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    SceneManager& Scenes() { return m_scenes; }
    RoutineScheduler& Routines() { return m_routines; }

    int AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(int id);

    // Runs one frame; `realDeltaSeconds` is ignored with a fixed step.
    void Tick(float realDeltaSeconds = 0);

private:
    void RunHooks(Phase phase);

    SceneManager m_scenes;
    RoutineScheduler m_routines;
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
};

}  // namespace eng
