#pragma once
// eng::CanvasGroup: settings for a whole UI subtree at once. Its alpha multiplies the alpha of every graphic
// below it (groups multiply down the tree); with interactable off, no control below it takes input; with
// blocksRaycasts off, its graphics let the pointer through to whatever lies behind. A group with
// ignoreParentGroups stops the groups above it from counting.
#include "engine/scene/component.h"

namespace eng {

class CanvasGroup : public Component {
public:
    // 0..1, default 1.
    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { m_ignoreParentGroups = ignore; }

    // What the groups on `object` and above it (up to one that ignores its parents) add up to. Only enabled
    // groups count; the object's activity does not matter.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject& object);

private:
    friend void RegisterUIComponents();

    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace eng
