#pragma once
// eng::ScrollRect: a view that scrolls its content by dragging. The content (a child of the viewport, usually
// taller or wider than it) follows the pointer along the enabled axes; with Clamped movement it never leaves a
// gap inside the viewport (content smaller than the viewport stays put at its pivot's side). The normalized
// position says where the view is: x 0 left .. 1 right, y 0 bottom .. 1 top.
//
// Without a viewport the scroll view's own rectangle is the viewport. Buttons inside the content still click;
// once the pointer has moved past the event system's drag threshold the press turns into a scroll instead.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace eng {

class RectTransform;

enum class MovementType { Unrestricted, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = Ref<RectTransform>(content); }
    RectTransform* Viewport() const { return m_viewport.Get(); }
    void SetViewport(RectTransform* viewport) { m_viewport = Ref<RectTransform>(viewport); }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    MovementType Movement() const { return m_movementType; }
    void SetMovement(MovementType movement) { m_movementType = movement; }

    Vector2 NormalizedPosition() const;
    // Moves the content so the view shows that position (per axis, only where the content is larger).
    void SetNormalizedPosition(Vector2 position);
    bool IsDragging() const { return m_dragging; }

    // Runs with the normalized position whenever a drag or SetNormalizedPosition moved the content.
    UIEvent<Vector2>& ValueChangedEvent() { return m_onValueChanged; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnDisable() override { m_dragging = false; }

private:
    friend void RegisterUIComponents();

    struct Bounds {
        Vector2 min{};
        Vector2 max{};
        Vector2 Size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    // The viewport's rectangle and the content's bounds in the viewport's local units; the content's bounds grow
    // to the viewport's size (around the content's pivot) where the content is smaller.
    bool Measure(Bounds& view, Bounds& content) const;
    // How far the content must move so that, moved by `delta` first, it leaves no gap (Clamped).
    Vector2 ClampOffset(Vector2 delta) const;
    void MoveContentTo(Vector2 anchoredPosition);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Clamped;
    bool m_dragging = false;
    Vector2 m_pointerStart{};
    Vector2 m_contentStart{};
    UIEvent<Vector2> m_onValueChanged;
};

}  // namespace eng
