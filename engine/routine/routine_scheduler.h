#pragma once
// Runs the routines of one runtime: starts them, keeps them parked on what they wait for, and resumes them at the
// frame's routine step (time, next-frame, condition and completion waits) or at its end (end-of-frame waits).
// A routine is only ever resumed from those steps (or by Start, up to its first wait), never from inside the
// code that made its wait come true. A stopped routine's frames are destroyed at once, or, if a routine is
// running at that moment, as soon as it suspends; they are never resumed again.
// The runtime owns one; Subsystems::Find<RoutineScheduler>() reaches it.
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs `routine` up to its first wait; `host` (may be null) bounds its life.
    RoutineHandle Start(Routine routine, const Object* host);
    void Stop(RoutineHandle handle);
    void StopAllFor(const Object* host);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // The start of a frame, before its updates: a routine that parks from here until this frame's routine step
    // waits for the next frame's step, so "next frame" never resumes later in the frame it was asked in.
    void BeginFrame();
    // The frame's routine step: time and next-frame waits, conditions, and completions that finished before the
    // step began.
    void ResumeFrameStep(double now);
    // The end of the frame.
    void ResumeEndOfFrame();

private:
    struct Task;
    void Resume(Task& task);
    void Sweep();
    template <class Ready>
    void ResumeWhere(const Ready& ready);
    std::uint64_t FirstStepToResumeAt() const;

    std::vector<std::unique_ptr<Task>> m_tasks;
    Task* m_running = nullptr;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_frameStepCount = 0;
    bool m_frameOpen = false;  // a frame has begun and its routine step has not run yet
};

}  // namespace eng
