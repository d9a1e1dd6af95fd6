#pragma once
// eng::UIDrawList: what the canvases draw this frame, back to front, for the renderer.
//
// Order: canvases that sort (root canvases, nested ones with override sorting) by sorting order, ties in
// hierarchy order (scenes in SceneManager::AllScenes order, then depth first); within one canvas in hierarchy
// order, parents before children. A nested canvas without override sorting is drawn in its place inside the
// canvas above; the children of an overriding one are drawn with it.
//
// Only graphics that are enabled, on active objects, under an active enabled canvas are listed; a mask's own
// graphic is left out when the mask hides it. Items whose colour alpha is 0 are still listed (the renderer may
// skip them). Build() runs UILayout::UpdateAll first. The pointers in an item are valid until the end of the frame.
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

#include <array>
#include <optional>
#include <vector>

namespace eng {

class Canvas;

struct UIDrawItem {
    const Graphic* graphic = nullptr;  // cast by kind: Image, RawImage or Text
    GraphicKind kind = GraphicKind::Image;
    const Canvas* canvas = nullptr;  // the sorting canvas it is drawn with
    int sortingOrder = 0;
    float scaleFactor = 1.0f;  // pixels per canvas unit (for font sizes)
    // Screen pixels, bottom-left origin: lower left, upper left, upper right, lower right. A rotated or
    // scaled element has them where they are on screen.
    std::array<Vector2, 4> corners{};
    Rect screenRect;           // bounding box of the corners
    Color color;               // Graphic::EffectiveColor()
    std::optional<Rect> clip;  // screen pixels: draw only inside; nothing = not clipped
};

class UIDrawList {
public:
    static std::vector<UIDrawItem> Build();
};

}  // namespace eng
