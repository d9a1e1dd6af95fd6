#pragma once
// eng::Button: a control that runs its click event when it is clicked (pressed and released over it) while
// interactable. The click event is runtime state: listeners are added in code and are not part of copies.
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Add to it, clear it or assign a new UIEvent<> to replace it wholesale.
    UIEvent<>& ClickEvent() { return m_onClick; }
    const UIEvent<>& ClickEvent() const { return m_onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> m_onClick;
};

}  // namespace eng
