/*
 * Draws one frame by opening, drawing and closing each of the renderer's passes in list order.
 */
#include "engine/render/render_frame.h"

#include "engine/core/guarded_call.h"
#include "engine/render/renderer.h"

#include <fmt/format.h>

namespace eng {

void RenderFrame(Renderer& renderer, int width, int height) {
    renderer.BeginFrame(width, height);
    renderer.Passes().ForEachInOrder([&renderer](RenderPass& pass) {
        renderer.BeginPass(pass.Name());
        GuardedCall([&pass] { return fmt::format("The render pass '{}'", pass.Name()); },
                    [&] { pass.Draw(renderer); });
        // Outside the guarded call, because the next BeginPass and EndFrame both assert that no
        // pass is open.
        renderer.EndPass();
    });
    renderer.EndFrame();
}

}  // namespace eng
