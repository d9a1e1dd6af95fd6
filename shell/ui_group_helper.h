#pragma once
// Vostrel::UIGroupHelper: the game's helper of one UI group. It gives the group object a canvas of its own that
// sorts at depth x DepthFactor, so every form of a deeper group draws above every form of a shallower one (the
// forms sort at most a few hundred above their group, see UIFormBase).
#include "engine/core/ref.h"
#include "framework/ui_group.h"

namespace eng {
class Canvas;
}

namespace Vostrel {

class UIGroupHelper : public fw::UIGroupHelperBase {
public:
    static constexpr int DepthFactor = 10000;

    // The group's sorting order becomes depth x DepthFactor at once.
    void SetDepth(int depth) override;

protected:
    // Fetches or adds the group object's canvas and adds a UI ray-caster when there is none.
    void Awake() override;
    // Override sorting on, the sorting order from the depth, and the group stretched over its parent.
    void Start() override;

private:
    int m_Depth = 0;
    eng::Ref<eng::Canvas> m_CachedCanvas;
};

}  // namespace Vostrel
