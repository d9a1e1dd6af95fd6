#pragma once
// eng::RectTransform: the transform of a UI element, a rectangle placed by anchors in its parent's rectangle.
//
// Layout, in the parent's local units: the anchors pick a box in the parent's rectangle (anchorMin and
// anchorMax as fractions of it, (0, 0) its lower-left corner); the element's size is the box's size plus
// sizeDelta; its pivot (fractions of its own rectangle) sits at the box's pivot point plus anchoredPosition.
// The local position of the transform is that pivot point; Rect() is the rectangle around it. An element whose
// parent has no RectTransform lays out against an empty box at the parent's origin. A root canvas's element is
// sized and placed by its Canvas instead (the screen, in canvas units).
//
// The layout is kept current: every setter here re-lays-out this element and its descendants at once, and the
// queries (Rect, corners, screen points) first bring the element's ancestors up to date, so reparenting or a
// screen size change shows up without waiting for UILayout::UpdateAll. Writes to the position through the
// Transform interface (SetLocalPosition, SetPosition, a tween of the position) are honoured: the next layout
// takes the new place as a new anchoredPosition. The z of the local position, the rotation and the scale are
// the Transform's and are never touched by the layout.
//
// Objects get one with SceneObject::UseTransform<RectTransform>() (or the "rect" key of a template node, which
// the UI registers with the scene's node keys); UI components add it themselves when they wake on an object
// without one.
#include "engine/core/math.h"
#include "engine/scene/transform.h"

#include <array>
#include <optional>

namespace eng {

// The five layout values of a RectTransform, with its defaults.
struct RectLayout {
    Vector2 anchorMin{0.5f, 0.5f};         // fraction of the parent's rectangle, (0, 0) lower left
    Vector2 anchorMax{0.5f, 0.5f};         // fraction of the parent's rectangle, (1, 1) upper right
    Vector2 pivot{0.5f, 0.5f};             // fraction of the element's own rectangle
    Vector2 anchoredPosition{0.0f, 0.0f};  // pivot offset from the anchors' pivot point (parent units)
    Vector2 sizeDelta{100.0f, 100.0f};     // size minus the anchor box's size (parent units)

    friend bool operator==(const RectLayout&, const RectLayout&) = default;
};

class RectTransform : public Transform {
public:
    RectTransform();

    Vector2 AnchorMin() const { return m_layout.anchorMin; }
    void SetAnchorMin(Vector2 anchorMin);
    Vector2 AnchorMax() const { return m_layout.anchorMax; }
    void SetAnchorMax(Vector2 anchorMax);
    Vector2 Pivot() const { return m_layout.pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 anchoredPosition);
    Vector2 SizeDelta() const { return m_layout.sizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // All five values; for loaders and copies.
    RectLayout Layout() const;
    void SetLayout(const RectLayout& layout);
    // Anchors (0, 0) and (1, 1), no offsets: the element covers its parent.
    void StretchOverParent();

    // The rectangle in local units around the pivot: x, y is its lower-left corner, so (0, 0) is the pivot.
    eng::Rect Rect() const;
    // The corners in world space: lower left, upper left, upper right, lower right. For screen-space canvases
    // world x, y are screen pixels from the bottom left.
    std::array<Vector3, 4> WorldCorners() const;
    // The same corners as screen pixels (bottom-left origin), and their bounding box.
    std::array<Vector2, 4> ScreenCorners() const;
    eng::Rect ScreenRect() const;
    // The axis-aligned box around four corners.
    static eng::Rect BoundsOf(const std::array<Vector2, 4>& corners);
    // The centre of the rectangle on screen.
    Vector2 ScreenCenter() const;
    // The point of the element's plane under a screen point, in local units (pivot at (0, 0)); nothing when the
    // element is turned edge-on to the screen.
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

private:
    friend class UILayout;
    friend class Canvas;

    // Layout of this element alone. `parentRect` is the parent's rectangle (null: no RectTransform parent).
    void LayOut(const eng::Rect* parentRect);
    // Takes a position written through the Transform interface as the new anchoredPosition.
    void AdoptWrittenPosition(const eng::Rect* parentRect);
    Vector2 AnchorPivotPoint(const eng::Rect* parentRect) const;
    // Re-lays-out this element and its descendants after one of its values changed.
    void Relayout();

    RectLayout m_layout;
    eng::Rect m_rect{-50.0f, -50.0f, 100.0f, 100.0f};
    Vector2 m_appliedPosition;  // the x, y the layout last wrote; NaN until the first layout
    bool m_drivenByCanvas = false;
};

}  // namespace eng
