#pragma once
// eng::Selectable: the base of the UI's controls. It is interactable or not (a canvas group above can also
// turn interaction off), becomes the selected element when pressed, and shows its state by tinting its target
// graphic: normal, highlighted (pointer over it), pressed (held down on it) or disabled.
//
// Subclasses add what a press means (Button, Toggle, Slider); they may override the pointer handlers, calling
// these ones when they want the state tracking too.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace eng {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint };

// The tints of the states; each multiplies the target graphic's colour (times colorMultiplier).
struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;  // 1..5
    float fadeDuration = 0.1f;     // seconds of game time for a change of state; 0 = at once
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // Interactable, and every canvas group above lets it interact.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition transition) { m_transition = transition; }
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);

    SelectionState CurrentState() const { return m_state; }
    bool IsPointerInside() const { return m_pointerInside; }
    bool IsPointerDown() const { return m_pointerDown; }

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    // Becomes the selected element when interactable.
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override {}
    void OnDeselect() override {}

protected:
    // Without a target graphic, takes the graphic on its own object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of interactability (its own or a canvas group's).
    void Update() override;

    // Re-evaluates the state and tints the target; `instant` skips the fade.
    void RefreshState(bool instant = false);

private:
    friend void RegisterUIComponents();

    SelectionState EvaluateState() const;

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    SelectionState m_state = SelectionState::Normal;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_stateShown = false;
};

}  // namespace eng
