// What every back-end counts of a frame, observed through the null renderer, and what it records of each item.
#include "engine/core/texture.h"
#include "engine/render/null_renderer.h"

#include <gtest/gtest.h>

#include <array>

namespace eng {
namespace {

// Drives a null renderer through whole frames and checks what it publishes when they end: the
// counts and the recorded items. Calls nest as frame, pass, then draws and clip changes. The
// sprite and text tests share this 100 by 50 quad, since they check counting and recording rather
// than placement. The last test needs no frame, as it only asks for picture sizes.
constexpr ScreenQuad kQuad{Vector2{10.0f, 20.0f}, Vector2{10.0f, 70.0f}, Vector2{110.0f, 70.0f},
                           Vector2{110.0f, 20.0f}};

SpriteDraw Sprite(Color color = Color::kWhite) {
    SpriteDraw sprite;
    sprite.corners = kQuad;
    sprite.color = color;
    return sprite;
}

TEST(NullRendererTest, CountsTheItemsOfAFrameOnceItEnds) {
    NullRenderer renderer;
    renderer.BeginFrame(1280, 720);
    renderer.BeginPass("canvas");
    renderer.DrawSprite(Sprite());
    const std::array<Vector2, 5> pie{Vector2{0.5f, 0.5f}, Vector2{0.5f, 1.0f}, Vector2{1.0f, 1.0f}, Vector2{1.0f, 0.0f},
                                     Vector2{0.5f, 0.0f}};
    // Five points make a fan of 5 - 2 = 3 triangles, while the sprite before it, with its fan left
    // at the default, counts as 2.
    SpriteDraw fan = Sprite();
    fan.fan = pie;
    renderer.DrawSprite(fan);
    TextDraw text;
    text.text = "score";
    text.corners = kQuad;
    renderer.DrawText(text);
    renderer.EndPass();
    // Read between EndPass and EndFrame on purpose: three items are already drawn, yet the counts
    // must still be those from before this frame.
    EXPECT_EQ(renderer.FrameStats(), RenderStats{}) << "the counts describe the last finished frame";
    renderer.EndFrame();

    RenderStats expected;
    expected.sprites = 2;
    expected.texts = 1;
    // The two sprites give 2 and 3; the text adds a draw call but no triangles.
    expected.triangles = 2 + 3;
    expected.drawCalls = 3;
    expected.passes = 1;
    EXPECT_EQ(renderer.FrameStats(), expected);
    EXPECT_EQ(renderer.FramesRendered(), 1);
    ASSERT_EQ(renderer.FrameItems().size(), 3u);
    EXPECT_EQ(renderer.FrameItems()[1].fan.size(), 5u);
    EXPECT_EQ(renderer.FrameItems()[2].text, "score");

    // An empty frame without even a pass must replace both the counts and the items of the one
    // before.
    renderer.BeginFrame(1280, 720);
    renderer.EndFrame();
    EXPECT_EQ(renderer.FrameStats(), RenderStats{}) << "every frame counts from zero";
    EXPECT_TRUE(renderer.FrameItems().empty());
}

TEST(NullRendererTest, ItemsThatShowNothingAreNotCounted) {
    NullRenderer renderer;
    renderer.BeginFrame(1280, 720);
    renderer.BeginPass("canvas");
    renderer.DrawSprite(Sprite(Color{1.0f, 1.0f, 1.0f, 0.0f}));  // invisible
    SpriteDraw emptyFill = Sprite();
    emptyFill.fan = {};  // a fill of 0
    renderer.DrawSprite(emptyFill);
    // Two points span no triangle (2 - 2 = 0), so the sprite is dropped like the empty fan.
    const std::array<Vector2, 2> line{Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}};
    SpriteDraw degenerate = Sprite();
    degenerate.fan = line;
    renderer.DrawSprite(degenerate);
    TextDraw empty;
    empty.corners = kQuad;
    renderer.DrawText(empty);
    renderer.EndPass();
    renderer.EndFrame();
    // The pass itself still counts although all four of its draws were dropped.
    EXPECT_EQ(renderer.FrameStats(), RenderStats{.passes = 1});
    EXPECT_TRUE(renderer.FrameItems().empty());
}

TEST(NullRendererTest, RecordsTheClipInForceAndCountsOnlyItsChanges) {
    NullRenderer renderer;
    const Rect clip{0.0f, 0.0f, 50.0f, 50.0f};
    renderer.BeginFrame(1280, 720);
    renderer.BeginPass("canvas");
    renderer.SetClipRect(std::nullopt);  // no change
    renderer.DrawSprite(Sprite());
    renderer.SetClipRect(clip);
    renderer.SetClipRect(clip);  // no change
    renderer.DrawSprite(Sprite());
    renderer.SetClipRect(std::nullopt);
    renderer.DrawSprite(Sprite());
    renderer.EndPass();
    renderer.EndFrame();
    // Of the four SetClipRect calls only none to clip and clip to none change anything.
    EXPECT_EQ(renderer.FrameStats().clipChanges, 2);
    ASSERT_EQ(renderer.FrameItems().size(), 3u);
    EXPECT_EQ(renderer.FrameItems()[0].clip, std::nullopt);
    EXPECT_EQ(renderer.FrameItems()[1].clip, clip);
    EXPECT_EQ(renderer.FrameItems()[2].clip, std::nullopt);

    renderer.BeginFrame(1280, 720);
    renderer.BeginPass("canvas");
    EXPECT_EQ(renderer.ClipRect(), std::nullopt) << "a frame starts unclipped";
    renderer.SetClipRect(clip);
    // The clip is left set here, so the unclipped start of the next pass must come from the
    // renderer.
    renderer.EndPass();
    renderer.BeginPass("overlay");
    EXPECT_EQ(renderer.ClipRect(), std::nullopt) << "so does each pass";
    renderer.EndPass();
    renderer.EndFrame();
}

TEST(NullRendererTest, KnowsOnlyTheSizeOfInMemoryPictures) {
    NullRenderer renderer;
    // Four bytes per pixel, so 3 by 2 needs 24.
    auto texture = Texture::Create(3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 255));
    EXPECT_EQ(renderer.PictureSize({texture.get(), {}}), (Vector2{3.0f, 2.0f}));
    EXPECT_EQ(renderer.PictureSize({nullptr, "Assets/GameMain/Res/a.png"}), std::nullopt);
    // A 0 by 0 picture must give no size at all, not a size of zero.
    auto empty = Texture::Create(0, 0, {});
    EXPECT_EQ(renderer.PictureSize({empty.get(), {}}), std::nullopt);
}

}  // namespace
}  // namespace eng
