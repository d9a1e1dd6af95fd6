#pragma once
// eng::Toggle: an on/off control that flips when clicked while interactable. Its `graphic` (a check mark) is
// drawn only while it is on. In a ToggleGroup, turning it on turns the group's other toggles off.
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return m_isOn; }
    // Changes the value and, when it changed, runs the value-changed event with the new value.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);

    // Runtime state, like a button's click event.
    UIEvent<bool>& ValueChangedEvent() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    friend void RegisterUIComponents();

    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    UIEvent<bool> m_onValueChanged;
};

}  // namespace eng
