/*
 * Forwards the static calls to the renderer in use. A target must go back while its own renderer
 * is that one, since another renderer's pool ignores it.
 */
#include "engine/render/render_texture.h"

#include "engine/render/renderer.h"

namespace eng {

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    Renderer* renderer = Renderer::InUse();
    if (!renderer) return nullptr;
    return renderer->GetTemporary({width, height, depthBits, format});
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    Renderer* renderer = Renderer::InUse();
    if (!texture || !renderer) return;
    renderer->ReleaseTemporary(texture);
}

}  // namespace eng
