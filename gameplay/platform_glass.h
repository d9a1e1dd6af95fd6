#pragma once
// PlatformGlass: a glass course platform that breaks 0.3 s after a runner's contact, for good: its child 0 (the
// pane runners stand on) is hidden, its child "Vfx_Glass" (the breaking effect, hidden until then) shown, and
// one of the sounds 113 to 116 plays as an effect (silent with effects off). Nothing mends it until the level is
// loaded again. A scene whose glass has no direct child "Vfx_Glass" is refused at load.
//
// The breaking routine runs on the platform itself, so it ends with the platform's object.
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <string>

class PlatformGlass : public eng::Component {
public:
    static constexpr const char* kEffectName = "Vfx_Glass";
    static constexpr int kFirstSound = 113;
    static constexpr int kSoundCount = 4;
    static constexpr float kBreakDelay = 0.3f;

    // Set off by a runner's contact; only the first contact counts.
    void Glass();
    // The breaking routine: after `time` seconds, the pane goes and the effect shows.
    eng::Routine DelayCallback(float time);

    // The load check: a direct child "Vfx_Glass".
    static bool CheckLoad(const PlatformGlass& glass, std::string& error);

    bool _isTrigger = false;  // the glass has been set off
};
