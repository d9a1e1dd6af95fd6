#include "engine/render/gl_blitter.h"

#include "engine/render/gl_render_texture.h"
#include "engine/render/gl_shader_library.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

#include <array>
#include <string>
#include <string_view>

namespace eng {
namespace {

// Two triangles over clip space: position (x, y, z), normal, texture coordinates per corner, as meshes have them.
constexpr std::array<float, 48> kQuad{
    -1, -1, 0, 0, 0, 1, 0, 0,  1, -1, 0, 0, 0, 1, 1, 0,  1, 1, 0, 0, 0, 1, 1, 1,
    -1, -1, 0, 0, 0, 1, 0, 0,  1, 1, 0, 0, 0, 1, 1, 1,  -1, 1, 0, 0, 0, 1, 0, 1};
constexpr std::array<int, 3> kQuadAttributes{3, 3, 2};

constexpr std::string_view kSourceTexture = "_MainTex";

// The colour texture of a render target bound to `material` under `property`; null when none is.
const GlTexture* BoundTarget(const Material* material, std::string_view property) {
    if (!material) return nullptr;
    const auto& bound = material->RenderTextures();
    const auto it = bound.find(property);
    if (it == bound.end() || !it->second.Get()) return nullptr;
    // Every render target of the GL renderer is one of its own kind.
    return &static_cast<const GlRenderTexture*>(it->second.Get())->Target().ColorTexture();
}

}  // namespace

GlBlitter::GlBlitter(GlDevice& device, GlShaderLibrary& shaders, GlTextureCache& textures)
    : m_device(device), m_shaders(shaders), m_textures(textures),
      m_quad(device.CreateVertexStream(kQuadAttributes)) {
    m_quad.Upload(kQuad);
}

bool GlBlitter::Draw(const GlTexture& source, const GlRenderTarget& destination, const Shader& shader, int pass,
                     const Material* material) {
    const GlShaderProgram* program = m_shaders.Program(shader, pass);
    if (!program) return false;
    m_device.Bind(destination);
    m_device.SetScissor(std::nullopt);
    m_shaders.Use(*program, false);
    m_device.SetDepth(DepthMode::Off);
    m_device.SetCulling(CullMode::Off);
    const GlShaderLibrary::TextureLookup lookup = [&](std::string_view property,
                                                      const std::string& asset) -> const GlTexture* {
        if (property == kSourceTexture) return &source;
        if (const GlTexture* target = BoundTarget(material, property)) return target;
        return asset.empty() ? nullptr : m_textures.ForAsset(asset);
    };
    m_shaders.ApplyMaterial(*program, shader, material, lookup, m_textures.White());
    for (const GlShaderProgram::Property& property : program->properties) {
        if (property.kind != GlShaderProgram::PropertyKind::Texture) continue;
        // Render targets keep their own clamped sampling: a blur near the edge must not wrap around.
        if (property.name == kSourceTexture || BoundTarget(material, property.name)) {
            m_device.BindSampler(property.unit, GlSampler());
        }
    }
    const float width = static_cast<float>(source.Width());
    const float height = static_cast<float>(source.Height());
    m_device.SetUniform(program->program.Location("_MainTex_TexelSize"),
                        Vector4{1.0f / width, 1.0f / height, width, height});
    const glm::mat4 identity(1.0f);
    m_device.SetUniform(program->model, identity);
    m_device.SetUniform(program->view, identity);
    m_device.SetUniform(program->projection, identity);
    m_device.DrawTriangles(m_quad);
    return true;
}

}  // namespace eng
