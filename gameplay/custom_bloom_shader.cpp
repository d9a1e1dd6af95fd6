#include "gameplay/custom_bloom_shader.h"

#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "gameplay/custom_bloom_effect.h"

namespace {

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

constexpr const char* kBlurPass = R"(#version 330 core
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 step = _MainTex_TexelSize.xy + vec2(_BlurSize);
    vec3 sum = vec3(0.0);
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            float weight = float((2 - abs(x)) * (2 - abs(y)));
            sum += weight * texture(_MainTex, vUv + vec2(x, y) * step).rgb;
        }
    }
    fragColor = vec4(sum / 16.0, 1.0);
}
)";

constexpr const char* kCopyPass = R"(#version 330 core
uniform sampler2D _MainTex;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUv);
}
)";

constexpr const char* kCompositePass = R"(#version 330 core
uniform sampler2D _MainTex;
uniform sampler2D _BlurTex;
uniform vec4 _BloomTint;
uniform float _Intensity;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 source = texture(_MainTex, vUv);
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
