#pragma once
// One rendered frame: the renderer's passes in the order of its RenderPassList (the scene passes, one per camera,
// then the canvas pass on top). The frame loop calls it in its render step, after LateUpdate; the canvas pass
// lays the UI out before it collects the canvases.
namespace eng {

class Renderer;

// Draws the present scenes into a frame of `width` x `height` pixels and finishes it. A pass that throws is
// logged; the passes after it still draw and the frame still ends.
void RenderFrame(Renderer& renderer, int width, int height);

}  // namespace eng
