#pragma once
// eng::GlRenderTexture: the GL back-end's render target as the engine's RenderTexture: a GlRenderTarget with its
// colour texture (sampled by later blits) and a depth buffer when the description asks for depth bits.
#include "engine/render/gl_render_target.h"
#include "engine/render/render_texture.h"

namespace eng {

class GlRenderTexture : public RenderTexture {
public:
    GlRenderTexture(const RenderTextureDesc& desc, GlRenderTarget target)
        : RenderTexture(desc), m_target(std::move(target)) {}

    const GlRenderTarget& Target() const { return m_target; }

private:
    GlRenderTarget m_target;
};

}  // namespace eng
