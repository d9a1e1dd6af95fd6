#include "engine/ui/slider.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

int Axis(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SliderDirection direction) {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

RectTransform* ParentRect(RectTransform* rect) {
    SceneObject* object = rect ? rect->GetSceneObject() : nullptr;
    SceneObject* parent = object ? object->Parent() : nullptr;
    return parent ? dynamic_cast<RectTransform*>(parent->GetTransform()) : nullptr;
}

}  // namespace

void Slider::SetMinValue(float value) {
    m_minValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_maxValue = value;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    if (m_maxValue == m_minValue) return 0.0f;
    return InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(m_minValue + (m_maxValue - m_minValue) * Clamp01(normalized));
}

void Slider::SetDirection(SliderDirection direction) {
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    m_fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::Awake() {
    Selectable::Awake();
    // Templates may list the value before its bounds; it is fitted once all fields are in.
    m_value = Fit(m_value);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::Fit(float value) const {
    float fitted = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    if (m_wholeNumbers) fitted = std::round(fitted);
    return fitted;
}

void Slider::Set(float value, bool notify) {
    const float fitted = Fit(value);
    if (fitted == m_value) return;
    m_value = fitted;
    UpdateVisuals();
    if (notify) {
        m_onValueChanged.InvokeFrom(
            "the value of '" + (GetSceneObject() ? GetSceneObject()->Path() : std::string("?")) + "'", fitted);
    }
}

void Slider::UpdateVisuals() {
    const int axis = Axis(m_direction);
    const bool reversed = Reversed(m_direction);
    const float n = NormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 anchorMin = fill->AnchorMin();
        Vector2 anchorMax = fill->AnchorMax();
        anchorMin[axis] = reversed ? 1.0f - n : 0.0f;
        anchorMax[axis] = reversed ? 1.0f : n;
        RectLayout layout = fill->Layout();
        layout.anchorMin = anchorMin;
        layout.anchorMax = anchorMax;
        fill->SetLayout(layout);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        RectLayout layout = handle->Layout();
        const float at = reversed ? 1.0f - n : n;
        layout.anchorMin[axis] = at;
        layout.anchorMax[axis] = at;
        handle->SetLayout(layout);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    RectTransform* area = ParentRect(m_handleRect.Get());
    if (!area) area = ParentRect(m_fillRect.Get());
    if (!area) area = dynamic_cast<RectTransform*>(GetTransform());
    if (!area) return;
    const std::optional<Vector2> local = area->ScreenPointToLocalPoint(screenPoint);
    const Rect r = area->Rect();
    const int axis = Axis(m_direction);
    const float start = axis == 0 ? r.x : r.y;
    const float length = axis == 0 ? r.width : r.height;
    if (!local || length <= 0.0f) return;
    float n = Clamp01(((*local)[axis] - start) / length);
    if (Reversed(m_direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData.position);
}

}  // namespace eng
