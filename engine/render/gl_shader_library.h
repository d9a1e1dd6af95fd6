#pragma once
// eng::GlShaderLibrary: the GL programs of the registered shaders (engine/render/shader.h), one per pass, built
// on a pass's first use and again when its shader is registered anew. It also sets what a draw with a pass needs:
// the pass's blending, culling and depth state, and the material's properties on the program's uniforms (the
// naming rules are shader.h's). A pass that does not compile or link is reported once (per definition) and its
// draws are skipped.
//
// Made on a GlDevice, which must outlive it (with the context current). Main thread only.
#include "engine/render/gl_device.h"
#include "engine/render/shader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Material;

// One pass of a shader, linked, with the locations of what the engine sets.
struct GlShaderProgram {
    enum class PropertyKind { Float, Color, Texture, Offset };
    struct Property {
        std::string name;  // the material property ("_MainTex" for the uniform "_MainTex_Offset")
        PropertyKind kind = PropertyKind::Float;
        int location = -1;
        int unit = 0;  // textures: the texture unit
    };

    GlProgram program;
    ShaderBlend blend = ShaderBlend::Opaque;
    ShaderCull cull = ShaderCull::Back;
    bool depthTest = true;
    bool depthWrite = true;
    // The engine's uniforms; -1 where the pass does not use one.
    int model = -1;
    int view = -1;
    int projection = -1;
    int normalMatrix = -1;
    int cameraPosition = -1;
    int lightCount = -1;
    int lightDirections = -1;
    int lightColors = -1;
    int ambient = -1;
    std::vector<Property> properties;  // the material's uniforms
};

class GlShaderLibrary {
public:
    // The picture a texture property shows: `asset` is the material's texture of `property` (may be empty).
    // Null draws white.
    using TextureLookup = std::function<const GlTexture*(std::string_view property, const std::string& asset)>;

    explicit GlShaderLibrary(GlDevice& device);

    // Pass `pass` of `shader`, built now when needed; null when it does not build.
    const GlShaderProgram* Program(const Shader& shader, int pass);
    // Whether every pass of `shader` builds.
    bool Supports(const Shader& shader);

    // Uses `program` and sets its drawing state; in the transparent queue, an opaque pass blends and no pass
    // writes depth.
    void Use(const GlShaderProgram& program, bool transparent);
    // Sets the program's material uniforms from `material` (null: the shader's defaults), textures from unit 0
    // up, sampled with wrap-around coordinates; `white` where a texture is missing.
    void ApplyMaterial(const GlShaderProgram& program, const Shader& shader, const Material* material,
                       const TextureLookup& lookup, const GlTexture& white);

private:
    struct Entry {
        std::uint64_t version = 0;
        std::vector<std::optional<GlShaderProgram>> passes;  // nullopt: failed to build
        std::vector<bool> built;
    };

    Entry& EntryOf(const Shader& shader);

    GlDevice& m_device;
    GlSampler m_repeat;
    std::unordered_map<const Shader*, Entry> m_entries;
};

}  // namespace eng
