#pragma once
// eng::Graphics: drawing calls that go to the renderer in use (Renderer::InUse), for code that draws outside a
// render pass's own interface: post effects blitting through render targets.
namespace eng {

class Material;
class RenderTexture;

class Graphics {
public:
    // A vertex shader for blit passes: it places the quad and hands its texture coordinates to the fragment
    // shader as `in vec2 vUv` (0..1, v from the bottom).
    static constexpr const char* kBlitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

    // Draws `source` over all of `destination` (null: the camera's output, the frame) through pass `pass` of
    // the material's shader, with `source` as its "_MainTex"; without a material, a plain copy (scaled when the
    // sizes differ). Render targets bound to the material (Material::SetTexture with a RenderTexture) are its
    // other textures. Nothing happens without a source or outside a frame of the renderer in use.
    // What a shader drawn by blits reads: engine/render/shader.h, and "_MainTex_TexelSize" = (1 / width,
    // 1 / height, width, height) of the source.
    static void Blit(const RenderTexture* source, RenderTexture* destination, const Material* material = nullptr,
                     int pass = 0);
};

}  // namespace eng
