#pragma once
// eng::CanvasRenderer: draws the UI's draw list (UIDrawList) with a Renderer, back to front. It turns each item
// into the renderer's terms: an Image into a sprite (its texture, else its sprite asset; its fill shape; fitted
// to the picture's aspect when asked), a RawImage into a sprite of its texture's uvRect part, a Text into a text
// draw at its font size in pixels (canvas units x the canvas's scale factor). Each item's mask clip becomes the
// renderer's clip rectangle.
//
// Call it inside a pass (between Renderer::BeginPass and EndPass; CanvasPass does); the items must be from this
// frame.
#include "engine/ui/ui_draw_list.h"

#include <span>

namespace eng {

class Renderer;

class CanvasRenderer {
public:
    static void Draw(Renderer& renderer, std::span<const UIDrawItem> items);
    // Font size in canvas units to whole screen pixels (at least 1).
    static int PixelFontSize(int fontSize, float scaleFactor);
};

}  // namespace eng
