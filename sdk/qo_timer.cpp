#include "sdk/qo_timer.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cstddef>

std::vector<QoTimer::TimerComponent> QoTimer::_components;
int QoTimer::_tagCount = 1000;
std::set<std::string> QoTimer::lateChannel;
bool QoTimer::_inited = false;
eng::Ref<QoTimer> QoTimer::instance;

namespace {

// The index the running tick is at, or -1 outside a tick. Removing a record at or before it steps it back, so a
// timer cleared by an action never makes the record after it miss its tick.
std::ptrdiff_t s_cursor = -1;

}  // namespace

int QoTimer::SetInterval(float interval, Action func, int times) {
    TimerComponent record;
    record.tag = ++_tagCount;
    record.life = interval;
    record.count = times;
    record.func = std::move(func);
    _components.push_back(std::move(record));
    if (!_inited) Init();
    return _tagCount;
}

int QoTimer::SetTimeout(float delay, Action func) {
    return SetInterval(delay, std::move(func), 1);
}

void QoTimer::ClearTimer(int tag) {
    const auto it = std::find_if(_components.begin(), _components.end(),
                                 [tag](const TimerComponent& record) { return record.tag == tag; });
    // Callers keep the ids of one-shots that have fired; clearing such an id is harmless.
    if (it != _components.end()) RemoveAt(static_cast<std::size_t>(it - _components.begin()));
}

void QoTimer::ClearTimers() {
    _components.clear();
    // A cleared action never fires, so its key is free again.
    lateChannel.clear();
    if (s_cursor >= 0) s_cursor = -1;
}

std::optional<QoTimer::TimerComponent> QoTimer::GetTimer(int tag) {
    for (const TimerComponent& record : _components) {
        if (record.tag == tag) return record;
    }
    return std::nullopt;
}

void QoTimer::CallerLate(float delay, const std::string& key, Action func) {
    if (lateChannel.contains(key)) return;
    lateChannel.insert(key);
    const int tag = SetTimeout(delay, std::move(func));
    for (TimerComponent& record : _components) {
        if (record.tag == tag) record.lateKey = key;
    }
}

void QoTimer::Reset() {
    _components.clear();
    _tagCount = 1000;
    lateChannel.clear();
    _inited = false;
    instance = nullptr;
    s_cursor = -1;
}

void QoTimer::Init() {
    auto* scenes = eng::Subsystems::Find<eng::SceneManager>();
    if (!scenes) {
        // Left uninitialised, so the next timer made while a runtime runs makes the node.
        eng::Log::Error("QoTimer: no runtime is running, so the \"TimerNode\" is not made and timers do not tick yet");
        return;
    }
    eng::SceneObject* node = eng::SceneObject::Create("TimerNode");
    node->SetDontSave(true);
    // At once rather than when the node starts: a scene load in this frame must not take the node with it.
    scenes->DontDestroyOnLoad(node);
    node->AddComponent<QoTimer>();
    _inited = true;
}

void QoTimer::Start() {
    if (instance) return;
    instance = this;
    eng::Subsystems::Get<eng::SceneManager>().DontDestroyOnLoad(GetSceneObject());
    StartTick(false);
}

void QoTimer::OnApplicationPause(bool paused) {
    if (isBackground) return;
    if (paused) {
        StopRoutine(m_tick);
        m_tick = {};
    } else if (!m_tick && HasStarted() && instance.Get() == this) {
        // From the next frame: this frame's routine step may have ticked already.
        StartTick(true);
    }
}

void QoTimer::StartTick(bool fromNextFrame) {
    m_tick = StartRoutine(UpdateFrame(fromNextFrame));
}

eng::Routine QoTimer::UpdateFrame(bool fromNextFrame) {
    if (fromNextFrame) co_await eng::NextFrame{};
    while (true) {
        if (!_components.empty()) Tick(eng::Time::DeltaTime());
        co_await eng::NextFrame{};
    }
}

void QoTimer::Tick(float deltaSeconds) {
    // The length is read at every index: a timer made by an action is appended and ticked in this same pass.
    for (s_cursor = 0; s_cursor < static_cast<std::ptrdiff_t>(_components.size()); ++s_cursor) {
        TimerComponent& record = _components[static_cast<std::size_t>(s_cursor)];
        record.tm += deltaSeconds;
        if (record.tm < record.life) continue;
        // Once per frame at most: a surplus carries over to the next frame.
        record.tm -= record.life;
        const int tag = record.tag;
        // A copy: the action may clear its own record, which must not destroy the function while it runs.
        Action func = record.func;
        if (record.count == 1) {
            RemoveAt(static_cast<std::size_t>(s_cursor));
        } else if (record.count > 1) {
            --record.count;
        }
        if (func) eng::GuardedCall([tag] { return fmt::format("The action of timer {}", tag); }, func);
    }
    s_cursor = -1;
}

void QoTimer::RemoveAt(std::size_t index) {
    if (!_components[index].lateKey.empty()) lateChannel.erase(_components[index].lateKey);
    _components.erase(_components.begin() + static_cast<std::ptrdiff_t>(index));
    if (s_cursor >= 0 && static_cast<std::ptrdiff_t>(index) <= s_cursor) --s_cursor;
}
