/*
 * Builds the UI draw list anew for each draw and keeps it alive while CanvasRenderer reads it.
 */
#include "engine/render/canvas_pass.h"

#include "engine/render/canvas_renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

void CanvasPass::Draw(Renderer& renderer) {
    const std::vector<UIDrawItem> items = UIDrawList::Build();
    CanvasRenderer::Draw(renderer, items);
}

}  // namespace eng
