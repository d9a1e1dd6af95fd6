// The bloom drawn by the OpenGL back-end (SDL's offscreen driver; skipped where no GL context can be had): a
// bright spot on a dark frame lights its neighbourhood, while the dark far from it stays dark; a picture with
// nothing above the threshold comes through unchanged; a bloom shader the driver cannot build switches the
// effect off.
#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/post_effect_chain.h"
#include "engine/render/shader.h"
#include "gameplay/custom_bloom_effect.h"
#include "tests/engine/gl_fixture.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using eng::test::Describe;
using eng::test::ReadBack;

// A white square of 8 x 8 pixels in the middle of a 128 x 128 frame, the rest at dark grey.
constexpr int kSize = 128;
constexpr int kSpotLow = 60;   // first pixel of the spot, in x and y
constexpr int kSpotHigh = 68;  // first pixel past it
constexpr float kDark = 0.1f;

// "_Spot" 0 leaves the spot out: the picture is dark all over.
constexpr const char* kSpotFragment = R"(#version 330 core
uniform float _Dark;
uniform float _Spot;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec2 pixel = floor(vUv * 128.0);
    bool spot = _Spot > 0.5 && all(greaterThanEqual(pixel, vec2(60.0))) && all(lessThan(pixel, vec2(68.0)));
    fragColor = spot ? vec4(1.0) : vec4(vec3(_Dark), 1.0);
})";

class CustomBloomEffectGlTest : public eng::test::SceneTest {
protected:
    static void SetUpTestSuite() {
        s_renderer = eng::test::OpenOffscreenRenderer(s_platform, &s_error);
        eng::ShaderDefinition spot;
        spot.name = "Test/BrightSpot";
        eng::ShaderPassSource pass;
        pass.vertex = eng::Graphics::kBlitVertexShader;
        pass.fragment = kSpotFragment;
        spot.passes.push_back(std::move(pass));
        eng::Shader::Register(std::move(spot));
    }
    static void TearDownTestSuite() {
        s_renderer.reset();
        s_platform.reset();
    }

    void SetUp() override {
        if (!s_renderer) GTEST_SKIP() << "no offscreen GL: " << s_error;
        RegisterCustomBloomEffect();
    }

    // A frame whose camera view is the spot, drawn through the camera's effects.
    ReadBack RenderSpot(eng::Component& camera, bool withSpot = true) {
        eng::Material spot("Test/BrightSpot");
        spot.SetFloat("_Dark", kDark);
        spot.SetFloat("_Spot", withSpot ? 1.0f : 0.0f);
        eng::GlRenderer& renderer = *s_renderer;
        renderer.BeginFrame(kSize, kSize);
        renderer.BeginPass("scene");
        eng::PostEffectChain::Render(renderer, camera, [&] {
            // The view's target is current: paint it (the pass reads no source).
            eng::RenderTexture* scratch = eng::RenderTexture::GetTemporary(1, 1);
            eng::Graphics::Blit(scratch, renderer.RenderTarget(), &spot, 0);
            eng::RenderTexture::ReleaseTemporary(scratch);
        });
        renderer.EndPass();
        renderer.EndFrame();
        return ReadBack(renderer.ReadPixels());
    }

    // Pixels whose colour differs between two pictures of the frame's size.
    static int Differences(const ReadBack& a, const ReadBack& b) {
        int count = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const eng::Color32 p = a.At(x, y);
                const eng::Color32 q = b.At(x, y);
                count += p.r != q.r || p.g != q.g || p.b != q.b ? 1 : 0;
            }
        }
        return count;
    }

    static inline std::unique_ptr<eng::SdlPlatform> s_platform;
    static inline std::unique_ptr<eng::GlRenderer> s_renderer;
    static inline std::string s_error;
};

TEST_F(CustomBloomEffectGlTest, ABrightSpotSpreadsLightToItsNeighbourhoodOnly) {
    eng::SceneObject* cameraObject = Make("Main Camera");
    eng::Component* camera = cameraObject->AddComponent<eng::test::Plain>();
    const ReadBack plain = RenderSpot(*camera);
    auto* bloom = cameraObject->AddComponent<CustomBloomEffect>();
    bloom->threshold = 0.5f;
    bloom->intensity = 2.0f;
    ASSERT_NE(bloom->BloomMaterial(), nullptr);
    const ReadBack bloomed = RenderSpot(*camera);
    EXPECT_EQ(s_renderer->Temporaries().TakenCount(), 0);

    const int dark = plain.At(10, 10).r;
    ASSERT_NEAR(dark, 26, 2) << "the view without the effect";
    ASSERT_EQ(plain.At(kSpotLow + 3, kSpotLow + 3).r, 255);
    ASSERT_EQ(plain.At(kSpotLow - 3, kSpotLow + 3).r, dark) << "no bloom without the effect";
    // Just outside the spot, on every side, the bloom has added light.
    for (const auto& [x, y] : {std::pair{kSpotLow - 3, 64}, std::pair{kSpotHigh + 2, 64}, std::pair{64, kSpotLow - 3},
                              std::pair{64, kSpotHigh + 2}}) {
        EXPECT_GT(bloomed.At(x, y).r, dark + 20) << x << ", " << y << ": " << Describe(bloomed.At(x, y));
    }
    // The spot stays at full brightness; the dark far from it is as it was.
    EXPECT_EQ(bloomed.At(64, 64).r, 255);
    EXPECT_NEAR(bloomed.At(10, 10).r, dark, 1) << Describe(bloomed.At(10, 10));
    EXPECT_NEAR(bloomed.At(120, 120).r, dark, 1) << Describe(bloomed.At(120, 120));
}

TEST_F(CustomBloomEffectGlTest, APictureWithNothingAboveTheThresholdComesThroughUnchanged) {
    eng::SceneObject* cameraObject = Make("Main Camera");
    eng::Component* camera = cameraObject->AddComponent<eng::test::Plain>();
    const ReadBack plain = RenderSpot(*camera, false);
    auto* bloom = cameraObject->AddComponent<CustomBloomEffect>();
    bloom->intensity = 3.0f;
    ASSERT_NE(bloom->BloomMaterial(), nullptr);
    const ReadBack bloomed = RenderSpot(*camera, false);
    ASSERT_NEAR(plain.At(64, 64).r, 26, 2);
    EXPECT_EQ(Differences(plain, bloomed), 0);
}

TEST_F(CustomBloomEffectGlTest, ABloomShaderTheDriverCannotBuildSwitchesTheEffectOff) {
    eng::ShaderDefinition broken;
    broken.name = "Test/BrokenBloom";
    for (const char* fragment : {"#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
                                 "#version 330 core\nvoid main() { undeclared = 1.0; }\n"}) {
        eng::ShaderPassSource pass;
        pass.vertex = eng::Graphics::kBlitVertexShader;
        pass.fragment = fragment;
        broken.passes.push_back(std::move(pass));
    }
    const eng::Shader* shader = eng::Shader::Register(std::move(broken));
    eng::SceneObject* cameraObject = Make("Main Camera");
    eng::Component* camera = cameraObject->AddComponent<eng::test::Plain>();
    const ReadBack plain = RenderSpot(*camera);

    eng::LogCapture log;
    auto effect = std::make_unique<CustomBloomEffect>();
    effect->bloomShader = shader;
    auto* bloom = static_cast<CustomBloomEffect*>(cameraObject->AddComponent(std::move(effect)));
    EXPECT_FALSE(shader->IsSupported());
    EXPECT_FALSE(bloom->Enabled());
    EXPECT_EQ(bloom->BloomMaterial(), nullptr);
    EXPECT_TRUE(log.HasLine({"Bloom shader not found or not supported"}, eng::LogLevel::Warn));
    EXPECT_EQ(Differences(plain, RenderSpot(*camera)), 0) << "the camera renders without the effect";
}

}  // namespace
