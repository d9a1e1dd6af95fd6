#pragma once
// eng::Graphics: drawing calls that go to the renderer in use (Renderer::InUse), for code that draws outside a
// render pass's own interface: post effects blitting through render targets.
namespace eng {

class Material;
class RenderTexture;

class Graphics {
public:
    // Draws `source` over all of `destination` (null: the camera's output, the frame) through pass `pass` of
    // the material's shader, with `source` as its "_MainTex"; without a material, a plain copy (scaled when the
    // sizes differ). Render targets bound to the material (Material::SetTexture with a RenderTexture) are its
    // other textures. Nothing happens without a source or outside a frame of the renderer in use.
    //
    // Shaders drawn by blits see attribute 0 = the corner in clip space (vec2) and attribute 1 = its texture
    // coordinates (vec2), "_MainTex_TexelSize" = (1 / width, 1 / height, width, height) of the source, and the
    // material's floats, colours and textures as uniforms of their names.
    static void Blit(const RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = 0);
};

}  // namespace eng
