#include "engine/render/render_frame.h"

#include "engine/render/canvas_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace eng {

void RenderFrame(Renderer& renderer, int width, int height) {
    renderer.BeginFrame(width, height);
    try {
        // The 3D half (cameras with their post effects, into the same frame) goes here, before the canvases,
        // which are screen overlays.
        const std::vector<UIDrawItem> items = UIDrawList::Build();
        CanvasRenderer::Draw(renderer, items);
    } catch (...) {
        // The frame still ends, so the next one can begin; the frame loop reports the failure.
        renderer.EndFrame();
        throw;
    }
    renderer.EndFrame();
}

}  // namespace eng
