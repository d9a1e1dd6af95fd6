#pragma once
// eng::Shader: the registry of the ways a surface can be drawn, by name. A shader is one or more passes of GLSL
// 330 core (a vertex and a fragment source each) with the state each pass draws with (blending, culling, depth).
// A material names its shader (Material::Shader()); the scene pass draws every pass of it, in order, for each
// material slot of a renderer. Blits by material (engine/render/graphics.h) draw one pass of their choice.
//
// Registry: the built-in shaders (below) exist from the first lookup on; Register adds more or replaces one of
// the same name. Shaders are never removed, so a `const Shader*` stays valid for the program's life; a
// replaced one keeps its address and takes the new definition (the back-ends rebuild what they made of it).
// Main thread only.
//
// Built-in shaders:
//   "Standard"  lit surface: "_Color" times "_MainTex" (moved by its texture offset), with diffuse light from
//               the scene's lights over an ambient term. Opaque, but drawn transparent (alpha blended, after the
//               opaque surfaces, back to front) when its alpha - "_Color".a times "_Alpha" - is below 1.
//   "Unlit"     the same colours without lighting (glowing surfaces); transparent below full alpha likewise.
//   "Outline"   two passes: the "Standard" surface, then its hull pushed out along the normals by
//               "_OutlineWidth" (units, default 0.03) in "_OutlineColor", showing only around the edges.
//   "Particles" the billboards of particle systems: their colour over a soft round spot, alpha blended.
//
// How a pass's GLSL meets the engine (what a registered shader may read):
//   attributes  location 0: vec3 position, 1: vec3 normal, 2: vec2 texture coordinates (v from the bottom).
//               Blits draw a quad over the whole target with position x, y in -1..1 (z 0) and coordinates 0..1.
//   engine      mat4 u_model, u_view, u_projection (identity in blits); mat3 u_normalMatrix; vec3
//   uniforms    u_cameraPosition; int u_lightCount; vec3 u_lightDirections[4] (the way the light travels);
//               vec4 u_lightColors[4] (colour times intensity); vec4 u_ambient.
//   material    each uniform whose name starts with '_' takes the material's property of that name and kind:
//   uniforms    float -> the float ("_Alpha"), vec4 -> the colour ("_Color"), sampler2D -> the texture
//               ("_MainTex"; white when unset), vec2 "<texture>_Offset" -> that texture's offset. A property the
//               material lacks takes the shader's default (ShaderDefinition::floatDefaults, else 0; colours white,
//               offsets zero).
#include "engine/core/math.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Material;

enum class ShaderBlend {
    Opaque,    // the fragment replaces what is there
    Alpha,     // straight alpha over what is there
    Additive,  // the fragment times its alpha is added to what is there
};

enum class ShaderCull {
    Back,   // faces turned away from the camera are not drawn (default)
    Front,  // only faces turned away are drawn (outline hulls)
    Off,    // both sides
};

enum class RenderQueue {
    Opaque,       // drawn first, in any order, writing depth
    Transparent,  // drawn after every opaque surface, farthest first, alpha blended, not writing depth
};

// One pass: the GLSL and the state it is drawn with. In the transparent queue an Opaque blend becomes Alpha and
// depth writes are off, whatever the pass says.
struct ShaderPassSource {
    std::string vertex;    // GLSL 330 core vertex shader
    std::string fragment;  // GLSL 330 core fragment shader
    ShaderBlend blend = ShaderBlend::Opaque;
    ShaderCull cull = ShaderCull::Back;
    bool depthTest = true;   // nearer (or as near) fragments pass (default on)
    bool depthWrite = true;  // passing fragments write their depth (default on)
};

struct ShaderDefinition {
    std::string name;                        // what materials name ("Standard"); not empty
    std::vector<ShaderPassSource> passes;    // drawn in order; at least one
    RenderQueue queue = RenderQueue::Opaque;
    // In the opaque queue: a material whose alpha ("_Color".a times "_Alpha") is below 1 is drawn in the
    // transparent queue instead (default off).
    bool transparentBelowFullAlpha = false;
    // Values of float properties a material does not set ("_Alpha" 1 in the built-in surfaces).
    std::map<std::string, float, std::less<>> floatDefaults;
};

class Shader {
public:
    // The shader of that name; null when none is registered.
    static const Shader* Find(std::string_view name);
    // Adds `definition`, or replaces the shader of its name; returns it. A definition without a name or
    // without passes is a programmer error.
    static const Shader* Register(ShaderDefinition definition);

    const std::string& Name() const { return m_definition.name; }
    int PassCount() const { return static_cast<int>(m_definition.passes.size()); }
    // Pass `index` in [0, PassCount()).
    const ShaderPassSource& Pass(int index) const;
    // Counts the definitions this shader has had: a back-end rebuilds its programs when it changes.
    std::uint64_t Version() const { return m_version; }

    // Whether the renderer in use (Renderer::InUse) can draw every pass: the null renderer says yes to every
    // registered shader, GL once all passes compile and link. With no renderer at all, yes (nothing draws).
    bool IsSupported() const;

    // A material's float property, or this shader's default for it, else 0.
    float FloatOf(const Material& material, std::string_view property) const;
    // "_Color".a times "_Alpha" (1 when neither is set).
    float AlphaOf(const Material& material) const;
    // The queue `material` is drawn in with this shader.
    RenderQueue QueueFor(const Material& material) const;

    // Use Register; public for the registry's storage.
    explicit Shader(ShaderDefinition definition) : m_definition(std::move(definition)) {}

private:
    ShaderDefinition m_definition;
    std::uint64_t m_version = 1;
};

}  // namespace eng
