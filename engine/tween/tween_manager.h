#pragma once
// Internals of the tween system, for engine/tween and the runtime that owns the manager: the state a Tween handle
// points at, and the manager that steps every tween once per frame. Game code uses eng::Tweens and eng::Tween
// instead. The running runtime's manager is Subsystems::Find<TweenManager>().
//
// Re-entrancy: callbacks run in the middle of a step and may make, kill or clear tweens, their own included.
// So the manager never erases a tween while any of its calls is under way (it marks it ended and sweeps it out
// when the outermost call returns), and every call into a driver or a callback holds its own reference to it,
// so releasing an ended tween's callbacks never destroys one that is running.
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class TweenManager;

struct TweenState {
    enum class Phase { Running, Completed, Killed };

    // True when the tween has no target or its target lives.
    bool TargetAlive() const { return !targetToken || targetToken->alive; }
    bool IsRunning() const { return phase == Phase::Running; }

    std::uint64_t id = 0;
    TweenManager* manager = nullptr;  // null once the manager is gone
    const Object* target = nullptr;   // compared only while targetToken reads alive
    std::uint64_t targetId = 0;       // the target's instance id, for messages
    std::shared_ptr<LifeToken> targetToken;

    std::shared_ptr<TweenDriver> driver;
    std::shared_ptr<const std::function<void()>> onUpdate;
    std::shared_ptr<const std::function<void()>> onComplete;

    float duration = 0.0f;  // seconds of one play
    float delay = 0.0f;     // seconds
    Ease ease = Ease::Linear;
    int loops = 1;  // plays, or -1 for endless
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    bool paused = false;

    double elapsed = 0.0;  // seconds on the tween's clock, the delay included
    bool started = false;  // the start value has been read
    Phase phase = Phase::Running;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    std::shared_ptr<TweenState> Add(std::unique_ptr<TweenDriver> driver, const Object* target, float duration);
    // The frame's tween step.
    void Advance();
    void Kill(TweenState& tween, bool complete);
    void KillByTarget(const Object* target, bool complete);
    void Clear();
    int Count() const;

private:
    class Busy;

    void Step(TweenState& tween);
    void Finish(TweenState& tween);
    void End(TweenState& tween, TweenState::Phase phase);
    // Reads the start value; false when the tween ended meanwhile.
    bool Begin(TweenState& tween);
    // Runs `call` on the tween's driver unless the tween has ended; an exception is logged. False when the
    // tween has ended (before or during the call).
    bool Drive(TweenState& tween, const char* what, const std::function<void(TweenDriver&)>& call);
    void Call(TweenState& tween, const std::shared_ptr<const std::function<void()>>& callback, const char* what);
    void SweepIfIdle();

    std::vector<std::shared_ptr<TweenState>> m_tweens;
    std::uint64_t m_nextId = 1;
    int m_busy = 0;  // depth of manager calls under way; tweens are erased only at 0
};

}  // namespace eng
