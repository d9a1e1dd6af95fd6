/*
 * Builds GL programs from shader passes on demand and applies their state and material values for
 * a draw. Program finds or builds a pass through EntryOf, and Describe sorts the linked program's
 * uniforms into engine locations and material properties. A caller then passes the result to Use
 * and, where there is a material, to ApplyMaterial, in that order, because uniforms are set on the
 * program in use. The returned program pointers refer into the library's entries and end when a
 * newer shader version replaces them.
 */
#include "engine/render/gl_shader_library.h"

#include "engine/core/log.h"
#include "engine/render/material.h"

#include <epoxy/gl.h>

namespace eng {
namespace {

constexpr std::string_view kOffsetSuffix = "_Offset";

BlendMode BlendOf(ShaderBlend blend) {
    switch (blend) {
        case ShaderBlend::Alpha: return BlendMode::Alpha;
        case ShaderBlend::Additive: return BlendMode::Additive;
        case ShaderBlend::Opaque: break;
    }
    return BlendMode::Opaque;
}

CullMode CullOf(ShaderCull cull) {
    switch (cull) {
        case ShaderCull::Front: return CullMode::Front;
        case ShaderCull::Off: return CullMode::Off;
        case ShaderCull::Back: break;
    }
    return CullMode::Back;
}

// Reflects the linked program instead of trusting a declared list, so a uniform the GLSL compiler
// removed gets no property and its engine location stays -1.
GlShaderProgram Describe(GlProgram program, const ShaderPassSource& pass) {
    GlShaderProgram built;
    built.blend = pass.blend;
    built.cull = pass.cull;
    built.depthTest = pass.depthTest;
    built.depthWrite = pass.depthWrite;
    int units = 0;
    for (const GlUniformInfo& uniform : program.Uniforms()) {
        const std::string& name = uniform.name;
        if (name == "u_model") built.model = uniform.location;
        else if (name == "u_view") built.view = uniform.location;
        else if (name == "u_projection") built.projection = uniform.location;
        else if (name == "u_normalMatrix") built.normalMatrix = uniform.location;
        else if (name == "u_cameraPosition") built.cameraPosition = uniform.location;
        else if (name == "u_lightCount") built.lightCount = uniform.location;
        else if (name == "u_lightDirections") built.lightDirections = uniform.location;
        else if (name == "u_lightColors") built.lightColors = uniform.location;
        else if (name == "u_ambient") built.ambient = uniform.location;
        // Material properties are recognised by their leading underscore; engine uniforms and
        // other names stop here.
        if (!name.starts_with('_')) continue;
        GlShaderProgram::Property property{name, GlShaderProgram::PropertyKind::Float, uniform.location, 0};
        switch (uniform.type) {
            case GL_FLOAT: break;
            case GL_FLOAT_VEC4: property.kind = GlShaderProgram::PropertyKind::Color; break;
            case GL_SAMPLER_2D:
                property.kind = GlShaderProgram::PropertyKind::Texture;
                // Units are handed out in the order the program lists its samplers, and other
                // uniforms take none: two textures with a float between them get units 0 and 1.
                property.unit = units++;
                break;
            case GL_FLOAT_VEC2:
                // This continue belongs to the uniform loop, so a two-component uniform without
                // the suffix is left out of the properties.
                if (!name.ends_with(kOffsetSuffix)) continue;
                property.kind = GlShaderProgram::PropertyKind::Offset;
                // Cuts the suffix so that the offset is looked up under its texture's name:
                // "_MainTex_Offset" has 15 characters, less 7 leaves "_MainTex".
                property.name.resize(name.size() - kOffsetSuffix.size());
                break;
            default: continue;  // a type materials have no property of
        }
        built.properties.push_back(std::move(property));
    }
    // Moved last, because the loop above still reads the uniform list from the program.
    built.program = std::move(program);
    return built;
}

}  // namespace

GlShaderLibrary::GlShaderLibrary(GlDevice& device) : m_device(device), m_repeat(device.CreateRepeatSampler()) {}

GlShaderLibrary::Entry& GlShaderLibrary::EntryOf(const Shader& shader) {
    // Entries are keyed by the shader's address, so a shader must stay where it is between draws.
    // A new entry has version 0 and is filled because the shader's version differs; a shader with
    // version 0 would leave the vectors empty.
    Entry& entry = m_entries[&shader];
    if (entry.version != shader.Version()) {
        entry.version = shader.Version();
        // Cleared before resizing, since resize alone would keep the programs of the previous
        // definition.
        entry.passes.clear();
        entry.passes.resize(static_cast<std::size_t>(shader.PassCount()));
        entry.built.assign(static_cast<std::size_t>(shader.PassCount()), false);
    }
    return entry;
}

const GlShaderProgram* GlShaderLibrary::Program(const Shader& shader, int pass) {
    if (pass < 0 || pass >= shader.PassCount()) return nullptr;
    Entry& entry = EntryOf(shader);
    const auto index = static_cast<std::size_t>(pass);
    if (!entry.built[index]) {
        // Marked before the attempt, so a failed pass stays empty and is neither compiled nor
        // logged again until the shader's version changes.
        entry.built[index] = true;
        const ShaderPassSource& source = shader.Pass(pass);
        auto program = m_device.CreateProgram(source.vertex, source.fragment);
        if (program) {
            entry.passes[index] = Describe(std::move(program.Value()), source);
        } else {
            Log::Error("The shader '{}' pass {} cannot be drawn: {}", shader.Name(), pass, program.Error());
        }
    }
    return entry.passes[index] ? &*entry.passes[index] : nullptr;
}

// Builds the passes as it asks, so their first draw finds them ready. It stops at the first
// failure, and a shader without passes counts as supported.
bool GlShaderLibrary::Supports(const Shader& shader) {
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        if (!Program(shader, pass)) return false;
    }
    return true;
}

void GlShaderLibrary::Use(const GlShaderProgram& program, bool transparent) {
    m_device.Use(program.program);
    // An additive pass keeps its own blending in the transparent queue; only an opaque one is
    // switched to alpha.
    const bool blendOpaque = transparent && program.blend == ShaderBlend::Opaque;
    m_device.SetBlend(blendOpaque ? BlendMode::Alpha : BlendOf(program.blend));
    m_device.SetCulling(CullOf(program.cull));
    if (!program.depthTest) {
        m_device.SetDepth(DepthMode::Off);
    } else {
        // Transparent draws still test depth, so solid objects in front hide them, but do not
        // write it, so they do not block what is drawn behind them later.
        m_device.SetDepth(program.depthWrite && !transparent ? DepthMode::TestWrite : DepthMode::Test);
    }
}

void GlShaderLibrary::ApplyMaterial(const GlShaderProgram& program, const Shader& shader, const Material* material,
                                    const TextureLookup& lookup, const GlTexture& white) {
    // An empty material stands in for null, so the lookups below need no separate case.
    static const Material kDefaults;
    const Material& values = material ? *material : kDefaults;
    for (const GlShaderProgram::Property& property : program.properties) {
        switch (property.kind) {
            case GlShaderProgram::PropertyKind::Float:
                m_device.SetUniform(property.location, shader.FloatOf(values, property.name));
                break;
            case GlShaderProgram::PropertyKind::Color:
                m_device.SetUniform(property.location, values.GetColor(property.name));
                break;
            case GlShaderProgram::PropertyKind::Offset:
                m_device.SetUniform(property.location, values.GetTextureOffset(property.name));
                break;
            case GlShaderProgram::PropertyKind::Texture: {
                const auto& textures = values.Textures();
                const auto it = textures.find(property.name);
                static const std::string kNone;
                // The lookup runs even when the material names no texture, with an empty asset, so
                // it can still choose by property name. An empty function is tested first because
                // calling it would throw.
                const GlTexture* texture = lookup ? lookup(property.name, it == textures.end() ? kNone : it->second)
                                                  : nullptr;
                m_device.BindTexture(property.unit, texture ? *texture : white);
                m_device.BindSampler(property.unit, m_repeat);
                // A sampler uniform holds the number of a texture unit, not a texture.
                m_device.SetUniform(property.location, property.unit);
                break;
            }
        }
    }
}

}  // namespace eng
