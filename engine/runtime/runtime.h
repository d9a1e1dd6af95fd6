#pragma once
// eng::Runtime: the engine's composition root. It owns the scenes, the routines and the tweens, registers the
// engine's own components, and runs one frame at a time from one table of frame steps (engine/runtime/
// frame_step.h), each with its phase and its order in the phase, so no order rests on who registered first.
// The engine's own steps are written once, in runtime.cpp; FrameOrder() lists the whole table as it runs.
//
// Adding a subsystem: AddStep puts a step at a named phase and a free order without touching the loop (the
// program adds its platform events, scripted input, screenshot and present this way; physics, HTTP and
// animators take theirs later). The step stays in the table while the returned Connection lives.
//
// Reaching a subsystem: through eng::Subsystems (engine/core/subsystems.h), the one typed registry in core, so
// the folders below the runtime reach what it owns without including this header. While a runtime lives it
// provides itself, its SceneManager, RoutineScheduler, TweenManager and CollisionWorld; the open AudioDevice and
// the current EventSystem (a component) provide themselves while they are live, and the runtime updates the
// audio device it finds there. A registry rather than references handed down: components are made from scene files with no
// constructor arguments, and static helpers (Tweens, scene loading) serve code that holds no runtime.
//
// Busy: a step's busy query says work is still in flight (an HTTP request). Run keeps stepping past its frame
// limit while any step is busy, up to a limit in frames and in real time, so a headless run never ends in the
// middle of a request. Without a frame pacer (headless) those extra frames are spaced by a millisecond, since
// they only wait for work outside the frame.
//
// One runtime at a time; main thread only. A step that throws is logged and the frame goes on.
#include "engine/core/signal.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/runtime/frame_step.h"
#include "engine/scene/scene_manager.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class CollisionWorld;
class Renderer;
class TweenManager;

struct RunLimits {
    std::optional<std::int64_t> frames;  // frames to run (>= 0); empty = until a quit is requested
    int maxBusyFrames = 3600;            // frames a busy step may add past `frames` (>= 0; default 3600 = a minute
                                         // at 60 fps)
    // Real time a busy step may add past `frames`: the run ends busy only once both allowances are spent. Work
    // outside the frame (a request with its own time-out) takes real time however fast the frames go, and a
    // headless run goes far faster than 60 fps. Default 0: the frame allowance alone.
    std::chrono::milliseconds maxBusyTime{0};
};

enum class RunEnd {
    Quit,        // Application::Quit was asked for
    FrameLimit,  // `frames` ran and nothing was busy (or kept busy only within the allowance)
    StillBusy,   // `frames` plus maxBusyFrames ran and a step was still busy (logged with the steps' names)
};

class Runtime {
public:
    explicit Runtime(const TimeSettings& time = TimeSettings{1.0f / 60.0f, std::nullopt});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    SceneManager& Scenes() { return m_scenes; }
    RoutineScheduler& Routines() { return m_routines; }

    // Adds a step to the frame table; it is removed when the Connection goes (or Disconnect). A step added or
    // removed during a frame takes effect from the next phase that starts. Two steps at one phase and order are
    // a programmer error.
    Connection AddStep(FrameStep step);

    // What the Render phase draws with: RenderFrame on `renderer`, at the application's screen size. Null (the
    // default) draws nothing. The renderer must outlive every Tick after this call. The renderer gets a scene
    // pass (the cameras' views) unless it has one.
    void SetRenderer(Renderer* renderer);

    // The table as it runs: "Phase: name" for every step, in the order the frame calls them.
    std::vector<std::string> FrameOrder() const;
    // True while any step's busy query is; BusySteps names them.
    bool Busy() const;
    std::vector<std::string> BusySteps() const;

    // Runs one frame; `realDeltaSeconds` is ignored with a fixed step.
    void Tick(float realDeltaSeconds = 0);
    // Ticks until `limits` end the run (see RunEnd). `frameDelta` gives each frame's real time (a window's wait
    // for the next frame); empty = 0 (the fixed step).
    RunEnd Run(const RunLimits& limits, const std::function<float()>& frameDelta = {});

private:
    struct Entry;

    void RunPhase(FramePhase phase);
    void Prune();
    std::vector<std::shared_ptr<Entry>> EntriesOf(FramePhase phase) const;

    // Declared in destruction order: the tweens go before the scenes they animate, the bindings first of all;
    // the collision world outlives the colliders of the scenes.
    std::unique_ptr<CollisionWorld> m_collision;
    SceneManager m_scenes;
    RoutineScheduler m_routines;
    std::unique_ptr<TweenManager> m_tweens;
    Renderer* m_renderer = nullptr;
    std::vector<std::shared_ptr<Entry>> m_steps;  // sorted by phase, then order
    std::vector<Connection> m_engineSteps;
    std::vector<Subsystems::Binding> m_bindings;
};

}  // namespace eng
