#pragma once
// PlatformFadeKill: a timed course hazard that shows and hides itself on a fixed cycle chosen by `type`:
// - 0, fading (7 s): opaque and solid for 3 s, fading out over 0.5 s (still solid), invisible and passable for
//   3 s, fading back in over 0.5 s (solid again);
// - 1, blinking (6 s): visible and solid for 3 s, then gone for 3 s;
// - any other value: no cycle, the object keeps its look and its collider.
// What touching it does is the runners' business (by the object's name); this only switches the renderer, its
// colour and the collider of its own object. The renderer gets a material copy of its own at start, so a
// shared material never fades. A scene whose hazard lacks its renderer (with a material) or its collider is
// refused at load.
//
// The cycles are routines on the component itself, each starting the next when it ends; they stop with the
// object. The fade tweens are bound to the renderer and reach the component through a Ref, so a component
// destroyed before its renderer is left alone.
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace eng {
class Collider;
class Material;
class MeshRenderer;
}  // namespace eng

class PlatformFadeKill : public eng::Component {
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.5f;

    // Type 0: wait, then fade out; then Type1Stop.
    eng::Routine Type1Start();
    // Type 0: passable and invisible for a while, then solid and fading in; then Type1Start.
    eng::Routine Type1Stop();
    // Type 1: on for a while; then Type2Stop.
    eng::Routine Type2Start();
    // Type 1: off for a while; then Type2Start.
    eng::Routine Type2Stop();

    // The load check: a renderer with a material and a collider on the same object.
    static bool CheckLoad(const PlatformFadeKill& hazard, std::string& error);

    int type = 0;
    eng::Ref<eng::MeshRenderer> _renderer;
    eng::Ref<eng::Collider> _collider;
    std::shared_ptr<eng::Material> _material;
    float _alpha = 1.0f;

protected:
    void Start() override;

private:
    // Tweens `_alpha` to `to`, writing the colour at every step; `then` runs on the component when it ends.
    void FadeTo(float to, eng::Routine (PlatformFadeKill::*then)());
    void SetColliderEnabled(bool enabled);
    void SetRendererEnabled(bool enabled);
};
