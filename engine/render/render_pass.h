#pragma once
// eng::RenderPass: one stage of a frame, drawn with the Renderer between its BeginPass and EndPass. A frame draws
// its passes in the order of its RenderPassList: the scene passes (one per camera, each with its post effects),
// then the canvas pass.
//
// Draw may throw: the frame logs it and goes on with the next pass, keeping what this one drew.
#include <string>

namespace eng {

class Renderer;

class RenderPass {
public:
    explicit RenderPass(std::string name) : m_name(std::move(name)) {}
    virtual ~RenderPass() = default;
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

    // What the pass is, for the null back-end's record and for messages ("canvas").
    const std::string& Name() const { return m_name; }
    // Draws the pass with `renderer`, whose pass is open; it starts unclipped.
    virtual void Draw(Renderer& renderer) = 0;

private:
    std::string m_name;
};

}  // namespace eng
