#pragma once
// eng::Canvas: the root of a UI tree drawn over the screen (screen-space overlay), or a nested canvas inside one.
//
// A root canvas (no enabled canvas above it) covers the screen: its RectTransform gets the screen's size in
// canvas units (pixels / ScaleFactor()) with its lower-left corner at the screen's, and its scale is the scale
// factor, so one canvas unit is ScaleFactor() pixels. The factor comes from the reference resolution the UI was
// authored for: 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight); a reference
// resolution of zero keeps one unit per pixel. Nested canvases lay out like any element and use their root's
// factor.
//
// Drawing order: canvases that sort (root canvases, and nested ones with override sorting) are drawn by
// sorting order, ties in hierarchy order; a nested canvas without override sorting is drawn in its place
// within the canvas above it. Sorting orders are absolute, also for nested canvases.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace eng {

class RectTransform;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // Nested canvases only: sort by this canvas's own order instead of drawing inside the canvas above.
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { m_overrideSorting = overrideSorting; }
    // Root canvases only. Canvas units the UI was authored for; (0, 0) = one unit per pixel.
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    // Root canvases only, 0..1: 0 scales with the screen's width, 1 with its height (default 0).
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    // The root canvas of this tree (this one when it is the root).
    Canvas* RootCanvas() const;
    // The canvas whose sorting order this one's content is drawn with: this one when it is a root or overrides
    // sorting, else the sorting canvas above.
    Canvas* SortingCanvas() const;
    // Pixels per canvas unit of this tree, from the root canvas's settings and the present screen size.
    float ScaleFactor() const;
    RectTransform* GetRectTransform() const;

    // The scale factor for a screen size, a reference resolution and a match factor (see the class comment).
    static float ComputeScaleFactor(Vector2 screenPixels, Vector2 referenceResolution, float matchWidthOrHeight);
    // Every canvas component that exists, attached or not, in creation order; for the layout, draw and ray
    // cast passes.
    static const std::vector<Canvas*>& AllCanvases();

protected:
    void Awake() override;

private:
    friend class UILayout;
    friend void RegisterUIComponents();

    // Sizes and places a root canvas's RectTransform over the screen.
    void DriveRootRect(RectTransform& rect);

    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    Vector2 m_referenceResolution{0.0f, 0.0f};
    float m_matchWidthOrHeight = 0.0f;
};

}  // namespace eng
