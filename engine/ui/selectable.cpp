#include "engine/ui/selectable.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace eng {

void Selectable::SetInteractable(bool interactable) {
    if (m_interactable == interactable) return;
    m_interactable = interactable;
    if (!interactable) m_pointerDown = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return m_interactable && GetSceneObject() && CanvasGroup::EffectOn(*GetSceneObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_targetGraphic = Ref<Graphic>(graphic);
    RefreshState(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_colors = colors;
    RefreshState(true);
}

void Selectable::Awake() {
    if (!m_targetGraphic) m_targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    m_stateShown = false;
    RefreshState(true);
}

void Selectable::OnDisable() {
    m_pointerDown = false;
    m_pointerInside = false;
    if (Graphic* target = m_targetGraphic.Get(); target && m_transition == Transition::ColorTint) {
        target->SetTint(Color::kWhite);
    }
}

void Selectable::Update() {
    if (EvaluateState() != m_state) RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    EventSystem::SetSelected(GetSceneObject());
    m_pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    RefreshState();
}

SelectionState Selectable::EvaluateState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
    const SelectionState state = EvaluateState();
    if (state == m_state && m_stateShown && !instant) return;
    m_state = state;
    m_stateShown = true;
    Graphic* target = m_targetGraphic.Get();
    if (!target || m_transition != Transition::ColorTint) return;
    Color tint = m_colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            tint = m_colors.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = m_colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = m_colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = m_colors.disabledColor;
            break;
    }
    const float k = m_colors.colorMultiplier;
    tint = {tint.r * k, tint.g * k, tint.b * k, tint.a * k};
    if (!IsActiveAndEnabled() || instant) {
        target->SetTint(tint);
    } else {
        target->CrossFadeTint(tint, m_colors.fadeDuration);
    }
}

}  // namespace eng
