/*
 * Keeps the visible and available flags in step with the object's active state: OnShow sets
 * available before showing, OnHide clears it after hiding.
 */
#include "framework/entity_logic.h"

#include "engine/scene/scene_object.h"

namespace fw {

void EntityLogic::OnShow(const UserData& userData) {
    m_available = true;
    InternalSetVisible(true);
}

void EntityLogic::OnHide(bool isShutdown, const UserData& userData) {
    InternalSetVisible(false);
    m_available = false;
}

void EntityLogic::InternalSetVisible(bool visible) {
    m_visible = visible;
    if (GetSceneObject()) GetSceneObject()->SetActive(visible);
}

}  // namespace fw
