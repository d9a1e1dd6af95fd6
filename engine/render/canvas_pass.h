#pragma once
// eng::CanvasPass: the last pass of every frame: the UI's canvases over whatever the scene passes drew, back to
// front. It lays the UI out (UIDrawList::Build) and draws the items with CanvasRenderer.
#include "engine/render/render_pass.h"

namespace eng {

class CanvasPass : public RenderPass {
public:
    static constexpr const char* kName = "canvas";

    CanvasPass() : RenderPass(kName) {}
    void Draw(Renderer& renderer) override;
};

}  // namespace eng
