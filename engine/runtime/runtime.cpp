/*
 * Builds a table of frame steps, sorted by phase and order, and plays it once per Tick. AddStep
 * inserts an entry and returns a Connection that shares the entry's slot state; once that state is
 * no longer live, the listing, busy and running code pass the entry over until Prune erases it.
 * Run repeats Tick until a quit or its limits end it, and asks for busy steps only once the frame
 * limit is reached. Steps and busy queries go through GuardedCall, so one that throws does not
 * take the loop down.
 */
#include "engine/runtime/runtime.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/input/input_action_system.h"
#include "engine/input/keyboard.h"
#include "engine/net/http.h"
#include "engine/physics/collision_world.h"
#include "engine/render/render_frame.h"
#include "engine/render/scene_pass.h"
#include "engine/runtime/engine_components.h"
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <thread>

namespace eng {
namespace {

// Tick walks this array, while AddStep sorts by the enum's own values. The two must list the
// phases in the same order, or FrameOrder would report an order the frame does not follow.
constexpr FramePhase kPhases[] = {FramePhase::Input,    FramePhase::Network,    FramePhase::Starts,
                                  FramePhase::Update,   FramePhase::Routines,   FramePhase::LateUpdate,
                                  FramePhase::Render,   FramePhase::EndOfFrame, FramePhase::SceneSteps};

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace

// Held by shared_ptr because a step may call AddStep, whose Prune can erase the entry of the very
// step that is running; the list RunPhase walks keeps that entry and its function alive until the
// phase ends.
struct Runtime::Entry {
    FrameStep step;
    std::string context;  // how the log names the step when it throws, made once
    // Shared with the Connection that AddStep returns, which is how ending the connection reaches
    // the entry without a search through the table.
    std::shared_ptr<detail::SlotState> state = std::make_shared<detail::SlotState>();
};

Runtime::Runtime(const TimeSettings& time)
    : m_collision(std::make_unique<CollisionWorld>()), m_tweens(std::make_unique<TweenManager>()) {
    assert(!Subsystems::Find<Runtime>() && "one runtime at a time");
    Time::Reset(time);
    Input::Reset();
    RegisterEngineComponents();
    m_bindings.push_back(Subsystems::Provide(*this));
    m_bindings.push_back(Subsystems::Provide(m_scenes));
    m_bindings.push_back(Subsystems::Provide(m_routines));
    m_bindings.push_back(Subsystems::Provide(*m_tweens));
    m_bindings.push_back(Subsystems::Provide(*m_collision));

    // The engine's frame. Orders leave gaps: the program and later subsystems take the free places (platform
    // events at Input 100, the scripted input at 200, host messages at 300, all before the action maps at 900;
    // HTTP completions at Network 100; the screenshot and the present after the renderer).
    FrameStep table[] = {
        {"routines: frame start", FramePhase::Input, 0, [this] { m_routines.BeginFrame(); }, {}},
        {"input: frame start", FramePhase::Input, 10, [] { Input::BeginFrame(); }, {}},
        {"input: action maps", FramePhase::Input, 900, [] { InputActionSystem::Update(); }, {}},
        {"http: finished requests", FramePhase::Network, 100, [] { Http::Step(); }, [] { return Http::Busy(); }},
        {"scenes: pending starts", FramePhase::Starts, 100, [this] { m_scenes.RunPendingStarts(); }, {}},
        {"scenes: update", FramePhase::Update, 100, [this] { m_scenes.RunUpdates(); }, {}},
        {"routines: time and next frame", FramePhase::Routines, 100,
         [this] { m_routines.ResumeFrameStep(Time::TimeSinceStart()); }, {}},
        {"tweens", FramePhase::Routines, 200, [this] { m_tweens->Advance(); }, {}},
        {"animators", FramePhase::Routines, 300, [] { Animator::AdvanceAll(Time::DeltaTime()); }, {}},
        {"audio", FramePhase::Routines, 400,
         [] {
             if (AudioDevice* audio = Subsystems::Find<AudioDevice>()) audio->Update(Time::UnscaledDeltaTime());
         },
         {}},
        {"scenes: late update", FramePhase::LateUpdate, 100, [this] { m_scenes.RunLateUpdates(); }, {}},
        {"renderer", FramePhase::Render, 100,
         [this] {
             // Looked up every frame, so SetRenderer may be called, or given null, long after this
             // step was added.
             if (m_renderer) RenderFrame(*m_renderer, Application::ScreenWidth(), Application::ScreenHeight());
         },
         {}},
        {"routines: end of frame", FramePhase::EndOfFrame, 100, [this] { m_routines.ResumeEndOfFrame(); }, {}},
        {"scenes: deferred destroys", FramePhase::SceneSteps, 100, [this] { m_scenes.RunDeferredDestroys(); }, {}},
        {"scenes: load steps", FramePhase::SceneSteps, 200, [this] { m_scenes.RunLoadSteps(); }, {}},
    };
    // The connections are kept for the runtime's whole life, since dropping one would take its
    // step out of the frame.
    for (FrameStep& step : table) m_engineSteps.push_back(AddStep(std::move(step)));
}

// Routines stop first so that none is left parked while its scene goes. Clearing the scenes runs
// teardown code that can still reach the scheduler through Subsystems, so the second StopAll
// catches routines started meanwhile. All of this happens before the members, bindings included,
// are destroyed.
Runtime::~Runtime() {
    m_routines.StopAll();
    m_scenes.Clear();
    m_routines.StopAll();
}

void Runtime::SetRenderer(Renderer* renderer) {
    if (renderer) EnsureScenePass(*renderer);
    m_renderer = renderer;
}

Connection Runtime::AddStep(FrameStep step) {
    // Dead entries go first, so a place given up by a disconnected step can be taken again at
    // once.
    Prune();
    auto before = [](const std::shared_ptr<Entry>& e, const FrameStep& s) {
        return e->step.phase != s.phase ? e->step.phase < s.phase : e->step.order < s.order;
    };
    // Finds the first entry not ordered before the new step, which is both the insertion point and
    // the only spot a clash can be. A step at Routines 250 lands after the tweens at 200 and
    // before the animators at 300.
    auto at = std::lower_bound(m_steps.begin(), m_steps.end(), step, before);
    const bool taken = at != m_steps.end() && (*at)->state->Live() && (*at)->step.phase == step.phase &&
                       (*at)->step.order == step.order;
    assert(!taken && "two frame steps at one phase and order");
    // With asserts compiled out, a clash leaves the table as it was and the caller gets an empty
    // Connection.
    if (taken) {
        Log::Error("Frame step '{}' wants {} {}, which '{}' has; it is not added", step.name,
                   FramePhaseName(step.phase), step.order, (*at)->step.name);
        return Connection();
    }
    auto entry = std::make_shared<Entry>();
    // The name has to be read here, before the next line moves the step away.
    entry->context = "Frame step '" + step.name + "'";
    entry->step = std::move(step);
    Connection connection(entry->state);
    m_steps.insert(at, std::move(entry));
    return connection;
}

void Runtime::Prune() {
    std::erase_if(m_steps, [](const std::shared_ptr<Entry>& e) { return !e->state->Live(); });
}

// Returns a copy of the pointers rather than a view, because steps may insert into or erase from
// m_steps while the phase is being walked.
std::vector<std::shared_ptr<Runtime::Entry>> Runtime::EntriesOf(FramePhase phase) const {
    std::vector<std::shared_ptr<Entry>> entries;
    for (const auto& e : m_steps) {
        if (e->step.phase == phase && e->state->Live()) entries.push_back(e);
    }
    return entries;
}

std::vector<std::string> Runtime::FrameOrder() const {
    std::vector<std::string> order;
    for (const auto& e : m_steps) {
        if (e->state->Live()) order.push_back(std::string(FramePhaseName(e->step.phase)) + ": " + e->step.name);
    }
    return order;
}

std::vector<std::string> Runtime::BusySteps() const {
    std::vector<std::string> busy;
    for (const auto& e : m_steps) {
        if (!e->state->Live() || !e->step.busy) continue;
        // Stays false when the query throws, so a failing query counts as idle and cannot hold Run
        // past its frame limit.
        bool isBusy = false;
        GuardedCall([&e] { return "The busy query of " + e->context; }, [&] { isBusy = e->step.busy(); });
        if (isBusy) busy.push_back(e->step.name);
    }
    return busy;
}

bool Runtime::Busy() const {
    return !BusySteps().empty();
}

void Runtime::RunPhase(FramePhase phase) {
    // Walk the steps present when the phase began; one disconnected meanwhile (a one-shot step removing itself
    // or another) is skipped.
    for (const auto& e : EntriesOf(phase)) {
        // A step with no run function is there only for its busy query; calling the empty function
        // would throw.
        if (!e->state->Live() || !e->step.run) continue;
        GuardedCall(e->context, e->step.run);
    }
}

void Runtime::Tick(float realDeltaSeconds) {
    // Scene loads, unloads and active-scene changes asked for anywhere in the frame wait for its scene step.
    const SceneManager::FrameScope frame(m_scenes);
    Time::BeginFrame(realDeltaSeconds);
    for (FramePhase phase : kPhases) RunPhase(phase);
    Time::EndFrame();
    Prune();
}

// The quit request is tested before the limit, so a quit asked for in the last allowed frame gives
// Quit, not FrameLimit. With frames = 2, maxBusyFrames = 3 and no time allowance, a step that
// stays busy gets 2 + 3 = 5 ticks before StillBusy; a limit of 0 with nothing busy returns without
// a tick.
RunEnd Runtime::Run(const RunLimits& limits, const std::function<float()>& frameDelta) {
    std::int64_t frame = 0;
    int extraFrames = 0;
    std::chrono::steady_clock::time_point limitReached;
    while (!Application::QuitRequested()) {
        if (limits.frames && frame >= *limits.frames) {
            // Asked again before every extra frame, so the run ends as soon as the work is done,
            // without using up the allowance.
            const std::vector<std::string> busy = BusySteps();
            if (busy.empty()) return RunEnd::FrameLimit;
            const auto now = std::chrono::steady_clock::now();
            // True only on the first pass over the limit, so the clock for maxBusyTime starts once
            // and the notice is logged once.
            if (extraFrames == 0) {
                limitReached = now;
                Log::Info("Frame limit {} reached with work in flight ({}); running on until it is done, for at most "
                          "{} more frames and {} ms",
                          *limits.frames, Join(busy), limits.maxBusyFrames, limits.maxBusyTime.count());
            } else if (!frameDelta) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (extraFrames >= limits.maxBusyFrames && now - limitReached >= limits.maxBusyTime) {
                Log::Error("The run ends {} frames past its limit of {} with work still in flight ({})", extraFrames,
                           *limits.frames, Join(busy));
                return RunEnd::StillBusy;
            }
            ++extraFrames;
        }
        Tick(frameDelta ? frameDelta() : 0.0f);
        ++frame;
    }
    return RunEnd::Quit;
}

}  // namespace eng
