#pragma once
// eng::Slider: a value between a minimum and a maximum, shown by a fill rectangle that grows from one end and a
// handle that sits at the value; pressing or dragging on the slider while interactable sets the value under the
// pointer. The slider lays the two out through their anchors along its direction (the other axis keeps the
// anchors it was given), so both should be children of areas that span the slider's track.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
public:
    float MinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    // Values are rounded to whole numbers (default off).
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return m_value; }
    // Clamps (and rounds) the value; when it changed, updates the layout and runs the value-changed event.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 between the minimum and the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection direction);
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    UIEvent<float>& ValueChangedEvent() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    friend void RegisterUIComponents();

    void Set(float value, bool notify);
    float Fit(float value) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screenPoint);

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    UIEvent<float> m_onValueChanged;
};

}  // namespace eng
