/*
 * Forwards a blit to the renderer in use, dropping it silently when source, renderer or open frame
 * is missing.
 */
#include "engine/render/graphics.h"

#include "engine/render/renderer.h"

namespace eng {

void Graphics::Blit(const RenderTexture* source, RenderTexture* destination, const Material* material, int pass) {
    Renderer* renderer = Renderer::InUse();
    if (!source || !renderer || !renderer->InFrame()) return;
    renderer->Blit(*source, destination, material, pass);
}

}  // namespace eng
