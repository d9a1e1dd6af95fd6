/*
 * Forwards each request to the tween manager, which is looked up through Subsystems at the moment
 * of the call and never kept here. Making a tween ends in Run, which asserts that a manager exists
 * and, where asserts are compiled out, returns an empty handle. Killing, counting and clearing do
 * nothing without a manager.
 */
#include "engine/tween/tweens.h"

#include "engine/core/subsystems.h"
#include "engine/tween/tween_manager.h"

#include <cassert>
#include <utility>

namespace eng {

Tween Tweens::Run(std::unique_ptr<TweenDriver> driver, const Object* target, float duration) {
    TweenManager* manager = Subsystems::Find<TweenManager>();
    assert(manager && "tweens need a running eng::Runtime");
    if (!manager) return Tween{};
    return Tween(manager->Add(std::move(driver), target, duration));
}

// The getter returns the captured `from`, so this takes the same path through To as a property
// tween: 2 to 5 starts at 2, whatever the target holds.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue, const Object* target) {
    return To<float>(
        target, [from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::Punch(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 amount, float duration, int vibrato, float elasticity) {
    return Run(
        std::make_unique<PunchDriver>(std::move(getter), std::move(setter), PunchSettings{amount, vibrato, elasticity}),
        target, duration);
}

void Tweens::KillByTarget(const Object* target, bool complete) {
    if (TweenManager* manager = Subsystems::Find<TweenManager>()) manager->KillByTarget(target, complete);
}

int Tweens::Count() {
    const TweenManager* manager = Subsystems::Find<TweenManager>();
    return manager ? manager->Count() : 0;
}

void Tweens::Clear() {
    if (TweenManager* manager = Subsystems::Find<TweenManager>()) manager->Clear();
}

}  // namespace eng
