/*
 * Keeps GLSL sources as string constants and assembles them into shader definitions: a name, an
 * ordered list of passes and default property values. The lit and unlit surfaces share one vertex
 * stage and differ in the fragment source handed to Surface. Outline starts as a lit surface and
 * gains a second pass, while the particle definition is filled in by hand because it shares
 * neither stage. Attribute locations are fixed in the sources, so meshes must feed position at 0,
 * normal at 1, texture coordinates at 2 and particle colour at 3.
 */
#include "engine/render/builtin_shaders.h"

namespace eng {
namespace {

// The surface: the mesh in the camera's view, with its texture coordinates moved by the texture offset.
constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normalMatrix;
uniform vec2 _MainTex_Offset;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv + _MainTex_Offset;
    gl_Position = u_projection * u_view * u_model * vec4(a_position, 1.0);
}
)";

// Light directions point the way the light travels, hence the minus: a normal of (0, 1, 0) under a
// light going (0, -1, 0) gets a factor of 1, and a face turned away is held at 0. The normal is
// normalised again because interpolation between vertices can shorten it. The arrays hold four
// lights, so u_lightCount must not exceed 4.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
uniform int u_lightCount;
uniform vec3 u_lightDirections[4];
uniform vec4 u_lightColors[4];
uniform vec4 u_ambient;
out vec4 o_color;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 n = normalize(v_normal);
    vec3 light = u_ambient.rgb;
    for (int i = 0; i < u_lightCount; ++i) light += u_lightColors[i].rgb * max(dot(n, -u_lightDirections[i]), 0.0);
    o_color = vec4(albedo.rgb * light, albedo.a * _Alpha);
}
)";

constexpr const char* kUnlitFragment = R"(#version 330 core
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Alpha;
out vec4 o_color;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    o_color = vec4(albedo.rgb, albedo.a * _Alpha);
}
)";

// The hull: the surface pushed out along its normals, in world units.
constexpr const char* kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat3 u_normalMatrix;
uniform float _OutlineWidth;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    world.xyz += normalize(u_normalMatrix * a_normal) * _OutlineWidth;
    gl_Position = u_projection * u_view * world;
}
)";

constexpr const char* kOutlineFragment = R"(#version 330 core
uniform vec4 _OutlineColor;
uniform float _Alpha;
out vec4 o_color;
void main() {
    o_color = vec4(_OutlineColor.rgb, _OutlineColor.a * _Alpha);
}
)";

// Billboards come in world space with their colour at location 3.
constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * u_view * vec4(a_position, 1.0);
}
)";

// Needs no texture: coordinates from 0 to 1 become -1 to 1 around the centre, so d is the distance
// from the middle. Alpha is full up to 0.5, half at 0.75 and zero from 1 on, which hides the
// corners of the quad (d about 1.41).
constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    float d = length(v_uv * 2.0 - 1.0);
    o_color = vec4(v_color.rgb, v_color.a * (1.0 - smoothstep(0.5, 1.0, d)));
}
)";

ShaderDefinition Surface(const char* name, const char* fragment) {
    ShaderDefinition definition;
    definition.name = name;
    definition.passes.push_back({kSurfaceVertex, fragment});
    definition.transparentBelowFullAlpha = true;
    definition.floatDefaults = {{"_Alpha", 1.0f}};
    return definition;
}

}  // namespace

std::vector<ShaderDefinition> BuiltInShaderDefinitions() {
    std::vector<ShaderDefinition> shaders;
    shaders.push_back(Surface("Standard", kLitFragment));
    shaders.push_back(Surface("Unlit", kUnlitFragment));

    ShaderDefinition outline = Surface("Outline", kLitFragment);
    // Front faces are culled so that the far side of the enlarged hull shows as a rim; with its
    // near side drawn, the hull would cover the object.
    outline.passes.push_back({kOutlineVertex, kOutlineFragment, ShaderBlend::Opaque, ShaderCull::Front});
    outline.floatDefaults["_OutlineWidth"] = 0.03f;
    shaders.push_back(std::move(outline));

    ShaderDefinition particles;
    particles.name = "Particles";
    particles.passes.push_back(
        {kParticleVertex, kParticleFragment, ShaderBlend::Alpha, ShaderCull::Off, true, false});
    particles.queue = RenderQueue::Transparent;
    shaders.push_back(std::move(particles));
    return shaders;
}

}  // namespace eng
