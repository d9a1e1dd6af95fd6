/*
 * Forwards the calls on a handle to the TweenState it shares with its copies and the manager.
 * Setters write fields that the manager reads as it steps or finishes the tween, while Kill goes
 * through the manager, which runs the callbacks and releases the driver. A null m_state turns the
 * calls into no-ops.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {
namespace {

// Shared, so a running callback survives being replaced from inside itself. An empty function
// becomes null, which clears the slot.
std::shared_ptr<const std::function<void()>> Hold(std::function<void()> callback) {
    if (!callback) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(callback));
}

}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (m_state && m_state->IsRunning() && !m_state->started) {
        // Negative, infinite and NaN seconds all give 0.
        m_state->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Read at every step, so a change mid-run shows at the next one.
    if (m_state) m_state->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (m_state) {
        m_state->loops = count == -1 ? -1 : std::max(count, 1);
        m_state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (m_state) m_state->unscaledTime = unscaled;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_state && m_state->IsRunning()) m_state->onUpdate = Hold(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_state && m_state->IsRunning()) m_state->onComplete = Hold(std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    // The manager's destructor sets this pointer to null, so a handle may outlive it.
    if (m_state && m_state->manager) m_state->manager->Kill(*m_state, complete);
}

void Tween::Pause() {
    if (m_state) m_state->paused = true;
}

void Tween::Play() {
    if (m_state) m_state->paused = false;
}

bool Tween::IsActive() const {
    return m_state && m_state->IsRunning() && m_state->TargetAlive();
}

bool Tween::IsComplete() const {
    return m_state && m_state->phase == TweenState::Phase::Completed;
}

}  // namespace eng
