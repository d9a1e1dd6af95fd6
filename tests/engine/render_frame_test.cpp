// The passes of a frame, observed through the null back-end's record of each pass: the scene passes in the
// order they were added, the canvas pass last, and a failing pass that does not take the frame down with it.
#include "engine/render/render_frame.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/null_renderer.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace eng {
namespace {

// A scene pass whose drawing the test gives.
class ScriptedPass : public RenderPass {
public:
    // The name is what the pass is later looked up by in the null renderer's record, so the passes
    // of one test need different names.
    ScriptedPass(std::string name, std::function<void(Renderer&)> draw)
        : RenderPass(std::move(name)), m_draw(std::move(draw)) {}
    void Draw(Renderer& renderer) override { m_draw(renderer); }

private:
    // Runs again on each frame in which the pass draws, so a script must not count on being called
    // once.
    std::function<void(Renderer&)> m_draw;
};

constexpr Color kSky{0.2f, 0.4f, 1.0f, 1.0f};
constexpr Color kGround{0.3f, 0.6f, 0.1f, 1.0f};
constexpr Rect kClip{0.0f, 0.0f, 100.0f, 100.0f};

// A full-screen sprite of `color`, with the clip at `clip` first when given.
std::function<void(Renderer&)> DrawScreen(Color color, std::optional<Rect> clip = std::nullopt) {
    // Captures by value because the pass calls this after DrawScreen has returned; references to
    // `color` and `clip` would dangle by then.
    return [color, clip](Renderer& renderer) {
        // The clip is set and not taken back here. The tests count on that: when a later pass has
        // no clip, the change of pass dropped it and not this function.
        if (clip) renderer.SetClipRect(clip);
        SpriteDraw sprite;
        sprite.corners = {Vector2{0.0f, 0.0f}, Vector2{0.0f, 720.0f}, Vector2{1280.0f, 720.0f}, Vector2{1280.0f, 0.0f}};
        sprite.color = color;
        renderer.DrawSprite(sprite);
    };
}

std::vector<std::string> PassNames(const NullRenderer& renderer) {
    std::vector<std::string> names;
    for (const auto& pass : renderer.FramePasses()) names.push_back(pass.name);
    return names;
}

class RenderFrameTest : public test::UITest {
protected:
    void Render() {
        Tick();
        RenderFrame(m_renderer, 1280, 720);
    }

    NullRenderer m_renderer;
};

TEST_F(RenderFrameTest, ScenePassesDrawInTheOrderAddedAndTheCanvasPassLast) {
    // White differs from both screen colours, so an item's colour alone tells which pass it came
    // from.
    MakeImage("Badge", MakeCanvas("Canvas"), {0.0f, 0.0f}, {50.0f, 50.0f})->SetColor(Color::kWhite);
    RenderPassList& passes = m_renderer.Passes();
    // The list takes ownership. The reference is kept to name the pass again in RemoveScenePass
    // and is not used after that.
    RenderPass& sky = passes.AddScenePass(std::make_unique<ScriptedPass>("sky", DrawScreen(kSky, kClip)));
    passes.AddScenePass(std::make_unique<ScriptedPass>("ground", DrawScreen(kGround)));

    Render();
    EXPECT_EQ(PassNames(m_renderer), (std::vector<std::string>{"sky", "ground", CanvasPass::kName}));
    EXPECT_EQ(m_renderer.FrameStats().passes, 3);
    ASSERT_EQ(m_renderer.PassItems("sky").size(), 1u);
    EXPECT_EQ(m_renderer.PassItems("sky")[0].color, kSky);
    EXPECT_EQ(m_renderer.PassItems("sky")[0].clip, kClip);
    ASSERT_EQ(m_renderer.PassItems("ground").size(), 1u);
    EXPECT_EQ(m_renderer.PassItems("ground")[0].color, kGround);
    EXPECT_EQ(m_renderer.PassItems("ground")[0].clip, std::nullopt) << "a clip ends with its pass";
    ASSERT_EQ(m_renderer.PassItems(CanvasPass::kName).size(), 1u);
    EXPECT_EQ(m_renderer.PassItems(CanvasPass::kName)[0].color, Color::kWhite);
    ASSERT_EQ(m_renderer.FrameItems().size(), 3u) << "every pass's items, in drawing order";
    // Index 2 is the badge: the sky's sprite is item 0, the ground's is item 1, and the canvas
    // adds its one image after them.
    EXPECT_EQ(m_renderer.FrameItems()[2].color, Color::kWhite);

    EXPECT_TRUE(passes.RemoveScenePass(sky));
    EXPECT_FALSE(passes.RemoveScenePass(*passes.InOrder().back())) << "the canvas pass stays";
    // Added while the canvas pass is already in the list, and still expected before it in the next
    // frame.
    passes.AddScenePass(std::make_unique<ScriptedPass>("sky again", DrawScreen(kSky)));
    Render();
    EXPECT_EQ(PassNames(m_renderer), (std::vector<std::string>{"ground", "sky again", CanvasPass::kName}));
    // The record covers the latest frame: "sky" had one item after the first Render, and a name
    // without a pass gives an empty result.
    EXPECT_TRUE(m_renderer.PassItems("sky").empty());
}

TEST_F(RenderFrameTest, APassThatThrowsIsLoggedAndTheFrameGoesOn) {
    MakeImage("Badge", MakeCanvas("Canvas"), {0.0f, 0.0f}, {50.0f, 50.0f});
    m_renderer.Passes().AddScenePass(std::make_unique<ScriptedPass>("broken", [](Renderer& renderer) {
        // At the throw one item is recorded and the clip is still in force, which sets up both
        // checks below.
        DrawScreen(kSky, kClip)(renderer);
        throw std::runtime_error("no such mesh");
    }));
    m_renderer.Passes().AddScenePass(std::make_unique<ScriptedPass>("after", DrawScreen(kGround)));

    // The second round shows that a failing pass stays in the list and is called again; one error
    // per frame gives the count of 2.
    for (int frame = 1; frame <= 2; ++frame) {
        Render();
        EXPECT_EQ(m_renderer.FramesRendered(), frame) << "the frame ended";
        EXPECT_EQ(PassNames(m_renderer), (std::vector<std::string>{"broken", "after", CanvasPass::kName}));
        EXPECT_EQ(m_renderer.PassItems("broken").size(), 1u) << "what it drew before it threw stays";
        ASSERT_EQ(m_renderer.PassItems("after").size(), 1u);
        // If the clip were reset just on a pass's normal way out, the one left by "broken" would
        // show up here.
        EXPECT_EQ(m_renderer.PassItems("after")[0].clip, std::nullopt);
        EXPECT_EQ(m_renderer.PassItems(CanvasPass::kName).size(), 1u);
    }
    EXPECT_EQ(m_log.Count(LogLevel::Error), 2) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("The render pass 'broken' threw: no such mesh", LogLevel::Error)) << m_log.Text();
}

}  // namespace
}  // namespace eng
