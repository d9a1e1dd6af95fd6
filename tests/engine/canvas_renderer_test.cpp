// The canvases of a frame as the renderer is asked to draw them, observed through the null renderer: which items,
// in which order, with which picture, shape, clip and font size.
#include "engine/core/texture.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using Item = NullRenderer::Item;
using Kind = NullRenderer::ItemKind;

// Each test builds a canvas, calls Render and then reads the recorded items back in drawing order.
class CanvasRendererTest : public test::UITest {
protected:
    // The scene ticks once before the frame is drawn. The screen is 1280 x 720 with its origin at
    // the bottom left and y pointing up, so its centre, from which most positions below are worked
    // out, is (640, 360).
    void Render() {
        Tick();
        RenderFrame(m_renderer, 1280, 720);
    }
    const std::vector<Item>& Items() const { return m_renderer.FrameItems(); }

    // Anchors and pivot are all at the middle, so the centre argument is an offset from the
    // parent's centre.
    Text* MakeText(std::string name, SceneObject* parent, Vector2 centre, Vector2 size, std::string text) {
        RectTransform* rect =
            MakeRect(std::move(name), parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size});
        Text* label = rect->GetSceneObject()->AddComponent<Text>();
        label->SetText(std::move(text));
        return label;
    }

    NullRenderer m_renderer;
};

TEST_F(CanvasRendererTest, AFrameDrawsEveryVisibleGraphicBackToFront) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* backdrop = MakeImage("Backdrop", canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
    backdrop->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Text* label = MakeText("Label", canvas, {0.0f, 200.0f}, {400.0f, 80.0f}, "Hello 你好");
    // Two by two pixels of four bytes each make the 16 bytes.
    auto picture = Texture::Create(2, 2, std::vector<std::uint8_t>(16, 255));
    RectTransform* rawRect = MakeRect("Raw", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64.0f, 32.0f}});
    RawImage* raw = rawRect->GetSceneObject()->AddComponent<RawImage>();
    raw->SetTexture(picture);
    raw->SetUvRect({0.25f, 0.0f, 0.5f, 1.0f});
    // Full transparency and an inactive object are two separate ways not to be drawn; neither
    // graphic may reach the renderer, which leaves three items.
    MakeImage("Hidden", canvas, {}, {10.0f, 10.0f})->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    MakeImage("Inactive", canvas, {}, {10.0f, 10.0f})->GetSceneObject()->SetActive(false);

    Render();
    ASSERT_EQ(Items().size(), 3u);
    // The raw image counts as a sprite next to the backdrop. Two quads of two triangles give the 4
    // below, so the text adds none.
    EXPECT_EQ(m_renderer.FrameStats().sprites, 2);
    EXPECT_EQ(m_renderer.FrameStats().texts, 1);
    EXPECT_EQ(m_renderer.FrameStats().triangles, 4);

    EXPECT_EQ(Items()[0].kind, Kind::Sprite);
    EXPECT_EQ(Items()[0].color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // Corner 0 is the bottom left and corner 2 the top right.
    test::ExpectPoint(Items()[0].corners[0], {0.0f, 0.0f});
    test::ExpectPoint(Items()[0].corners[2], {1280.0f, 720.0f});

    EXPECT_EQ(Items()[1].kind, Kind::Text);
    EXPECT_EQ(Items()[1].text, label->GetText());
    EXPECT_EQ(Items()[1].font, "");
    // The label keeps its default font size, which a canvas without scaling passes on unchanged.
    EXPECT_EQ(Items()[1].pixelSize, 14);
    // The label's centre is (640, 360 + 200); taking off half of 400 x 80 gives (440, 520).
    test::ExpectPoint(Items()[1].corners[0], {440.0f, 520.0f});

    EXPECT_EQ(Items()[2].textureId, picture->Id());
    EXPECT_EQ(Items()[2].uvRect, (Rect{0.25f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(m_renderer.FramesRendered(), 1);
}

TEST_F(CanvasRendererTest, ImagesPassTheirPictureAndFillShape) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* sprite = MakeImage("Sprite", canvas, {}, {100.0f, 100.0f});
    sprite->SetSprite("Assets/GameMain/Res/Skin/1.png");
    Image* bar = MakeImage("Bar", canvas, {}, {100.0f, 100.0f});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Image* ring = MakeImage("Ring", canvas, {}, {100.0f, 100.0f});
    ring->SetType(ImageType::Filled);
    ring->SetFillMethod(FillMethod::Radial360);
    ring->SetFillAmount(0.6f);
    Image* emptyBar = MakeImage("Empty", canvas, {}, {100.0f, 100.0f});
    emptyBar->SetType(ImageType::Filled);
    emptyBar->SetFillAmount(0.0f);

    Render();
    ASSERT_EQ(Items().size(), 3u) << "a fill of 0 draws nothing";
    EXPECT_EQ(Items()[0].asset, "Assets/GameMain/Res/Skin/1.png");
    // A sprite given by name travels as that name, with texture id 0; an id is set only for a
    // texture held in memory.
    EXPECT_EQ(Items()[0].textureId, 0u);
    // The renderer gets exactly the outline that the image works out for its fill.
    EXPECT_EQ(Items()[1].fan, bar->FillShape());
    EXPECT_EQ(Items()[2].fan, ring->FillShape());
    // A fill of 0.6 is a sweep of 216 degrees, which passes at least two corners of the square.
    // Together with the centre and the two ends of the sweep that makes five points, more than a
    // plain quad has.
    EXPECT_GT(Items()[2].fan.size(), 4u);
}

TEST_F(CanvasRendererTest, AnInMemoryTextureWinsAndPreserveAspectFitsIt) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Picture", canvas, {}, {100.0f, 100.0f});
    auto wide = Texture::Create(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200));
    image->SetTexture(wide);
    image->SetPreserveAspect(true);

    Render();
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(Items()[0].textureId, wide->Id());
    // A 2:1 picture in a 100 x 100 box centred on the screen: 100 x 50, centred by the pivot.
    test::ExpectPoint(Items()[0].corners[0], {590.0f, 335.0f});
    // Half the fitted size on either side of the screen centre: 640 + 50 and 360 + 25, with the
    // height cut to 100 * 2 / 4 = 50.
    test::ExpectPoint(Items()[0].corners[2], {690.0f, 385.0f});
}

TEST_F(CanvasRendererTest, MaskedItemsCarryTheMaskRectangleAsClip) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* window = MakeImage("Window", canvas, {0.0f, 0.0f}, {200.0f, 100.0f});
    window->GetSceneObject()->AddComponent<Mask>();
    Image* inner = MakeImage("Inner", window->GetSceneObject(), {0.0f, 0.0f}, {600.0f, 600.0f});
    Image* nested = MakeImage("NestedWindow", inner->GetSceneObject(), {100.0f, 0.0f}, {100.0f, 400.0f});
    // Hiding the mask's graphic must not switch off its clipping: the child below is still cut by
    // this rectangle.
    nested->GetSceneObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImage("Deep", nested->GetSceneObject(), {}, {50.0f, 50.0f});
    MakeImage("After", canvas, {}, {10.0f, 10.0f});

    Render();
    ASSERT_EQ(Items().size(), 4u) << "the nested mask's own graphic is hidden";
    // A mask clips its children and not its own graphic, so the outer window is drawn without a
    // clip.
    EXPECT_EQ(Items()[0].clip, std::nullopt);
    // The window is 200 x 100 around (640, 360), so it starts at (540, 310).
    const Rect windowRect{540.0f, 310.0f, 200.0f, 100.0f};
    ASSERT_TRUE(Items()[1].clip.has_value());
    test::ExpectRect(*Items()[1].clip, windowRect);
    // Both masks: x 690..740 (the nested one starts at 690), y 310..410 (the outer one).
    ASSERT_TRUE(Items()[2].clip.has_value());
    // The nested window is centred at x 740 and spans 690..790, but the outer one ends at 740,
    // which leaves a width of 50. Its height of 400 is cut to the outer 100.
    test::ExpectRect(*Items()[2].clip, {690.0f, 310.0f, 50.0f, 100.0f});
    // This image is a sibling of the window, so the clip has to be lifted again before it is
    // drawn.
    EXPECT_EQ(Items()[3].clip, std::nullopt);
    // The clip goes from none to the window, then to the overlap, then back to none.
    EXPECT_EQ(m_renderer.FrameStats().clipChanges, 3);
}

TEST_F(CanvasRendererTest, FontSizesScaleWithTheCanvas) {
    // Pixels are the font size times screen over reference. In the last row 25 * 2 / 3 = 16.67
    // becomes 17, where cutting off the fraction would give 16.
    const struct {
        Vector2 reference;
        int fontSize;
        int pixels;
    } cases[] = {
        {{0.0f, 0.0f}, 20, 20},        // one unit per pixel
        {{640.0f, 360.0f}, 20, 40},    // the screen is twice the reference
        {{1920.0f, 1080.0f}, 25, 17},  // two thirds, rounded
    };
    for (const auto& c : cases) {
        SceneObject* canvas = MakeCanvas("Canvas");
        canvas->GetComponent<Canvas>()->SetReferenceResolution(c.reference);
        Text* label = MakeText("Label", canvas, {}, {100.0f, 40.0f}, "x");
        label->SetFontSize(c.fontSize);
        label->SetFont("Fonts/Other");
        label->SetAlignment(TextAnchor::LowerRight);
        label->SetWrap(false);
        Render();
        ASSERT_EQ(Items().size(), 1u);
        EXPECT_EQ(Items()[0].pixelSize, c.pixels) << "reference " << c.reference.x;
        EXPECT_EQ(Items()[0].font, "Fonts/Other");
        // Alignment arrives as fractions of the box: x 1 is the right edge and y 0 the bottom.
        EXPECT_EQ(Items()[0].alignment, (Vector2{1.0f, 0.0f}));
        EXPECT_FALSE(Items()[0].wrap);
        // Removes the canvas and ticks before the next case; a canvas left over would add a second
        // item to the next frame.
        Destroy(canvas);
        Tick();
    }
}

}  // namespace
}  // namespace eng
