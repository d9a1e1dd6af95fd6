#include "engine/ui/button.h"

#include "engine/scene/scene_object.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // A listener may replace the click event or destroy the button; the event copies its listeners first.
    const std::string source = "the click of '" + GetSceneObject()->Path() + "'";
    m_onClick.InvokeFrom(source);
}

}  // namespace eng
