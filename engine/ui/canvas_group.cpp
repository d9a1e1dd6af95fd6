/*
 * Folds the enabled groups from an object upwards into one effect: alphas multiply, so 0.5 under
 * 0.5 gives 0.25, and one group with a flag off turns it off for the result.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/scene_object.h"

#include <algorithm>
#include <vector>

namespace eng {

void CanvasGroup::SetAlpha(float alpha) {
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject& object) {
    Effect effect;
    std::vector<CanvasGroup*> groups;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        groups.clear();
        o->GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (const CanvasGroup* group : groups) {
            if (!group->Enabled()) continue;
            effect.alpha *= group->m_alpha;
            effect.interactable = effect.interactable && group->m_interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->m_blocksRaycasts;
            stop = stop || group->m_ignoreParentGroups;
        }
        // Checked after the inner loop, so other enabled groups on the same object still count,
        // whatever their order.
        if (stop) break;
    }
    return effect;
}

}  // namespace eng
