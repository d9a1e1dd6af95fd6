#include "engine/tween/tween_manager.h"

#include "engine/core/guarded_call.h"
#include "engine/core/time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

namespace eng {
namespace {

// Clock readings this close to a boundary (the end of the delay, of a play, of the tween) count as on it, so a
// tween whose times are whole frames ends on the frame it should despite the rounding of summed frame times.
constexpr double kTimeTolerance = 1e-5;

std::string Describe(const TweenState& tween) {
    if (!tween.targetToken) return fmt::format("Tween {}", tween.id);
    return fmt::format("Tween {} (target object {})", tween.id, tween.targetId);
}

}  // namespace

class TweenManager::Busy {
public:
    explicit Busy(TweenManager& manager) : m_manager(manager) { ++m_manager.m_busy; }
    ~Busy() {
        --m_manager.m_busy;
        m_manager.SweepIfIdle();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TweenManager& m_manager;
};

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    for (const auto& tween : m_tweens) {
        if (tween->IsRunning()) End(*tween, TweenState::Phase::Killed);
        tween->manager = nullptr;
    }
}

std::shared_ptr<TweenState> TweenManager::Add(std::unique_ptr<TweenDriver> driver, const Object* target,
                                              float duration) {
    auto tween = std::make_shared<TweenState>();
    tween->id = m_nextId++;
    tween->manager = this;
    if (target) {
        tween->target = target;
        tween->targetId = target->InstanceId();
        tween->targetToken = target->Token();
    }
    tween->driver = std::move(driver);
    tween->duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
    m_tweens.push_back(tween);
    return tween;
}

void TweenManager::Advance() {
    assert(m_busy == 0 && "the tween step does not nest");
    Busy busy(*this);
    // Tweens made during this step wait for the next one; nothing is erased before the step ends, so the
    // indices below stay valid while callbacks add tweens.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> tween = m_tweens[i];
        if (tween->IsRunning()) Step(*tween);
    }
}

void TweenManager::Step(TweenState& tween) {
    if (!tween.TargetAlive()) {
        End(tween, TweenState::Phase::Killed);
        return;
    }
    if (tween.paused) return;
    tween.elapsed += tween.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (!tween.started) {
        if (tween.elapsed < tween.delay - kTimeTolerance) return;
        if (!Begin(tween)) return;
    }

    const double played = std::max(0.0, tween.elapsed - tween.delay);
    const double duration = tween.duration;
    if (duration <= kTimeTolerance || (tween.loops > 0 && played >= duration * tween.loops - kTimeTolerance)) {
        Finish(tween);
        return;
    }
    const double play = std::floor((played + kTimeTolerance) / duration);
    double within = played - play * duration;
    if (within < kTimeTolerance) within = 0.0;
    float progress = static_cast<float>(within / duration);
    if (tween.loopType == LoopType::Yoyo && std::fmod(play, 2.0) == 1.0) progress = 1.0f - progress;
    const float eased = EvaluateEase(tween.ease, progress);
    if (!Drive(tween, "setter", [eased](TweenDriver& driver) { driver.Apply(eased); })) return;
    Call(tween, tween.onUpdate, "OnUpdate");
}

bool TweenManager::Begin(TweenState& tween) {
    tween.started = true;
    return Drive(tween, "getter", [](TweenDriver& driver) { driver.Begin(); });
}

void TweenManager::Finish(TweenState& tween) {
    if (!tween.started && !Begin(tween)) return;
    // An even number of backward-and-forward plays comes home to the start.
    const bool atEnd = !(tween.loopType == LoopType::Yoyo && tween.loops > 0 && tween.loops % 2 == 0);
    if (!Drive(tween, "setter", [atEnd](TweenDriver& driver) { driver.ApplyEnd(atEnd); })) return;
    // Completed before the callbacks run, so that a Kill from inside them finds nothing left to do.
    tween.phase = TweenState::Phase::Completed;
    const auto onComplete = tween.onComplete;
    Call(tween, tween.onUpdate, "OnUpdate");
    Call(tween, onComplete, "OnComplete");
    End(tween, TweenState::Phase::Completed);
}

void TweenManager::End(TweenState& tween, TweenState::Phase phase) {
    tween.phase = phase;
    // Frees what the callbacks captured; a call under way holds its own reference.
    tween.driver.reset();
    tween.onUpdate.reset();
    tween.onComplete.reset();
}

bool TweenManager::Drive(TweenState& tween, const char* what, const std::function<void(TweenDriver&)>& call) {
    if (tween.IsRunning() && !tween.TargetAlive()) End(tween, TweenState::Phase::Killed);
    if (!tween.IsRunning()) return false;
    if (const std::shared_ptr<TweenDriver> driver = tween.driver) {
        GuardedCall([&] { return fmt::format("{}: its {}", Describe(tween), what); }, call, *driver);
    }
    return tween.IsRunning();
}

void TweenManager::Call(TweenState& tween, const std::shared_ptr<const std::function<void()>>& callback,
                        const char* what) {
    // A copy: the callback may replace or release the tween's own.
    const std::shared_ptr<const std::function<void()>> held = callback;
    if (!held || !*held) return;
    GuardedCall([&] { return fmt::format("{}: its {} callback", Describe(tween), what); }, *held);
}

void TweenManager::Kill(TweenState& tween, bool complete) {
    if (!tween.IsRunning()) return;
    Busy busy(*this);
    if (complete && tween.TargetAlive()) {
        Finish(tween);
    } else {
        End(tween, TweenState::Phase::Killed);
    }
}

void TweenManager::KillByTarget(const Object* target, bool complete) {
    if (!target) return;
    Busy busy(*this);
    // Collected first: completing one tween runs callbacks that may add or end others.
    std::vector<std::shared_ptr<TweenState>> matches;
    for (const auto& tween : m_tweens) {
        if (tween->IsRunning() && tween->TargetAlive() && tween->target == target) matches.push_back(tween);
    }
    for (const auto& tween : matches) Kill(*tween, complete);
}

void TweenManager::Clear() {
    Busy busy(*this);
    for (const auto& tween : m_tweens) {
        if (tween->IsRunning()) End(*tween, TweenState::Phase::Killed);
    }
}

int TweenManager::Count() const {
    return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& tween) {
        return tween->IsRunning() && tween->TargetAlive();
    }));
}

void TweenManager::SweepIfIdle() {
    if (m_busy > 0) return;
    std::erase_if(m_tweens, [this](const std::shared_ptr<TweenState>& tween) {
        if (tween->IsRunning() && !tween->TargetAlive()) End(*tween, TweenState::Phase::Killed);
        return !tween->IsRunning();
    });
}

}  // namespace eng
