#pragma once
// PlatformFade: a course platform that a runner's contact sets fading: half transparent over 0.5 s, gone 1 s
// later, back 1 s after that (2.5 s from the contact). The player's contact also plays one of the sounds 105
// to 112, chosen by the platform's place among its siblings so neighbouring platforms play them in turn.
//
// The component sits on the platform's root (whose name holds "Platform_Fade"); its child 0 carries the
// renderer it fades, which gets a material copy of its own at start so each platform fades alone. A scene is
// refused at load when child 0 is missing or has no renderer with a material.
//
// The restore routine runs on the framework's base component, which outlives the level, so that disabling the
// platform's component cannot cut a cycle short. It holds the platform only through Refs: once the level is
// unloaded it stops without touching anything. The fade tween is bound to the renderer and dies with it; it
// reaches the platform through a Ref too, since the component may be destroyed before its renderer.
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

class PlatformFade : public eng::Component {
public:
    static constexpr int kFirstSound = 105;
    static constexpr int kSoundCount = 8;

    // Set off by a runner's contact; the player passes true (with sound), robots false. Nothing while a cycle
    // runs.
    void FadeStart(bool isPlayer);
    // The restore routine: 1 s half transparent, then the children hidden for 1 s, then all back.
    eng::Routine ObjState();
    // Shows or hides every direct child.
    void SetChildState(bool state);

    // The load check: child 0 with a renderer holding a material.
    static bool CheckLoad(const PlatformFade& fade, std::string& error);

    eng::Ref<eng::MeshRenderer> _renderer;
    std::shared_ptr<eng::Material> _material;
    bool _trigger = false;  // a cycle is running

protected:
    void Start() override;

private:
    // "_Alpha" when the material has it, otherwise the alpha of a white "_Color".
    void SetAlpha(float alpha);
};
