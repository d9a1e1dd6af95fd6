#pragma once
// eng::ToggleGroup: keeps at most one of its toggles on. Toggles join by naming the group; turning one on turns
// the others off. Without allowSwitchOff the last toggle on cannot be turned off by a click.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <vector>

namespace eng {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    // The toggles that joined, alive ones only.
    std::vector<Toggle*> Toggles() const;

private:
    friend class Toggle;
    friend void RegisterUIComponents();

    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    // `toggle` went on: the others go off (with their events when `notify`).
    void TurnOthersOff(const Toggle& toggle, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace eng
