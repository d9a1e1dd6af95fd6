#pragma once
// eng::ScenePass: the 3D pass of a frame, drawn before the canvas pass. For each enabled camera of an active
// object, in drawing order (Camera::AllCameras), it draws the camera's view through the post effects of the
// camera's object (PostEffectChain::Render): the view clears to the camera's background colour and the farthest
// depth, then draws every material slot of every enabled MeshRenderer of an active object - the opaque ones
// first, then the transparent ones farthest first (by the distance from the camera to the renderer's object) -
// and last the live particles of every playing ParticleSystem as billboards facing the camera (the farthest
// system first, and in each system the farthest particle first).
//
// What is drawn is taken afresh each frame from the enabled renderers, cameras and lights; the pass keeps no
// pointer to any of them between frames. Empty material slots draw nothing; a material naming an unknown shader
// is drawn with "Standard" (reported once per shader name).
#include "engine/render/render_pass.h"

namespace eng {

class Camera;

class ScenePass : public RenderPass {
public:
    static constexpr const char* kName = "scene";

    ScenePass() : RenderPass(kName) {}
    void Draw(Renderer& renderer) override;

    // Draws `camera`'s view into whatever target is bound (what a post-effect chain's drawView does).
    static void DrawView(Renderer& renderer, const Camera& camera);
};

// Gives `renderer` a scene pass unless it has one already (the runtime does it for the renderer it draws with).
void EnsureScenePass(Renderer& renderer);

}  // namespace eng
