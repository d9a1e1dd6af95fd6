#pragma once
// One rendered frame in the engine's order: the 3D cameras, then the canvases on top, back to front. The frame
// loop calls it in its render step, after LateUpdate; the UI layout pass runs inside, before the canvases are
// collected.
namespace eng {

class Renderer;

// Draws the present scenes into a frame of `width` x `height` pixels and finishes it.
void RenderFrame(Renderer& renderer, int width, int height);

}  // namespace eng
