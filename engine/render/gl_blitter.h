#pragma once
// eng::GlBlitter: the GL back-end's blits through a shader pass: a quad over the whole destination, drawn with the
// pass's program (from the renderer's GlShaderLibrary) and a material's properties as its uniforms.
//
// What a blit's shader sees, beside what engine/render/shader.h lists: the source as "_MainTex" with
// "_MainTex_TexelSize" = (1 / width, 1 / height, width, height); render targets bound to the material
// (Material::SetTexture with a RenderTexture) as the textures of their names. Render targets are sampled with
// their coordinates clamped to the edge. The pass's blending applies; depth and culling are off, and u_model,
// u_view and u_projection are the identity.
//
// Made on a GlDevice, whose context must be current; it must go before the device and the library.
#include "engine/render/gl_device.h"

namespace eng {

class GlShaderLibrary;
class GlTextureCache;
class Material;
class Shader;

class GlBlitter {
public:
    GlBlitter(GlDevice& device, GlShaderLibrary& shaders, GlTextureCache& textures);

    // Draws `source` over all of `destination` with pass `pass` of `shader` and `material`'s properties (null:
    // the shader's defaults). False, drawing nothing, when the pass does not build (the library logs it).
    bool Draw(const GlTexture& source, const GlRenderTarget& destination, const Shader& shader, int pass,
              const Material* material);

private:
    GlDevice& m_device;
    GlShaderLibrary& m_shaders;
    GlTextureCache& m_textures;
    GlVertexStream m_quad;
};

}  // namespace eng
