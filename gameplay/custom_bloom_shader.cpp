/*
 * Holds the bloom's fragment stages as GLSL text and registers them with the engine as one shader
 * of four passes. The passes share the engine's blit vertex stage and read their input from
 * _MainTex. A pass is known by its place in the registration list, so reordering that list
 * renumbers the passes.
 */
#include "gameplay/custom_bloom_shader.h"

#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "gameplay/custom_bloom_effect.h"

namespace {

// One factor scales the three channels, so the hue is kept: with a threshold of 0.6 and a
// brightest channel of 0.8, keep is 0.2 / 0.8 = 0.25 and that channel ends at 0.2. The 1e-4 floor
// prevents 0 / 0 on a black pixel.
constexpr const char* kBrightPass = R"(#version 330 core
uniform sampler2D _MainTex;
uniform float _Threshold;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec3 c = texture(_MainTex, vUv).rgb;
    float brightest = max(c.r, max(c.g, c.b));
    float keep = max(brightest - _Threshold, 0.0) / max(brightest, 1e-4);
    fragColor = vec4(c * keep, 1.0);
}
)";

// Four linearly filtered taps half a step off the centre: each averages a 2 x 2 block, so together they weigh
// a 3 x 3 neighbourhood 1-2-1 in each direction (exactly so at a step of one texel) at under half the reads.
constexpr const char* kBlurPass = R"(#version 330 core
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 half_step = 0.5 * (_MainTex_TexelSize.xy + vec2(_BlurSize));
    vec3 sum = texture(_MainTex, vUv + vec2(-half_step.x, -half_step.y)).rgb
             + texture(_MainTex, vUv + vec2(half_step.x, -half_step.y)).rgb
             + texture(_MainTex, vUv + vec2(-half_step.x, half_step.y)).rgb
             + texture(_MainTex, vUv + vec2(half_step.x, half_step.y)).rgb;
    fragColor = vec4(sum * 0.25, 1.0);
}
)";

// Holds place 2 in the list; without it the composite would no longer be pass 3.
constexpr const char* kCopyPass = R"(#version 330 core
uniform sampler2D _MainTex;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUv);
}
)";

// At a width of 100, vUv.x 0.505 becomes 50.5 and truncates to texel 50. The blur is read by
// normalised coordinate instead, so its texture may have another size.
constexpr const char* kCompositePass = R"(#version 330 core
uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _BloomTint;
uniform float _Intensity;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 source = texelFetch(_MainTex, ivec2(vUv * _MainTex_TexelSize.zw), 0);
    vec3 bloom = texture(_BlurTex, vUv).rgb * _BloomTint.rgb * _Intensity;
    fragColor = vec4(source.rgb + bloom, source.a);
}
)";

}  // namespace

void RegisterCustomBloomShader() {
    eng::ShaderDefinition definition;
    definition.name = CustomBloomEffect::kShaderName;
    for (const char* fragment : {kBrightPass, kBlurPass, kCopyPass, kCompositePass}) {
        eng::ShaderPassSource pass;
        pass.vertex = eng::Graphics::kBlitVertexShader;
        pass.fragment = fragment;
        pass.cull = eng::ShaderCull::Off;
        pass.depthTest = false;
        pass.depthWrite = false;
        definition.passes.push_back(std::move(pass));
    }
    eng::Shader::Register(std::move(definition));
}
