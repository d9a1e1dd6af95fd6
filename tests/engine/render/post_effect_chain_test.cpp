// Render targets and post effects on the null back-end: the pool of temporary targets, blits, render targets
// bound to materials, and a camera's chain of post effects.
#include "engine/render/post_effect_chain.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/null_renderer.h"
#include "engine/render/post_effect.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace eng::test {
namespace {

using Kind = NullRenderer::TargetEventKind;
using Event = NullRenderer::TargetEvent;

// Opens a frame with one pass on the renderer; Close ends it, and the destructor does if the test did not.
class FrameScope {
public:
    // Beginning a frame also makes this renderer the one in use. RenderTexture::GetTemporary and
    // Graphics::Blit are not given a renderer by the tests, so they depend on this having
    // happened.
    FrameScope(Renderer& renderer, int width, int height) : m_renderer(renderer) {
        m_renderer.BeginFrame(width, height);
        m_renderer.BeginPass("scene");
    }
    ~FrameScope() { Close(); }
    void Close() {
        // Makes Close repeatable: a test can end the frame early to look at its events, and the
        // destructor then does not end it a second time.
        if (!m_open) return;
        m_open = false;
        m_renderer.EndPass();
        m_renderer.EndFrame();
    }

private:
    // Held by reference, so the renderer has to be declared before the scope and outlive it.
    Renderer& m_renderer;
    bool m_open = true;
};

// The events of one kind, in order.
std::vector<Event> OfKind(const std::vector<Event>& events, Kind kind) {
    std::vector<Event> out;
    for (const Event& e : events) {
        if (e.kind == kind) out.push_back(e);
    }
    return out;
}

TEST(RenderTexturePoolTest, ReusesOnlyAFreeTargetOfTheSameDescription) {
    NullRenderer renderer;
    FrameScope frame(renderer, 64, 64);
    RenderTexture* a = RenderTexture::GetTemporary(32, 16);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Width(), 32);
    EXPECT_EQ(a->Height(), 16);
    EXPECT_EQ(a->DepthBits(), 0);
    EXPECT_EQ(a->Format(), RenderTextureFormat::RGBA8);
    // A taken target is never handed out again.
    RenderTexture* b = RenderTexture::GetTemporary(32, 16);
    EXPECT_NE(b, a);
    RenderTexture::ReleaseTemporary(a);
    // Another size or depth makes a new one; the same description takes the one given back.
    RenderTexture* withDepth = RenderTexture::GetTemporary(32, 16, 24);
    RenderTexture* larger = RenderTexture::GetTemporary(32, 17);
    EXPECT_NE(withDepth, a);
    EXPECT_NE(larger, a);
    EXPECT_EQ(withDepth->DepthBits(), 24);
    // The free target matches in width, height, depth and format, so it comes back as the very
    // same object.
    EXPECT_EQ(RenderTexture::GetTemporary(32, 16), a);
    // These are a, b, withDepth and larger. Since a was taken again, none of the four is free.
    EXPECT_EQ(renderer.Temporaries().Size(), 4);
    EXPECT_EQ(renderer.Temporaries().TakenCount(), 4);
    // Sizes below a pixel are a pixel.
    RenderTexture* tiny = RenderTexture::GetTemporary(0, -3);
    EXPECT_EQ(tiny->Width(), 1);
    EXPECT_EQ(tiny->Height(), 1);
}

TEST(RenderTexturePoolTest, GivingBackTwiceOrSomethingElseChangesNothing) {
    NullRenderer renderer;
    FrameScope frame(renderer, 64, 64);
    RenderTexture* a = RenderTexture::GetTemporary(8, 8);
    // Has the size and depth of the target taken above but does not come from the pool, so giving
    // it back must not free that one: the taken count stays at 1.
    RenderTexture stranger({8, 8, 0});
    RenderTexture::ReleaseTemporary(&stranger);
    RenderTexture::ReleaseTemporary(nullptr);
    EXPECT_EQ(renderer.Temporaries().TakenCount(), 1);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture::ReleaseTemporary(a);
    EXPECT_EQ(renderer.Temporaries().TakenCount(), 0);
    // Ended by hand so the events of the finished frame can be read; the destructor then does
    // nothing.
    frame.Close();
    // One take and one release are recorded, nothing for the refused ones.
    const auto& events = renderer.FrameTargetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Take);
    EXPECT_EQ(events[1].kind, Kind::Release);
    EXPECT_EQ(events[1].target.id, a->InstanceId());
}

TEST(RenderTexturePoolTest, DropsTargetsLeftFreeForAWholeFrame) {
    NullRenderer renderer;
    // These handles do not keep a target alive: they read as null once it is dropped, which lets
    // the test see the drop without touching a dangling pointer.
    Ref<RenderTexture> kept;
    Ref<RenderTexture> unused;
    {
        FrameScope frame(renderer, 64, 64);
        kept = RenderTexture::GetTemporary(16, 16);
        unused = RenderTexture::GetTemporary(8, 8);
        RenderTexture::ReleaseTemporary(kept.Get());
        RenderTexture::ReleaseTemporary(unused.Get());
    }
    // Used in the frame that just ended: both stay for the next.
    EXPECT_TRUE(kept && unused);
    {
        FrameScope frame(renderer, 64, 64);
        // Only the 16 x 16 target is taken in this frame. The 8 x 8 one stays free from start to
        // end and is gone once the frame is over.
        EXPECT_EQ(RenderTexture::GetTemporary(16, 16), kept.Get());
        RenderTexture::ReleaseTemporary(kept.Get());
    }
    EXPECT_TRUE(kept);
    EXPECT_FALSE(unused) << "a target no frame took is dropped";
    EXPECT_EQ(renderer.Temporaries().Size(), 1);
}

TEST(RenderTexturePoolTest, NothingIsHandedOutWithoutARendererInUse) {
    // Holds only while no renderer is alive, so a renderer left over from another test would break
    // it.
    EXPECT_EQ(RenderTexture::GetTemporary(4, 4), nullptr);
    {
        NullRenderer renderer;
        // Being constructed is enough to become the one in use; no frame has begun yet.
        EXPECT_EQ(Renderer::InUse(), &renderer);
    }
    EXPECT_EQ(Renderer::InUse(), nullptr);
    EXPECT_EQ(RenderTexture::GetTemporary(4, 4), nullptr);
}

TEST(RenderTexturePoolTest, TheRendererInUseIsTheOneGivenAFrameLastAndThenTheOneStillAlive) {
    NullRenderer first;
    {
        NullRenderer second;
        // The one constructed last wins until a frame begins on the other.
        EXPECT_EQ(Renderer::InUse(), &second);
        { FrameScope frame(first, 8, 8); }
        EXPECT_EQ(Renderer::InUse(), &first);
        { FrameScope frame(second, 8, 8); }
    }
    // The one in use went: the other is still there to hand out targets.
    EXPECT_EQ(Renderer::InUse(), &first);
}

TEST(MaterialRenderTextureTest, ABoundTargetReplacesAnAssetOfTheNameAndReadsNullOnceDropped) {
    NullRenderer renderer;
    Material material("Custom/Test");
    // An asset path goes in first, so the binding below has something to replace under the same
    // name.
    material.SetTexture("_BlurTex", "Assets/GameMain/Res/a.png");
    {
        FrameScope frame(renderer, 64, 64);
        RenderTexture* target = RenderTexture::GetTemporary(8, 8);
        material.SetTexture("_BlurTex", target);
        EXPECT_EQ(material.GetRenderTexture("_BlurTex"), target);
        EXPECT_EQ(material.GetTexture("_BlurTex"), "");
        EXPECT_TRUE(material.HasProperty("_BlurTex"));
        // A copy binds the same target.
        Material copy(material);
        EXPECT_EQ(copy.GetRenderTexture("_BlurTex"), target);
        // Given back while still bound. The target outlives this frame, since it was used in it,
        // and is dropped after the idle frame that follows, in which it stays free throughout.
        RenderTexture::ReleaseTemporary(target);
    }
    { FrameScope idle(renderer, 64, 64); }
    // The material does not keep the target alive, and its binding reads null afterwards instead
    // of pointing at freed memory.
    EXPECT_EQ(material.GetRenderTexture("_BlurTex"), nullptr);
    material.SetTexture("_BlurTex", "Assets/GameMain/Res/b.png");
    // Setting an asset path removes the binding itself, even one whose target is already gone.
    EXPECT_TRUE(material.RenderTextures().empty());
    EXPECT_EQ(material.GetTexture("_BlurTex"), "Assets/GameMain/Res/b.png");
}

// A shader of three passes that draw nothing the null renderer would look at.
const Shader& ThreePassShader() {
    ShaderDefinition definition;
    definition.name = "Test/ThreePasses";
    definition.passes.resize(3);
    // Two tests call this. Registering a name again replaces the shader in place and returns the
    // same object, so the second call does no harm to references from the first. The valid passes
    // are 0 to 2.
    return *Shader::Register(std::move(definition));
}

TEST(GraphicsBlitTest, RecordsSizesShaderAndPassAndCopiesPlainlyWithoutAMaterial) {
    NullRenderer renderer;
    Material material(ThreePassShader().Name());
    RenderTexture* source = nullptr;
    RenderTexture* half = nullptr;
    {
        FrameScope frame(renderer, 640, 360);
        source = RenderTexture::GetTemporary(640, 360, 24);
        half = RenderTexture::GetTemporary(320, 180);
        // Pass 2 is the last of the three, and a value other than the default 0 shows that the
        // number is passed through.
        Graphics::Blit(source, half, &material, 2);
        EXPECT_EQ(renderer.RenderTarget(), half) << "a blit leaves its destination current";
        // Without a destination the blit goes to the camera's output, here the frame, and without
        // a material it is a plain copy.
        Graphics::Blit(half, nullptr);
        EXPECT_EQ(renderer.RenderTarget(), nullptr);
        Graphics::Blit(nullptr, half);  // nothing to draw
        RenderTexture::ReleaseTemporary(source);
        RenderTexture::ReleaseTemporary(half);
    }
    const std::vector<Event> blits = OfKind(renderer.FrameTargetEvents(), Kind::Blit);
    // Three blits were asked for and two recorded: the one with a null source leaves no event.
    ASSERT_EQ(blits.size(), 2u);
    // The targets can still be asked for their ids after the frame, because those given back
    // during a frame survive its end.
    EXPECT_EQ(blits[0].source, (NullRenderer::TargetRef{source->InstanceId(), 640, 360, 24}));
    EXPECT_EQ(blits[0].destination.id, half->InstanceId());
    EXPECT_EQ(blits[0].destination.width, 320);
    EXPECT_EQ(blits[0].shader, "Test/ThreePasses");
    EXPECT_EQ(blits[0].pass, 2);
    // To the camera's output: the frame, id 0 at the frame's size; a plain copy has no shader.
    EXPECT_EQ(blits[1].destination.id, 0u);
    EXPECT_EQ(blits[1].destination.width, 640);
    EXPECT_EQ(blits[1].destination.height, 360);
    EXPECT_EQ(blits[1].shader, "");
    EXPECT_EQ(blits[1].pass, 0);
}

TEST(GraphicsBlitTest, AnUnknownShaderOrPassIsAPlainCopyWarnedAboutOnce) {
    LogCapture log;
    NullRenderer renderer;
    Material unknown("Test/NoSuchShader");
    Material known(ThreePassShader().Name());
    {
        FrameScope frame(renderer, 64, 64);
        RenderTexture* source = RenderTexture::GetTemporary(64, 64);
        for (int i = 0; i < 2; ++i) {
            Graphics::Blit(source, nullptr, &unknown, 0);
            // The passes are numbered 0 to 2, so 3 is the first number out of range.
            Graphics::Blit(source, nullptr, &known, 3);
        }
        RenderTexture::ReleaseTemporary(source);
    }
    const std::vector<Event> blits = OfKind(renderer.FrameTargetEvents(), Kind::Blit);
    // Both faults still draw: two blits in each of two rounds, each recorded as a plain copy with
    // an empty shader name.
    ASSERT_EQ(blits.size(), 4u);
    for (const Event& blit : blits) EXPECT_EQ(blit.shader, "");
    // One warning for the unknown shader and one for the unknown pass; the second round adds none,
    // or there would be four.
    EXPECT_EQ(log.Count(LogLevel::Warn), 2);
    EXPECT_TRUE(log.HasLine({"Test/NoSuchShader", "no shader of that name"}));
    EXPECT_TRUE(log.HasLine({"Test/ThreePasses", "pass 3", "no such pass"}));
}

// A post effect that notes what it was given and blits its source on (or throws, or does nothing, on request).
class NotingEffect : public Component, public PostEffect {
public:
    // The journal is kept by reference, so several effects and the view's own drawing can write to
    // one list and their order can be compared.
    NotingEffect(std::vector<std::string>& journal, std::string label) : m_journal(journal), m_label(label) {}

    enum class Mode { Copy, Throw };
    Mode mode = Mode::Copy;
    RenderTexture* source = nullptr;
    RenderTexture* destination = nullptr;
    // Needed because null is also a real value for destination: the last effect in a chain gets
    // it. The pointers alone cannot tell a call from no call.
    bool called = false;

    void OnRenderImage(RenderTexture* src, RenderTexture* dst) override {
        called = true;
        source = src;
        destination = dst;
        m_journal.push_back(m_label);
        // Throws before the blit, so nothing has been written to dst and passing the picture on is
        // left to the chain.
        if (mode == Mode::Throw) {
            // Halfway through its work: a level of its own is taken and not given back.
            RenderTexture::GetTemporary(src->Width() / 2, src->Height() / 2);
            throw std::runtime_error("broken effect");
        }
        Graphics::Blit(src, dst);
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

// Puts every effect on one camera object and renders whole frames through the chain. The view and
// the effects write their names to m_order, and the targets seen on the way are kept for the
// checks after the frame.
class PostEffectChainTest : public SceneTest {
protected:
    // The chain is handed a component and finds the effects on the same object, so a Plain
    // component is enough here in place of a real camera.
    PostEffectChainTest() : m_camera(Make("Camera")) { m_cameraComponent = m_camera->AddComponent<Plain>(); }

    // Effects run in the order they are added, so the order of these calls in a test is the order
    // expected in m_order.
    NotingEffect* AddEffect(std::string label) { return m_camera->AddComponent<NotingEffect>(m_order, label); }

    // One frame of 1920 x 1080 whose scene pass runs the camera's chain; notes the target the view is drawn into.
    void RenderFrame() {
        FrameScope frame(m_renderer, 1920, 1080);
        PostEffectChain::Render(m_renderer, *m_cameraComponent, [this] {
            ++m_viewDraws;
            // The chain picks the target before it calls back, so the current target at this
            // moment is where the view will land.
            m_viewTarget = m_renderer.RenderTarget();
            m_order.push_back("view");
        });
        // Read before the frame closes, to see what the chain leaves current for whatever draws
        // next.
        m_targetAfterChain = m_renderer.RenderTarget();
    }

    NullRenderer m_renderer;
    SceneObject* m_camera;
    Component* m_cameraComponent;
    std::vector<std::string> m_order;
    int m_viewDraws = 0;
    // Null before the first frame and also when the view goes straight to the frame; m_viewDraws
    // tells the two apart.
    RenderTexture* m_viewTarget = nullptr;
    RenderTexture* m_targetAfterChain = nullptr;
};

TEST_F(PostEffectChainTest, WithoutAnEnabledEffectTheViewGoesStraightToTheFrame) {
    NotingEffect* disabled = AddEffect("disabled");
    disabled->SetEnabled(false);
    RenderFrame();
    EXPECT_EQ(m_viewDraws, 1);
    EXPECT_EQ(m_viewTarget, nullptr);
    EXPECT_FALSE(disabled->called);
    // With nothing enabled the chain takes no target at all, so a camera without effects pays for
    // no extra copy.
    EXPECT_TRUE(m_renderer.FrameTargetEvents().empty());
}

TEST_F(PostEffectChainTest, OneEffectReadsTheViewFromAFrameSizedTargetWithDepthAndWritesTheFrame) {
    NotingEffect* effect = AddEffect("bloom");
    RenderFrame();
    EXPECT_EQ(m_order, (std::vector<std::string>{"view", "bloom"}));
    ASSERT_NE(m_viewTarget, nullptr);
    EXPECT_EQ(effect->source, m_viewTarget);
    EXPECT_EQ(effect->destination, nullptr) << "the last effect writes the camera's output";
    EXPECT_EQ(m_targetAfterChain, nullptr);
    const auto& events = m_renderer.FrameTargetEvents();
    // The order matters: the view's target is taken, read by the effect's blit, and only then
    // given back.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Take);
    // The view is drawn with 24 depth bits, while GetTemporary gives none unless asked.
    EXPECT_EQ(events[0].target, (NullRenderer::TargetRef{m_viewTarget->InstanceId(), 1920, 1080, 24}));
    EXPECT_EQ(events[1].kind, Kind::Blit);
    EXPECT_EQ(events[1].destination.id, 0u);
    EXPECT_EQ(events[2].kind, Kind::Release);
    EXPECT_EQ(events[2].target.id, m_viewTarget->InstanceId());
    EXPECT_EQ(m_renderer.Temporaries().TakenCount(), 0);
}

TEST_F(PostEffectChainTest, EffectsRunInComponentOrderEachReadingTheOneBefore) {
    NotingEffect* first = AddEffect("first");
    NotingEffect* off = AddEffect("off");
    // Sits between the two enabled effects, so the check that second reads what first wrote also
    // shows that a disabled one leaves no gap.
    off->SetEnabled(false);
    NotingEffect* second = AddEffect("second");
    RenderFrame();
    EXPECT_EQ(m_order, (std::vector<std::string>{"view", "first", "second"}));
    // The picture goes from the view's target through first into a second target of the frame's
    // size, and from there through second into the frame.
    EXPECT_EQ(first->source, m_viewTarget);
    ASSERT_NE(first->destination, nullptr);
    EXPECT_NE(first->destination, m_viewTarget);
    EXPECT_EQ(first->destination->Width(), 1920);
    EXPECT_EQ(first->destination->Height(), 1080);
    EXPECT_EQ(second->source, first->destination);
    EXPECT_EQ(second->destination, nullptr);
    EXPECT_EQ(m_renderer.Temporaries().TakenCount(), 0);
}

TEST_F(PostEffectChainTest, AnEffectThatThrowsIsLoggedItsSourceCopiedOnAndWhatItTookGivenBack) {
    AddEffect("broken")->mode = NotingEffect::Mode::Throw;
    NotingEffect* after = AddEffect("after");
    // One frame would not show a leak; over three, a target left taken would make the pool grow.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // The journal only ever grows, so it is emptied to compare each frame on its own.
        m_order.clear();
        RenderFrame();
        EXPECT_EQ(m_order, (std::vector<std::string>{"view", "broken", "after"}));
        const std::vector<Event> blits = OfKind(m_renderer.FrameTargetEvents(), Kind::Blit);
        // The broken effect throws before blitting, so the first blit is the chain's copy in its
        // place and the second is made by the effect after it.
        ASSERT_EQ(blits.size(), 2u);
        EXPECT_EQ(blits[0].source.id, m_viewTarget->InstanceId());
        EXPECT_EQ(blits[0].destination.id, after->source->InstanceId()) << "the next effect reads the copy";
        EXPECT_EQ(blits[1].destination.id, 0u);
        // Every frame reuses the same targets: nothing the broken effect took stays taken.
        EXPECT_EQ(m_renderer.Temporaries().TakenCount(), 0);
        // The view's target, the one between the two effects, and the 960 x 540 level the broken
        // effect took, which the chain has to give back for it.
        EXPECT_EQ(m_renderer.Temporaries().Size(), 3);
    }
    EXPECT_TRUE(m_log.Contains("broken effect"));
}

}  // namespace
}  // namespace eng::test
