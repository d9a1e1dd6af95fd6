/*
 * Sets a UI group's sorting order from its depth, on a canvas cached in Awake. SetDepth also
 * stores the depth, so a call made before the canvas is cached still takes effect when Start
 * applies the stored value.
 */
#include "shell/ui_group_helper.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"

namespace Vostrel {

void UIGroupHelper::Awake() {
    eng::Canvas* canvas = GetComponent<eng::Canvas>();
    if (!canvas) canvas = GetSceneObject()->AddComponent<eng::Canvas>();
    m_CachedCanvas = canvas;
    if (!GetComponent<eng::GraphicRaycaster>()) GetSceneObject()->AddComponent<eng::GraphicRaycaster>();
}

void UIGroupHelper::Start() {
    if (eng::Canvas* canvas = m_CachedCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        // Depth 3 gives an order of 30000; the initial depth 0 gives 0.
        canvas->SetSortingOrder(m_Depth * DepthFactor);
    }
    GetSceneObject()->UseTransform<eng::RectTransform>()->StretchOverParent();
}

void UIGroupHelper::SetDepth(int depth) {
    fw::UIGroupHelperBase::SetDepth(depth);
    m_Depth = depth;
    if (eng::Canvas* canvas = m_CachedCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(m_Depth * DepthFactor);
    }
}

}  // namespace Vostrel
