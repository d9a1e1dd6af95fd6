/*
 * Turns a script's pointer, touch, click and hold steps into calls on Input. Steps arrive through
 * the handler that Attach installs, while ApplyFrame has to be called each frame to let go of a
 * button that a click or hold pressed. The two share one pending release, so at most one such
 * press is open at a time. Touches are tracked in a map from the script's ids to Input's finger
 * ids.
 */
#include "engine/input/pointer_script.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace eng {
namespace {

constexpr int kClickButton = 0;
// Game time adds up float frame steps, so a hold of exactly N frames may land a hair short of its seconds.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

PointerScriptDriver::PointerScriptDriver(std::string scriptName) : m_scriptName(std::move(scriptName)) {}

void PointerScriptDriver::SetPathResolver(PathResolver resolver) {
    m_resolver = std::move(resolver);
}

void PointerScriptDriver::Attach(InputScriptPlayer& player) {
    // The handler captures this driver's address, so the driver must stay in place and alive for
    // as long as the player may call it.
    player.SetPointerHandler([this](const InputStep& step) { ApplyStep(step); });
}

void PointerScriptDriver::ApplyFrame() {
    if (!m_release) return;
    // A click's release time is its press time, so this test alone keeps the button down: pressed
    // in frame 10, it is let go in frame 11 at the earliest.
    if (Time::FrameCount() <= m_release->pressFrame) return;
    if (Time::TimeSinceStart() + kTimeTolerance < m_release->releaseTime) return;
    m_release.reset();
    Input::SetMouseButton(kClickButton, false);
}

void PointerScriptDriver::ApplyStep(const InputStep& step) {
    switch (step.action) {
        case InputAction::MouseDown:
            ApplyMouseButton(step, true);
            break;
        case InputAction::MouseUp:
            ApplyMouseButton(step, false);
            break;
        case InputAction::MouseMove:
            // The script counts DY downward and Input counts y upward, so "mouse_move 5 10" adds 5
            // to x and takes 10 from y.
            Input::SetMousePosition(Input::MousePosition() + Vector2{step.x, -step.y});
            break;
        case InputAction::TouchDown:
        case InputAction::TouchMove:
        case InputAction::TouchUp:
            ApplyTouch(step);
            break;
        case InputAction::Click:
        case InputAction::Hold:
            PressOnElement(step);
            break;
        case InputAction::KeyDown:
        case InputAction::KeyUp:
        case InputAction::Quit:
            break;
    }
}

void PointerScriptDriver::ApplyMouseButton(const InputStep& step, bool down) {
    // An explicit step for this button takes it over; a release left pending by a click or hold
    // would otherwise lift a later press.
    if (step.button == kClickButton) m_release.reset();
    Input::SetMousePosition(ScreenFromTopLeft(step.x, step.y));
    Input::SetMouseButton(step.button, down);
}

std::optional<int> PointerScriptDriver::FingerOf(int touchId) {
    const auto it = m_fingers.find(touchId);
    if (it == m_fingers.end()) return std::nullopt;
    const Touch* touch = Input::FindTouch(it->second);
    // An ended touch may still be listed, but it can't be continued, so it counts as gone too.
    if (!touch || touch->HasEnded()) {
        // Lifted behind the script's back (an input reset): the id is free again.
        m_fingers.erase(it);
        return std::nullopt;
    }
    return it->second;
}

void PointerScriptDriver::ApplyTouch(const InputStep& step) {
    const Vector2 position = ScreenFromTopLeft(step.x, step.y);
    const std::optional<int> finger = FingerOf(step.touchId);
    if (step.action == InputAction::TouchDown) {
        // A second touch_down of a finger already down only moves it, as Input treats a repeated Began.
        const int id = finger ? *finger : Input::FreeFingerId();
        m_fingers[step.touchId] = id;
        Input::SetTouch(id, TouchPhase::Began, position);
        return;
    }
    if (!finger) {
        Log::Warn("{}:{}: {} of touch {}, which is not down; skipping the step", m_scriptName, step.line,
                  InputActionName(step.action), step.touchId);
        return;
    }
    if (step.action == InputAction::TouchMove) {
        Input::SetTouch(*finger, TouchPhase::Moved, position);
    } else {
        Input::SetTouch(*finger, TouchPhase::Ended, position);
        // Forgetting the finger lets a later touch_down with the same id start a new touch.
        m_fingers.erase(step.touchId);
    }
}

void PointerScriptDriver::PressOnElement(const InputStep& step) {
    const std::string_view action = InputActionName(step.action);
    if (!m_resolver) {
        Log::Warn("{}:{}: {} '{}': no UI is available to find the element in; skipping the step", m_scriptName,
                  step.line, action, step.path);
        return;
    }
    const std::optional<Vector2> centre = m_resolver(step.path);
    if (!centre) {
        Log::Warn("{}:{}: {} '{}': no UI element on screen at that path; skipping the step", m_scriptName, step.line,
                  action, step.path);
        return;
    }
    // A press still open is ended before the pointer moves, so its release happens at the old
    // element and the new press is a separate one.
    if (m_release) Input::SetMouseButton(kClickButton, false);
    const double now = Time::TimeSinceStart();
    // A click waits zero seconds and leaves its release to the frame test in ApplyFrame; a hold of
    // 0.5 pressed at time 2.0 is due at 2.5.
    const double seconds = step.action == InputAction::Hold ? step.seconds : 0.0;
    m_release = PendingRelease{Time::FrameCount(), now + seconds};
    Input::SetMousePosition(*centre);
    Input::SetMouseButton(kClickButton, true);
}

}  // namespace eng
