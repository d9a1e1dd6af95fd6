#pragma once
// eng::UILayout: the top-down layout pass of the UI. It sizes every root canvas to the screen and lays out the
// RectTransforms below it, parents before children, so every element agrees with its parent's rectangle after a
// screen size change, a reparenting or a write to a position.
//
// The event system runs UpdateAll before it ray casts and UIDrawList::Build runs it before it collects, so
// both see one consistent layout per frame. RectTransform setters and queries keep themselves current without
// it; UpdateAll is for everything else (the screen changed, many objects moved). Main thread only.
namespace eng {

class SceneObject;
class RectTransform;
struct Rect;

class UILayout {
public:
    // Lays out the trees of all root canvases (inactive parts included).
    static void UpdateAll();
    // Lays out `object` and its descendants against its parent, bringing the parent up to date first.
    static void UpdateSubtree(SceneObject& object);
    // Brings `object` and its ancestors up to date (not its descendants).
    static void RefreshChain(const SceneObject& object);

private:
    static void LayOutTree(SceneObject& object, const Rect* parentRect, bool canvasAbove);
    static void LayOutNode(SceneObject& object, RectTransform& rect, const Rect* parentRect, bool canvasAbove);
    static bool CanvasAbove(const SceneObject& object);
};

}  // namespace eng
