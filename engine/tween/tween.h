#pragma once
// eng::Tween: a handle to one tween, the change of a value from where it is to an end value over a duration, one
// step per frame. Tweens are made by eng::Tweens (engine/tween/tweens.h) or the typed helpers such as
// eng::TransformTweens; the handle then sets them up in a chain:
//
//     Tweens::Value(1.0f, 0.5f, 0.5f, [](float v) { ... }).SetEase(Ease::OutQuad).OnComplete([] { ... });
//
// The handle is cheap to copy and stays safe to use after its tween has ended (or after the runtime is gone):
// every call then does nothing and the queries report how it ended. A default-made handle refers to no tween.
//
// Timing: tweens advance at the frame's tween step, after the routines; each step adds the frame's time (scaled
// or unscaled) to the tween's clock. A tween made before that step in a frame (in an Update, say) takes that
// frame's step; one made after it, or inside a tween callback, first steps in the next frame, so a tween started
// from another's OnComplete follows it without overlap and chained times add up exactly. While the clock is
// within the delay nothing is read or written. The step in which the delay runs out reads the start value and
// writes the value for the time past the delay (the start value itself when the delay ends on a frame boundary).
// The step that reaches the end writes the end value exactly, runs OnUpdate, then OnComplete, once.
#include "engine/tween/ease.h"

#include <functional>
#include <memory>

namespace eng {

struct TweenState;

enum class LoopType {
    Restart,  // each play starts again from the start value
    Yoyo,     // every second play runs backwards, from the end value to the start value
};

class Tween {
public:
    Tween() = default;

    // Seconds before the tween starts, >= 0 (default 0). No effect once the tween has started.
    Tween& SetDelay(float seconds);
    // Default Ease::Linear.
    Tween& SetEase(Ease ease);
    // Number of plays, >= 1 (default 1), or -1 to play until killed; other values count as 1. With an even
    // count of Yoyo plays the tween ends at its start value.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // True: the tween runs on unscaled time, so Time's time scale (a paused game) does not slow it. Default false.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Runs after every step that wrote a value, the last one included. Replaces the previous callback; ignored
    // once the tween has ended.
    Tween& OnUpdate(std::function<void()> callback);
    // Runs once, right after the end value has been written. Ignored once the tween has ended.
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween. With `complete` it first jumps to where it would have finished (starting it if its delay
    // is still running), runs OnUpdate and OnComplete, all inside this call; an endless tween jumps to its end
    // value. Without, it stops where it is and calls nothing. Does nothing to a tween that has ended.
    void Kill(bool complete = false);
    // A paused tween keeps its value and its clock until Play.
    void Pause();
    void Play();

    // Not yet ended: not complete, not killed, and its target (if any) alive. A paused tween is active.
    bool IsActive() const;
    // Ended by reaching its end (or by Kill(true)). Already true while the last OnUpdate and OnComplete run.
    bool IsComplete() const;

private:
    friend class Tweens;
    explicit Tween(std::shared_ptr<TweenState> state) : m_state(std::move(state)) {}

    std::shared_ptr<TweenState> m_state;
};

}  // namespace eng
