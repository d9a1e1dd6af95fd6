#include "engine/render/render_frame.h"

#include "engine/core/guarded_call.h"
#include "engine/render/renderer.h"

#include <fmt/format.h>

namespace eng {

void RenderFrame(Renderer& renderer, int width, int height) {
    renderer.BeginFrame(width, height);
    for (RenderPass* pass : renderer.Passes().InOrder()) {
        renderer.BeginPass(pass->Name());
        GuardedCall(fmt::format("The render pass '{}'", pass->Name()), [&] { pass->Draw(renderer); });
        renderer.EndPass();
    }
    renderer.EndFrame();
}

}  // namespace eng
