/*
 * Holds an on/off value and keeps its check graphic and its group in step with it. Clicks and both
 * setters go through Set, which may refuse a change, stores the value, updates the graphic, turns
 * off the rest of the group and then notifies. Enabling joins the group and disabling leaves it,
 * so a disabled toggle does not count as one that is on.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace eng {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Leave(*this);
    m_group = Ref<ToggleGroup>(group);
    if (group && IsActiveAndEnabled()) {
        // Join comes before TurnOthersOff: a member being turned off looks through the group for
        // another toggle that is on, and must find this one or it refuses.
        group->Join(*this);
        if (m_isOn) group->TurnOthersOff(*this, true);
    }
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* group = m_group.Get()) {
        group->Join(*this);
        // Passes false, so toggles that give way because this one was enabled run no value-changed
        // event.
        if (m_isOn) group->TurnOthersOff(*this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = m_group.Get()) group->Leave(*this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Set(!m_isOn, true);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = m_group.Get();
    const bool grouped = group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    // The last toggle on in a group that may not be empty stays on.
    if (grouped && !on && m_isOn && !group->AllowSwitchOff()) {
        bool othersOn = false;
        for (Toggle* other : group->Toggles()) othersOn = othersOn || (other != this && other->IsOn());
        if (!othersOn) return;
    }
    if (m_isOn == on) return;
    // Stored before the others are told: each runs Set(false) itself and, where the group may not
    // be empty, agrees because it already sees this toggle on. A listener that reads IsOn also
    // gets the new value.
    m_isOn = on;
    ShowGraphic();
    if (grouped && on) group->TurnOthersOff(*this, notify);
    if (notify)
        m_onValueChanged.InvokeFrom(
            "the value of '" + (GetSceneObject() ? GetSceneObject()->Path() : std::string("?")) + "'", on);
}

void Toggle::ShowGraphic() {
    if (Graphic* graphic = m_graphic.Get()) graphic->SetEnabled(m_isOn);
}

}  // namespace eng
