#pragma once
// eng::Tweens: makes tweens and manages them as a whole. A tween changes a value from where it is when the tween
// starts to an end value over a duration; the handle it returns (eng::Tween) sets its delay, ease, loops and
// callbacks. The runtime owns the tween manager and steps all tweens once per frame, after the routines.
//
// Targets: a tween may name a target object (a component, usually the one whose value it changes). The target
// bounds its life: once the target is destroyed the tween dies at its next step without writing or calling
// anything. The getter and the setter of a targeted tween run only while the target lives, so they may capture
// raw pointers to it. A tween without a target lives until it ends, is killed, or the runtime goes.
//
// Typed helpers are thin wrappers over To and Punch that name the target and its getter and setter; see
// engine/tween/transform_tweens.h. UI helpers (anchored position and size of a RectTransform, a CanvasGroup's
// alpha, a Graphic's colour, an Image's fill amount, the punch of a RectTransform's scale) follow the same
// pattern in their own file pair, engine/tween/ui_tweens.h, which includes the UI headers (the UI toolkit does
// not include tween headers), for example (with the UI toolkit's own accessor names):
//
//     Tween UiTweens::Fade(CanvasGroup& group, float alpha, float duration) {
//         return Tweens::To<float>(&group, [&group] { return group.Alpha(); },
//                                  [&group](float a) { group.SetAlpha(a); }, alpha, duration);
//     }
//
// Callbacks (getters, setters, OnUpdate, OnComplete) may make, kill and clear tweens, their own included. An
// exception from one is logged with the tween and its target, and the tween and all others go on.
//
// Main thread only. Making a tween needs a runtime; no call here runs a callback inside the making call.
#include "engine/core/object.h"
#include "engine/tween/punch_driver.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_driver.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace eng {

class Tweens {
public:
    // Tweens the value behind `getter` and `setter` to `endValue` over `duration` seconds (>= 0; 0 ends at the
    // first step). T is float, Vector2, Vector3, Color or Quaternion (by spherical interpolation); it comes from
    // `endValue`. The start value is read when the tween starts, after its delay. `target` may be null.
    template <Tweenable T>
    static Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        return Run(std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), endValue), target, duration);
    }

    // A plain value from `from` to `to`, handed to `onValue` at every step (the last one gets `to` exactly).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue,
                       const Object* target = nullptr);

    // Punches the Vector3 behind `getter` and `setter` (see engine/tween/punch_driver.h): it swings around its
    // value at the start and ends exactly there.
    static Tween Punch(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 amount, float duration, int vibrato = 10, float elasticity = 1.0f);

    // A tween with a driver of its own, for values that plain interpolation does not suit (Euler angles that
    // take the shorter turn, for one). The driver is called only while `target` (if any) lives.
    static Tween Run(std::unique_ptr<TweenDriver> driver, const Object* target, float duration);

    // Kills every active tween whose target is `target` (see Tween::Kill); a null target kills nothing.
    static void KillByTarget(const Object* target, bool complete = false);
    // Active tweens (paused ones included).
    static int Count();
    // Kills every tween, calling nothing.
    static void Clear();
};

}  // namespace eng
