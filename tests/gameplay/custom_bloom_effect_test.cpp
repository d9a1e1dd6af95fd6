// The camera's bloom on the null renderer: the render targets it takes and gives back and its passes, in order
// and with their sizes, through the camera's post-effect chain; the plain copy without a material; the material's
// life from enable to disable; and the refusal of level counts the slots cannot hold.
#include "gameplay/custom_bloom_effect.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/null_renderer.h"
#include "engine/render/post_effect_chain.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/scene/template.h"
#include "tests/engine/scene_fixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::NullRenderer;
using Kind = NullRenderer::TargetEventKind;
using ::testing::HasSubstr;

// A target as the expectations write it: "960x540", "frame" for the camera's output, "+d" when it has depth.
std::string Size(const NullRenderer::TargetRef& t) {
    // A target with id 0 prints no size, so the composite's line ends in "frame" whatever size the
    // frame was rendered at.
    if (t.id == 0) return "frame";
    // Only the presence of depth is shown, not its bit count: a 640 by 360 target with 24 depth
    // bits becomes "640x360+d".
    return fmt::format("{}x{}{}", t.width, t.height, t.depthBits > 0 ? "+d" : "");
}

// The frame's render-target events, one line each: "take 960x540", "blit 1920x1080+d>960x540 pass 0", with
// " _BlurTex=240x135" for each target bound to the blit's material, "release 960x540".
std::vector<std::string> Describe(const std::vector<NullRenderer::TargetEvent>& events) {
    std::vector<std::string> lines;
    for (const auto& e : events) {
        switch (e.kind) {
            case Kind::Take: lines.push_back("take " + Size(e.target)); break;
            case Kind::Release: lines.push_back("release " + Size(e.target)); break;
            case Kind::Blit: {
                // A blit without a shader prints "copy" and no pass number, which keeps a plain
                // copy apart from a real pass 0.
                std::string line = fmt::format("blit {}>{} {}", Size(e.source), Size(e.destination),
                                               e.shader.empty() ? "copy" : fmt::format("pass {}", e.pass));
                // Bindings are printed for each blit, not just the composite, so a target left
                // bound during a blur pass would show up as a mismatch.
                for (const auto& bound : e.boundTargets) line += " " + bound.name + "=" + Size(bound.target);
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

class CustomBloomEffectTest : public eng::test::SceneTest {
protected:
    // gtest builds a new fixture object for each test, so the registration runs again every time.
    // The template tests need it, since they name the component type only as text.
    CustomBloomEffectTest() {
        RegisterCustomBloomEffect();
        m_camera = Make("Main Camera");
        // The chain is handed this component as the camera, and AddBloom puts the effect on the
        // same object.
        m_cameraComponent = m_camera->AddComponent<eng::test::Plain>();
    }

    // The level count is set before the component joins the object, so it is already in place when
    // the effect is enabled. The object takes ownership; the pointer returned is only borrowed.
    CustomBloomEffect* AddBloom(int iterations = 3) {
        auto bloom = std::make_unique<CustomBloomEffect>();
        bloom->iterations = iterations;
        return static_cast<CustomBloomEffect*>(m_camera->AddComponent(std::move(bloom)));
    }

    // One frame whose scene pass draws the camera's view through its chain; the render-target events of it.
    std::vector<std::string> RenderFrame(int width, int height) {
        m_renderer.BeginFrame(width, height);
        m_renderer.BeginPass("scene");
        // The scene callback draws nothing, so the recorded events come from the chain and the
        // effect alone.
        eng::PostEffectChain::Render(m_renderer, *m_cameraComponent, [] {});
        m_renderer.EndPass();
        m_renderer.EndFrame();
        // The events are turned into strings, so the result stays usable after another frame is
        // begun.
        return Describe(m_renderer.FrameTargetEvents());
    }

    NullRenderer m_renderer;
    eng::SceneObject* m_camera = nullptr;
    eng::Component* m_cameraComponent = nullptr;
};

struct BloomFrame {
    const char* name;
    int width;
    int height;
    int iterations;
    std::vector<std::string> events;
};

// The chain first takes a full-size target with depth for the camera's view. Pass 0 writes it at
// half size, then each level is one pass 1 blit: the first keeps the half size, the later ones
// halve it again. For 1920x1080 that gives 960x540, 960x540, 480x270 and 240x135. Pass 3 reads the
// view and the last level into the frame. 960x540 is released twice because pass 0 and the first
// level each have their own target.
TEST_F(CustomBloomEffectTest, TakesHalvedLevelsBlursDownAndCompositesBeforeGivingThemBack) {
    // Halving is integer division: a height of 1081 gives 540, and a fourth level turns 135 into
    // 67. Nine levels must give the same events as four.
    const BloomFrame cases[] = {
        {"1920 x 1080, three levels", 1920, 1080, 3,
         {"take 1920x1080+d",
          "take 960x540", "blit 1920x1080+d>960x540 pass 0",
          "take 960x540", "blit 960x540>960x540 pass 1",
          "take 480x270", "blit 960x540>480x270 pass 1",
          "take 240x135", "blit 480x270>240x135 pass 1",
          "blit 1920x1080+d>frame pass 3 _BlurTex=240x135",
          "release 960x540", "release 960x540", "release 480x270", "release 240x135",
          "release 1920x1080+d"}},
        {"an odd height drops the remainder", 1920, 1081, 3,
         {"take 1920x1081+d",
          "take 960x540", "blit 1920x1081+d>960x540 pass 0",
          "take 960x540", "blit 960x540>960x540 pass 1",
          "take 480x270", "blit 960x540>480x270 pass 1",
          "take 240x135", "blit 480x270>240x135 pass 1",
          "blit 1920x1081+d>frame pass 3 _BlurTex=240x135",
          "release 960x540", "release 960x540", "release 480x270", "release 240x135",
          "release 1920x1081+d"}},
        {"one level", 1920, 1080, 1,
         {"take 1920x1080+d",
          "take 960x540", "blit 1920x1080+d>960x540 pass 0",
          "take 960x540", "blit 960x540>960x540 pass 1",
          "blit 1920x1080+d>frame pass 3 _BlurTex=960x540",
          "release 960x540", "release 960x540",
          "release 1920x1080+d"}},
        {"four levels", 1920, 1080, 4,
         {"take 1920x1080+d",
          "take 960x540", "blit 1920x1080+d>960x540 pass 0",
          "take 960x540", "blit 960x540>960x540 pass 1",
          "take 480x270", "blit 960x540>480x270 pass 1",
          "take 240x135", "blit 480x270>240x135 pass 1",
          "take 120x67", "blit 240x135>120x67 pass 1",
          "blit 1920x1080+d>frame pass 3 _BlurTex=120x67",
          "release 960x540", "release 960x540", "release 480x270", "release 240x135", "release 120x67",
          "release 1920x1080+d"}},
        // The load refuses such a count; one set from code stays within the four slots.
        {"nine levels set from code", 1920, 1080, 9,
         {"take 1920x1080+d",
          "take 960x540", "blit 1920x1080+d>960x540 pass 0",
          "take 960x540", "blit 960x540>960x540 pass 1",
          "take 480x270", "blit 960x540>480x270 pass 1",
          "take 240x135", "blit 480x270>240x135 pass 1",
          "take 120x67", "blit 240x135>120x67 pass 1",
          "blit 1920x1080+d>frame pass 3 _BlurTex=120x67",
          "release 960x540", "release 960x540", "release 480x270", "release 240x135", "release 120x67",
          "release 1920x1080+d"}},
    };
    // One effect serves all the cases, so this also checks that a new level count takes effect on
    // the next frame without enabling the effect again.
    CustomBloomEffect* bloom = AddBloom();
    for (const BloomFrame& c : cases) {
        SCOPED_TRACE(c.name);
        bloom->iterations = c.iterations;
        EXPECT_EQ(RenderFrame(c.width, c.height), c.events);
        // Checked after each case, so a target that is not given back is reported under the level
        // count that kept it.
        EXPECT_EQ(m_renderer.Temporaries().TakenCount(), 0);
    }
}

// Sizes cannot tell targets apart here, since two of them are 960x540, so the ids are compared.
TEST_F(CustomBloomEffectTest, BindsTheBloomedLevelThatTheCompositeReadsAndNotAfterwards) {
    CustomBloomEffect* bloom = AddBloom();
    RenderFrame(1920, 1080);
    const auto& events = m_renderer.FrameTargetEvents();
    // The composite's "_BlurTex" is the very target the last blur wrote, not just one of its size.
    const auto lastBlur = std::find_if(events.rbegin(), events.rend(), [](const auto& e) {
        // Searching from the back finds the last of the three blurs, the one that wrote 240x135.
        return e.kind == Kind::Blit && e.pass == 1;
    });
    const auto composite = std::find_if(events.begin(), events.end(), [](const auto& e) {
        return e.kind == Kind::Blit && e.pass == 3;
    });
    // Both iterators are dereferenced below, so the test has to stop here if either blit is
    // absent.
    ASSERT_TRUE(lastBlur != events.rend() && composite != events.end());
    ASSERT_EQ(composite->boundTargets.size(), 1u);
    EXPECT_EQ(composite->boundTargets[0].target.id, lastBlur->destination.id);
    // The material keeps no binding to a target it has given back.
    EXPECT_TRUE(bloom->BloomMaterial()->RenderTextures().empty());
}

// The values are set after the effect was enabled and its material made, so they can only reach
// the material while a frame is rendered. That is why RenderFrame comes before the checks.
TEST_F(CustomBloomEffectTest, PassesItsSceneValuesToTheMaterial) {
    CustomBloomEffect* bloom = AddBloom();
    bloom->color = {1.0f, 0.5f, 0.25f, 1.0f};
    bloom->intensity = 2.5f;
    bloom->threshold = 0.6f;
    bloom->blurSize = 0.01f;
    RenderFrame(320, 180);
    const eng::Material* material = bloom->BloomMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Shader(), CustomBloomEffect::kShaderName);
    EXPECT_EQ(material->GetColor("_BloomTint"), (eng::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 2.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Threshold"), 0.6f);
    EXPECT_FLOAT_EQ(material->GetFloat("_BlurSize"), 0.01f);
}

// The material must exist as soon as the component is added, with no frame rendered. Disabling
// must destroy it, and enabling again must make a new one.
TEST_F(CustomBloomEffectTest, HoldsAHiddenUnsavedMaterialFromEnableToDisable) {
    CustomBloomEffect* bloom = AddBloom();
    // AddBloom sets no shader, yet the field already holds the one found by name.
    EXPECT_EQ(bloom->bloomShader, eng::Shader::Find(CustomBloomEffect::kShaderName));
    ASSERT_NE(bloom->BloomMaterial(), nullptr);
    EXPECT_EQ(bloom->BloomMaterial()->GetHideFlags(), eng::HideFlags::HideAndDontSave);
    // The id is kept rather than the pointer, because the material it names is gone after the
    // disable.
    const std::uint64_t first = bloom->BloomMaterial()->Id();
    bloom->SetEnabled(false);
    EXPECT_EQ(bloom->BloomMaterial(), nullptr);
    // A null pointer in the effect would only show that it let go of the material; the lookup by
    // id shows that the material itself no longer lives.
    EXPECT_EQ(eng::Material::FindLive(first), nullptr);
    bloom->SetEnabled(true);
    ASSERT_NE(bloom->BloomMaterial(), nullptr);
    EXPECT_NE(bloom->BloomMaterial()->Id(), first);
}

// A null renderer whose device cannot draw a given shader.
class RefusingRenderer : public NullRenderer {
public:
    explicit RefusingRenderer(const eng::Shader* refused) : m_refused(refused) {}
    // Shaders are compared by address, so every shader but the one given counts as supported.
    bool SupportsShader(const eng::Shader& shader) override { return &shader != m_refused; }

private:
    const eng::Shader* m_refused;
};

// The composite uses pass index 3, so the shader needs at least four passes.
TEST_F(CustomBloomEffectTest, TheNullRendererSupportsTheShaderItsFourPasses) {
    const eng::Shader* shader = eng::Shader::Find(CustomBloomEffect::kShaderName);
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->PassCount(), 4);
    // IsSupported takes no renderer, so this first pins down which one is in use when it is asked.
    EXPECT_EQ(eng::Renderer::InUse(), &m_renderer);
    EXPECT_TRUE(shader->IsSupported());
}

// The order of the set-up matters. The log capture is opened first to catch the warning, and the
// refusing renderer exists before the effect is added, because the effect checks its shader as it
// is enabled.
TEST_F(CustomBloomEffectTest, AnUnsupportedShaderSwitchesTheEffectOffAndTheCameraRendersWithoutIt) {
    eng::LogCapture log;
    RefusingRenderer refusing(eng::Shader::Find(CustomBloomEffect::kShaderName));
    CustomBloomEffect* bloom = AddBloom();
    EXPECT_FALSE(bloom->Enabled());
    EXPECT_EQ(bloom->BloomMaterial(), nullptr);
    EXPECT_TRUE(log.HasLine({"Bloom shader not found or not supported"}, eng::LogLevel::Warn));
    // The chain skips a disabled effect: the view is drawn straight into the frame.
    refusing.BeginFrame(320, 180);
    // The frame is driven by hand here, since RenderFrame would draw with the fixture's own
    // renderer.
    refusing.BeginPass("scene");
    eng::PostEffectChain::Render(refusing, *m_cameraComponent, [] {});
    refusing.EndPass();
    refusing.EndFrame();
    // With an effect in the chain the first event would be taking a full-size target; here not
    // even that happens.
    EXPECT_TRUE(refusing.FrameTargetEvents().empty());
}

// OnRenderImage is called directly, because the chain would skip a disabled effect and never reach
// the copy. Disabling is what leaves the effect without a material.
TEST_F(CustomBloomEffectTest, WithoutAMaterialTheFrameIsCopiedThroughUnchanged) {
    CustomBloomEffect* bloom = AddBloom();
    bloom->SetEnabled(false);
    m_renderer.BeginFrame(640, 360);
    m_renderer.BeginPass("scene");
    eng::RenderTexture* source = eng::RenderTexture::GetTemporary(640, 360, 24);
    // A null destination means the camera's output, which the events show as "frame".
    bloom->OnRenderImage(source, nullptr);
    eng::RenderTexture::ReleaseTemporary(source);
    m_renderer.EndPass();
    m_renderer.EndFrame();
    EXPECT_EQ(Describe(m_renderer.FrameTargetEvents()),
              (std::vector<std::string>{"take 640x360+d", "blit 640x360+d>frame copy", "release 640x360+d"}));
}

// The three counts lie just outside the accepted range of 1 to 4, or below zero. The template
// itself parses; the refusal comes from Instantiate, which returns null and fills in the error.
TEST_F(CustomBloomEffectTest, ALoadWithLevelsTheSlotsCannotHoldIsRefusedNamingTheObject) {
    for (int iterations : {0, 5, -1}) {
        SCOPED_TRACE(iterations);
        auto parsed = eng::ParseTemplate(fmt::format(R"({{"name": "Rig", "children": [{{"name": "Main Camera",
            "components": [{{"type": "CustomBloomEffect", "iterations": {}}}]}}]}})",
                                                     iterations),
                                         "Scenes/Bloom.scene.json");
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        std::string error;
        EXPECT_EQ(eng::Instantiate(parsed.Value(), nullptr, &error), nullptr);
        EXPECT_THAT(error, HasSubstr("Scenes/Bloom.scene.json"));
        // The node path begins with "Bloom", as the file name does, and not with the root's own
        // name "Rig".
        EXPECT_THAT(error, HasSubstr("node 'Bloom/Main Camera': CustomBloomEffect"));
        EXPECT_THAT(error, HasSubstr(fmt::format("not {}", iterations)));
    }
    // Both ends of the range are accepted, and the component's other values are loaded along with
    // the count.
    for (int iterations : {1, 4}) {
        auto parsed = eng::ParseTemplate(
            fmt::format(R"({{"name": "Cam", "components": [{{"type": "CustomBloomEffect", "iterations": {},
                "bloomShader": "Custom/CustomBloom", "threshold": 0.5}}]}})",
                        iterations),
            "Scenes/Bloom.scene.json");
        ASSERT_TRUE(parsed.Ok()) << parsed.Error();
        std::string error;
        eng::SceneObject* object = eng::Instantiate(parsed.Value(), nullptr, &error);
        ASSERT_NE(object, nullptr) << error;
        const auto* bloom = object->GetComponent<CustomBloomEffect>();
        EXPECT_EQ(bloom->iterations, iterations);
        EXPECT_FLOAT_EQ(bloom->threshold, 0.5f);
    }
}

// Unlike a bad level count, an unknown shader name already fails in the parse, so there is nothing
// to instantiate.
TEST_F(CustomBloomEffectTest, AShaderNameNoShaderHoldsIsRefused) {
    auto parsed = eng::ParseTemplate(
        R"({"name": "Cam", "components": [{"type": "CustomBloomEffect", "bloomShader": "Custom/Nothing"}]})",
        "Scenes/Bloom.scene.json");
    EXPECT_FALSE(parsed.Ok());
    EXPECT_THAT(parsed.Error(), HasSubstr("no shader is called 'Custom/Nothing'"));
}

}  // namespace
