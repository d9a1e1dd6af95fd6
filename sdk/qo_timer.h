#pragma once
// QoTimer: the SDK's timer service. Timeouts and repeating intervals, known by integer ids that count up from
// 1001 and are never reused in a run, all ticked once per frame by one routine on a hidden scene object named
// "TimerNode" that survives scene loads. The node is made by the first SetInterval or SetTimeout; records made in
// that frame begin ticking in the next one.
//
// What callers rely on:
// - the first firing comes at the first tick at which the accumulated frame time (Time::DeltaTime) reaches the
//   period, never inside the creating call; a record fires at most once per frame (a surplus carries over);
// - `times` 1 fires once, n fires n times, 0 or below fires until cleared;
// - actions run on the main thread inside the frame's routine step, and may create and clear timers: a timer
//   made during a tick is ticked later in the same pass, one cleared during a tick never fires again, and
//   clearing never makes another record miss its tick;
// - timers stand still while the app is paused (the tick stops) and go on when it resumes; a resume without a
//   pause starts no second tick;
// - an action that throws is logged and the other timers go on;
// - clearing an id that is not registered (-1, or a one-shot that has fired) does nothing.
//
// Main thread only. Reset puts every static back as at program start (between runs, with no runtime alive).
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QoTimer : public eng::Component {
public:
    using Action = std::function<void()>;

    // One timer record.
    struct TimerComponent {
        int tag = 0;          // the timer's id
        float tm = 0;         // seconds accumulated since the last firing (0 at creation)
        float life = 0;       // the period (seconds)
        int count = 0;        // firings left: 1 = the next is the last; 0 or below fires for ever (and stays)
        Action func;          // the action
        std::string lateKey;  // the CallerLate key that scheduled it; empty for others
    };

    static int SetInterval(float interval, Action func, int times);
    static int SetTimeout(float delay, Action func);
    static void ClearTimer(int tag);
    static void ClearTimers();
    // A copy of the first record with that id; nothing when none is registered.
    static std::optional<TimerComponent> GetTimer(int tag);
    // Schedules `func` after `delay` unless an action under the same `key` is scheduled and has not fired yet
    // (then nothing happens): one pending action per key. The key is free again once its action fired or its
    // timer was cleared. A key stands in for the action itself, which C++ can not compare.
    static void CallerLate(float delay, const std::string& key, Action func);

    static void Reset();

    // In order of creation: the one registry of all timers.
    static std::vector<TimerComponent> _components;
    // The last id given out (1000 at start).
    static int _tagCount;
    // The CallerLate keys scheduled and not yet fired.
    static std::set<std::string> lateChannel;
    // True once the "TimerNode" object has been made.
    static bool _inited;

protected:
    static void Init();

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    eng::Routine UpdateFrame(bool fromNextFrame);
    void StartTick(bool fromNextFrame);
    static void Tick(float deltaSeconds);
    static void RemoveAt(std::size_t index);

    bool isBackground = false;  // the pause handling acts only while false; nothing sets it
    eng::RoutineHandle m_tick;  // the running tick; empty while paused
    // The component that ticks: a second QoTimer component, should one be made, starts no tick of its own.
    static eng::Ref<QoTimer> instance;
};
