// Blits on the OpenGL back-end (SDL's offscreen driver; skipped where no GL context can be had): plain copies
// between pooled targets and the frame, a shader pass reading the material's colour, and a render target bound
// to a material as a texture.
#include "engine/render/gl_renderer.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "tests/engine/gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eng {
namespace {

using test::Describe;
using test::Near;
using test::ReadBack;
using test::ToColor32;

// Pass 0: "_Color" on the left half, "_Color" times "_Scale" on the right. Pass 1: the texture "_Other".
constexpr const char* kPaint = R"(#version 330 core
uniform vec4 _Color;
uniform float _Scale;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = vUv.x < 0.5 ? _Color : vec4(_Color.rgb * _Scale, 1.0);
})";
constexpr const char* kSampleOther = R"(#version 330 core
uniform sampler2D _Other;
in vec2 vUv;
out vec4 fragColor;
void main() {
    fragColor = texture(_Other, vUv);
})";

class GlBlitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_renderer = test::OpenOffscreenRenderer(s_platform, &s_error);
        ShaderDefinition definition;
        definition.name = "Test/BlitPaint";
        for (const char* fragment : {kPaint, kSampleOther}) {
            ShaderPassSource pass;
            pass.vertex = Graphics::kBlitVertexShader;
            pass.fragment = fragment;
            definition.passes.push_back(std::move(pass));
        }
        Shader::Register(std::move(definition));
    }
    static void TearDownTestSuite() {
        s_renderer.reset();
        s_platform.reset();
    }

    void SetUp() override {
        if (!s_renderer) GTEST_SKIP() << "no offscreen GL: " << s_error;
    }

    static inline std::unique_ptr<SdlPlatform> s_platform;
    static inline std::unique_ptr<GlRenderer> s_renderer;
    static inline std::string s_error;
};

TEST_F(GlBlitTest, AShaderPassReadsTheMaterialAndPlainCopiesCarryItOnAtAnySize) {
    GlRenderer& renderer = *s_renderer;
    Material paint("Test/BlitPaint");
    paint.SetColor("_Color", {0.8f, 0.2f, 0.1f, 1.0f});
    paint.SetFloat("_Scale", 0.5f);
    renderer.BeginFrame(64, 32);
    renderer.BeginPass("scene");
    RenderTexture* full = RenderTexture::GetTemporary(64, 32, 24);
    RenderTexture* half = RenderTexture::GetTemporary(32, 16);
    ASSERT_TRUE(full && half);
    // The source of the first blit does not matter: the pass reads none.
    Graphics::Blit(half, full, &paint, 0);
    Graphics::Blit(full, half);
    Graphics::Blit(half, nullptr);
    RenderTexture::ReleaseTemporary(full);
    RenderTexture::ReleaseTemporary(half);
    renderer.EndPass();
    renderer.EndFrame();
    const ReadBack frame(renderer.ReadPixels());
    const Color32 left = ToColor32({0.8f, 0.2f, 0.1f, 1.0f});
    const Color32 right = ToColor32({0.4f, 0.1f, 0.05f, 1.0f});
    EXPECT_TRUE(Near(frame.At(8, 16), left)) << Describe(frame.At(8, 16));
    EXPECT_TRUE(Near(frame.At(56, 16), right)) << Describe(frame.At(56, 16));
    EXPECT_EQ(renderer.Temporaries().TakenCount(), 0);
}

TEST_F(GlBlitTest, ARenderTargetBoundToAMaterialIsSampledByItsName) {
    GlRenderer& renderer = *s_renderer;
    Material paint("Test/BlitPaint");
    paint.SetColor("_Color", {0.1f, 0.6f, 0.9f, 1.0f});
    paint.SetFloat("_Scale", 1.0f);
    Material sample("Test/BlitPaint");
    renderer.BeginFrame(32, 32);
    renderer.BeginPass("scene");
    RenderTexture* painted = RenderTexture::GetTemporary(8, 8);
    RenderTexture* unrelated = RenderTexture::GetTemporary(32, 32);
    Graphics::Blit(unrelated, painted, &paint, 0);
    sample.SetTexture("_Other", painted);
    // The frame shows the bound target, not the blit's source (which holds whatever was left in it).
    Graphics::Blit(unrelated, nullptr, &sample, 1);
    RenderTexture::ReleaseTemporary(painted);
    RenderTexture::ReleaseTemporary(unrelated);
    renderer.EndPass();
    renderer.EndFrame();
    const ReadBack frame(renderer.ReadPixels());
    EXPECT_TRUE(Near(frame.At(16, 16), ToColor32({0.1f, 0.6f, 0.9f, 1.0f}))) << Describe(frame.At(16, 16));
}

}  // namespace
}  // namespace eng
