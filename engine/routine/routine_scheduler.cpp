#include "engine/routine/routine_scheduler.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

#include <algorithm>

namespace eng {
namespace {

// The scheduler resuming a routine right now: the awaiters park their routine on it.
RoutineScheduler* s_running = nullptr;

}  // namespace

struct RoutineScheduler::Task {
    std::uint64_t id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    std::shared_ptr<LifeToken> hostToken;
    const Object* host = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    std::uint64_t parkedAtStep = 0;
    std::function<bool()> condition;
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
    task->leaf = task->root;
    task->host = host;
    if (host) task->hostToken = host->Token();
    Task& ref = *task;
    m_tasks.push_back(std::move(task));
    RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(Task& task) {
    Task* previousRunning = m_running;
    RoutineScheduler* outerScheduler = s_running;
    m_running = &task;
    s_running = this;
    task.wait = WaitKind::None;
    task.condition = nullptr;
    std::coroutine_handle<> leaf = task.leaf;
    leaf.resume();
    m_running = previousRunning;
    s_running = outerScheduler;
    if (task.root.done()) {
        if (auto error = task.root.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("A routine ended with an exception: {}", e.what());
            } catch (...) {
                Log::Error("A routine ended with an unknown exception");
            }
        }
        task.finished = true;
    } else if (task.wait == WaitKind::None) {
        // Suspended on something that is not one of ours (a foreign awaitable); treat it as a frame wait.
        task.wait = WaitKind::NextFrame;
        task.parkedAtStep = FirstStepToResumeAt();
    }
}

void RoutineScheduler::Park(std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                            std::function<bool()> condition) {
    if (!m_running) {
        Log::Error("A routine wait was awaited outside a running routine");
        return;
    }
    m_running->leaf = leaf;
    m_running->wait = kind;
    m_running->parkedAtStep = FirstStepToResumeAt();
    m_running->wakeTime = Time::TimeSinceStart() + seconds;
    m_running->condition = std::move(condition);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : m_tasks) {
        if (task->id == handle.id) task->finished = true;
    }
    // Frames are destroyed at the next sweep, never while one of them may be running.
    if (!m_running) {
        std::erase_if(m_tasks, [](const auto& t) {
            if (!t->finished) return false;
            t->root.destroy();
            return true;
        });
    }
}

void RoutineScheduler::StopAllFor(const Object* host) {
    bool any = false;
    for (auto& task : m_tasks) {
        if (task->host == host && !task->finished) {
            task->finished = true;
            any = true;
        }
    }
    if (any && !m_running) Stop({});
}

void RoutineScheduler::StopAll() {
    for (auto& task : m_tasks) task->finished = true;
    if (!m_running) Stop({});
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

void RoutineScheduler::ResumeWhere(const std::function<bool(Task&)>& ready) {
    // Routines started or parked during this pass wait for the next one.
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
    Stop({});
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
    ResumeWhere([&](Task& task) {
        if (task.parkedAtStep > step) return false;
        switch (task.wait) {
            case WaitKind::Time: return now >= task.wakeTime;
            case WaitKind::NextFrame: return true;
            case WaitKind::Until: {
                try {
                    return task.condition && task.condition();
                } catch (const std::exception& e) {
                    Log::Error("A routine's wait condition threw: {}", e.what());
                    task.finished = true;
                    return false;
                }
            }
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](Task& task) { return task.wait == WaitKind::EndOfFrame; });
}

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    if (auto* s = s_running) s->Park(h, RoutineScheduler::WaitKind::Time, seconds, nullptr);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    if (auto* s = s_running) s->Park(h, RoutineScheduler::WaitKind::NextFrame, 0, nullptr);
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    if (auto* s = s_running) s->Park(h, RoutineScheduler::WaitKind::EndOfFrame, 0, nullptr);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    if (auto* s = s_running) s->Park(h, RoutineScheduler::WaitKind::Until, 0, condition);
}

}  // namespace eng
