#pragma once
// HintHand<Self>: the animated hint hands on the HUD that show a touch user where to drag. The two hands are
// twins that differ only in their own static `instance` and in which touch restarts them, so both derive from
// this one template. Only what the touch input calls is here so far; the hands' showing and hiding arrive with
// the HUD.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

template <class Self>
class HintHand : public eng::Component {
public:
    // The hand, set when the engine starts it.
    static inline eng::Ref<Self> instance;

    // Called when the matching touch begins or moves: hides the hand until 5 s after the last use. The hand has
    // no animation to hide yet.
    void Restart() {}

protected:
    void Start() override { instance = static_cast<Self*>(this); }
    void OnDestroy() override {
        if (instance == static_cast<Self*>(this)) instance.Reset();
    }
};
