#include "engine/routine/routine_scheduler.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace eng {
using detail::WaitKind;

struct RoutineScheduler::Task {
    std::uint64_t id = 0;
    Routine::Handle root;
    detail::RoutineWait wait;  // every routine of the chain parks here
    std::shared_ptr<LifeToken> hostToken;
    const Object* host = nullptr;
    double wakeTime = 0;
    std::uint64_t parkedAtStep = 0;
    bool completionSeen = false;  // its completion had finished when the current routine step began
    bool finished = false;
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* host) {
    if (!routine.Valid()) return {};
    auto task = std::make_unique<Task>();
    task->id = m_nextId++;
    task->root = routine.Release();
    task->root.promise().wait = &task->wait;
    task->wait.leaf = task->root;
    task->host = host;
    if (host) task->hostToken = host->Token();
    Task& ref = *task;
    m_tasks.push_back(std::move(task));
    RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(Task& task) {
    Task* previousRunning = std::exchange(m_running, &task);
    std::coroutine_handle<> leaf = task.wait.leaf;
    task.wait = {};
    leaf.resume();
    m_running = previousRunning;
    if (task.root.done()) {
        if (auto error = task.root.promise().exception) {
            GuardedCall("A routine", [&] { std::rethrow_exception(error); });
        }
        task.finished = true;
    } else if (task.wait.kind == WaitKind::None) {
        // Every awaitable a routine accepts parks it, so this frame was suspended behind the scheduler's back;
        // resuming it on a guess could run it while something else still holds it.
        Log::Error("A routine suspended without a wait and was stopped");
        task.finished = true;
    } else {
        task.parkedAtStep = FirstStepToResumeAt();
        task.wakeTime = Time::TimeSinceStart() + task.wait.seconds;
        task.completionSeen = false;
    }
    if (!m_running) Sweep();
}

void RoutineScheduler::Sweep() {
    if (std::none_of(m_tasks.begin(), m_tasks.end(), [](const auto& t) { return t->finished; })) return;
    std::vector<std::unique_ptr<Task>> stopped;
    std::vector<std::unique_ptr<Task>> kept;
    for (auto& task : m_tasks) (task->finished ? stopped : kept).push_back(std::move(task));
    m_tasks = std::move(kept);
    // Destroying a frame runs its locals' destructors, which may start or stop routines: the list is whole again
    // before the first one runs.
    for (auto& task : stopped) task->root.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : m_tasks) {
        if (task->id == handle.id) task->finished = true;
    }
    // Frames are destroyed once no routine is running, never while one of them may be on the stack.
    if (!m_running) Sweep();
}

void RoutineScheduler::StopAllFor(const Object* host) {
    for (auto& task : m_tasks) {
        if (task->host == host) task->finished = true;
    }
    if (!m_running) Sweep();
}

void RoutineScheduler::StopAll() {
    for (auto& task : m_tasks) task->finished = true;
    if (!m_running) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& task : m_tasks) {
        if (task->id == handle.id) return !task->finished;
    }
    return false;
}

int RoutineScheduler::Count() const {
    int n = 0;
    for (const auto& task : m_tasks) n += !task->finished;
    return n;
}

template <class Ready>
void RoutineScheduler::ResumeWhere(const Ready& ready) {
    // Routines started during this pass wait for the next one, and each routine is resumed at most once in it.
    std::vector<std::uint64_t> ids;
    ids.reserve(m_tasks.size());
    for (const auto& task : m_tasks) ids.push_back(task->id);
    for (std::uint64_t id : ids) {
        auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [id](const auto& t) { return t->id == id; });
        if (it == m_tasks.end()) continue;
        Task& task = **it;
        if (task.finished) continue;
        if (task.hostToken && !task.hostToken->alive) {
            task.finished = true;
            continue;
        }
        if (ready(task)) Resume(task);
    }
    Sweep();
}

std::uint64_t RoutineScheduler::FirstStepToResumeAt() const {
    return m_frameOpen ? m_frameStepCount + 1 : m_frameStepCount;
}

void RoutineScheduler::BeginFrame() {
    m_frameOpen = true;
}

void RoutineScheduler::ResumeFrameStep(double now) {
    m_frameOpen = false;
    const std::uint64_t step = m_frameStepCount++;
    // Completions are read once, before any routine of the step runs, so one finished by a routine during the step
    // wakes its waiters in the next step whichever of the two runs first.
    for (auto& task : m_tasks) {
        if (task->wait.kind == WaitKind::Completion) {
            task->completionSeen = task->wait.completion->status != CompletionStatus::Pending;
        }
    }
    ResumeWhere([&](Task& task) {
        if (task.wait.kind == WaitKind::Completion) return task.completionSeen;
        if (task.parkedAtStep > step) return false;
        switch (task.wait.kind) {
            case WaitKind::Time: return now >= task.wakeTime;
            case WaitKind::NextFrame: return true;
            case WaitKind::Until: {
                bool holds = false;
                if (!GuardedCall("A routine's wait condition", [&] { holds = task.wait.condition(); })) {
                    task.finished = true;
                }
                return holds;
            }
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](Task& task) { return task.wait.kind == WaitKind::EndOfFrame; });
}

}  // namespace eng
