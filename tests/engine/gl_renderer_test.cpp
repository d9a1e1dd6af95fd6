// The OpenGL back-end on SDL's offscreen driver (no X server): canvases drawn into a 1280 x 720 framebuffer and
// read back pixel by pixel, fills, masks, pictures from files and from memory, text, and screenshots.
#include "engine/core/application.h"
#include "engine/core/texture.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image_file.h"
#include "engine/render/render_frame.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "tests/engine/gl_fixture.h"
#include "tests/engine/ui_fixture.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace eng {
namespace {

using test::Describe;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::Near;
using test::ReadBack;
using test::ToColor32;

// The process's resident memory (VmRSS) in kilobytes; 0 when /proc is unreadable.
long ResidentKilobytes() {
    // The loop takes the first line that begins with the label; rfind with position 0 can match
    // only at the start of the line. substr(6) drops the six characters of "VmRSS:", and std::stol
    // skips the blanks and stops at the unit, so "VmRSS:   5120 kB" gives 5120. A file that does
    // not open ends the loop at once and yields the 0 that the memory test asserts against.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// Alpha is ignored, and the three colour channels must all pass, so pure red, green and blue never
// count. Half-covered glyph edges are left out too: white at 50% over red blends to about (255,
// 128, 128). Counts made with this are therefore lower than the number of pixels a glyph touches.
bool IsWhitish(Color32 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}

// One context and one renderer serve the whole suite, so the renderer's caches and running totals
// carry over from test to test. Tests that look at such totals take a `before` value and compare
// against it instead of expecting absolute numbers.
class GlRendererTest : public test::UITest {
protected:
    static void SetUpTestSuite() {
        // A failure here only leaves s_renderer null and the reason in s_error; SetUp turns that
        // into a failure of each test.
        s_renderer = test::OpenOffscreenRenderer(s_platform, &s_error);
    }
    static void TearDownTestSuite() {
        // The renderer goes first because its GL objects belong to the context that the platform
        // keeps alive.
        s_renderer.reset();
        s_platform.reset();
    }

    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so Gl() and
        // Clear() can dereference the renderer without a check of their own.
        ASSERT_TRUE(s_renderer) << "no offscreen GL: " << s_error;
        // The data path is global to the process. Setting it before each test also undoes the
        // temporary folder that the sprite test puts in its place.
        Application::SetDataPath(std::filesystem::path(PARKOUR_SOURCE_DIR) / "GameMain");
    }

    GlRenderer& Gl() { return *s_renderer; }
    // Background checks compare with the renderer's own clear colour, rounded to 8 bits, so they
    // do not depend on which colour it is.
    Color32 Clear() const { return ToColor32(s_renderer->ClearColor()); }

    // Runs a frame of the scene and draws it.
    ReadBack Render() {
        // The tick comes first so that the frame drawn reflects what the test has just changed in
        // the scene. The size is fixed at 1280 x 720, which the pixel coordinates throughout these
        // tests rely on: the canvas centre falls on (640, 360).
        Tick();
        RenderFrame(*s_renderer, 1280, 720);
        return ReadBack(s_renderer->ReadPixels());
    }

    Image* MakeColoredImage(std::string name, SceneObject* parent, Vector2 centre, Vector2 size, Color color) {
        Image* image = MakeImage(std::move(name), parent, centre, size);
        image->SetColor(color);
        return image;
    }
    Text* MakeText(std::string name, SceneObject* parent, Vector2 centre, Vector2 size, std::string text,
                   int fontSize) {
        // Both anchors and the pivot sit at the middle, so `centre` is an offset from the parent's
        // centre and `size` is absolute. On the full canvas, centre (0, 200) with size (400, 80)
        // covers 440..840 x 520..600.
        RectTransform* rect =
            MakeRect(std::move(name), parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size});
        Text* label = rect->GetSceneObject()->AddComponent<Text>();
        label->SetText(std::move(text));
        label->SetFontSize(fontSize);
        return label;
    }

    static inline std::unique_ptr<SdlPlatform> s_platform;
    static inline std::unique_ptr<GlRenderer> s_renderer;
    static inline std::string s_error;
};

TEST_F(GlRendererTest, DrawsACanvasOfImagesAndALabel) {
    SceneObject* canvas = MakeCanvas("Canvas");
    RectTransform* backdrop = MakeRect("Backdrop", canvas, {});
    backdrop->StretchOverParent();
    backdrop->GetSceneObject()->AddComponent<Image>()->SetColor(kRed);
    MakeColoredImage("Panel", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}, kBlue);
    Text* label = MakeText("Label", canvas, {0.0f, 200.0f}, {400.0f, 80.0f}, "Hello 你好", 40);
    label->SetAlignment(TextAnchor::MiddleCenter);

    const ReadBack frame = Render();
    ASSERT_EQ(frame.Width(), 1280);
    ASSERT_EQ(frame.Height(), 720);
    // The panel covers 540..740 x 310..410 with the upper bounds excluded. (540, 310) and (739,
    // 409) are its outermost pixels, while (539, 360) and (640, 410) lie one pixel outside and
    // must show the backdrop, so a shift by a single pixel fails. (300, 560) is beside the label
    // at its height.
    const struct {
        int x, y;
        Color expected;
    } points[] = {{0, 0, kRed},      {1279, 719, kRed}, {10, 700, kRed},  {640, 360, kBlue}, {540, 310, kBlue},
                  {739, 409, kBlue}, {539, 360, kRed},  {640, 410, kRed}, {300, 560, kRed}};
    for (const auto& p : points) {
        EXPECT_TRUE(Near(frame.At(p.x, p.y), ToColor32(p.expected)))
            << "at " << p.x << ", " << p.y << ": " << Describe(frame.At(p.x, p.y));
    }
    // The label's rectangle (440..840 x 520..600) shows white glyphs on the red backdrop, not one colour.
    const int glyphs = frame.Count(440, 520, 840, 600, IsWhitish);
    const int red = frame.Count(440, 520, 840, 600, [](Color32 c) { return Near(c, ToColor32(kRed)); });
    // Both bounds are low against the rectangle's 400 x 80 = 32,000 pixels, which leaves room for
    // differences in glyph rasterising. An empty label fails the first, a solid white block the
    // second.
    EXPECT_GT(glyphs, 500);
    EXPECT_GT(red, 5000);
    EXPECT_EQ(frame.Count(0, 0, 1280, 520, IsWhitish), 0) << "no glyph below the label";

    EXPECT_EQ(Gl().FrameStats().sprites, 2);
    EXPECT_EQ(Gl().FrameStats().texts, 1);
    EXPECT_EQ(Gl().FrameStats().drawCalls, 2) << "the two plain images share one batch, the label has its own";
}

TEST_F(GlRendererTest, FillsShowTheirShareOfTheImage) {
    // `filled` and `empty` are sample points with y going up. A vertical fill of 0.25 from the top
    // covers the heights 0.75 to 1, so 0.9 is filled and 0.6 is not. A clockwise radial fill of
    // 0.75 from the right runs through the bottom and the left up to the top, leaving only the
    // upper right quarter empty.
    const struct {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 filled;  // fractions of the image's rectangle
        Vector2 empty;
    } cases[] = {
        {FillMethod::Horizontal, kFillOriginLeft, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Horizontal, kFillOriginRight, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {FillMethod::Vertical, kFillOriginBottom, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {FillMethod::Vertical, kFillOriginTop, true, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
        {FillMethod::Radial360, kRadialOriginTop, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {FillMethod::Radial360, kRadialOriginTop, false, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
        {FillMethod::Radial360, kRadialOriginBottom, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {FillMethod::Radial360, kRadialOriginRight, true, 0.75f, {0.25f, 0.75f}, {0.75f, 0.75f}},
    };
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeColoredImage("Fill", canvas, {0.0f, 0.0f}, {200.0f, 200.0f}, kGreen);  // 540..740 x 260..460
    image->SetType(ImageType::Filled);
    const auto isGreen = [](Color32 c) { return Near(c, ToColor32(kGreen)); };
    // The same image is reused, so every round sets all four fill properties; one left out would
    // keep its value from the case before.
    for (const auto& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const ReadBack frame = Render();
        // Maps a fraction to a screen pixel of the image: (0.25, 0.5) becomes (540 + 50, 260 +
        // 100) = (590, 360).
        const auto at = [&](Vector2 f) {
            return frame.At(540 + static_cast<int>(f.x * 200.0f), 260 + static_cast<int>(f.y * 200.0f));
        };
        const std::string label = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                                  std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        EXPECT_TRUE(isGreen(at(c.filled))) << label << ": " << Describe(at(c.filled));
        EXPECT_TRUE(Near(at(c.empty), Clear())) << label << ": " << Describe(at(c.empty));
        // Two samples cannot tell a right shape from a wrong one that happens to hit both points,
        // so the area is checked as well. For an amount of 0.25 it is 10,000 pixels; the slack of
        // 600 equals three full rows or columns of 200 for the edges.
        const int covered = frame.Count(540, 260, 740, 460, isGreen);
        EXPECT_NEAR(covered, c.amount * 200 * 200, 600) << label;
    }
}

TEST_F(GlRendererTest, AMaskClipsItsChildrenToItsRectangle) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* window = MakeColoredImage("Window", canvas, {0.0f, 0.0f}, {200.0f, 100.0f}, kBlue);  // 540..740 x 310..410
    // The window's own blue is not drawn, but its rectangle still has to clip, so the area shows
    // green from the child and no blue.
    window->GetSceneObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The content would cover 340..940 x 60..660 if unclipped. All the points expected to be clear
    // below lie inside that area, so only the mask can keep them empty.
    MakeColoredImage("Content", window->GetSceneObject(), {0.0f, 0.0f}, {600.0f, 600.0f}, kGreen);
    // A sibling created after the window, not a child of it. It shows up red only if the clipping
    // ends with the mask's children.
    MakeColoredImage("Outside", canvas, {-400.0f, 0.0f}, {100.0f, 100.0f}, kRed);

    const ReadBack frame = Render();
    const Color32 green = ToColor32(kGreen);
    EXPECT_TRUE(Near(frame.At(640, 360), green));
    EXPECT_TRUE(Near(frame.At(540, 310), green)) << "the mask's first column and row are inside";
    EXPECT_TRUE(Near(frame.At(739, 409), green)) << "its last ones too";
    for (auto [x, y] : {std::pair{539, 360}, {740, 360}, {640, 309}, {640, 410}, {640, 600}}) {
        EXPECT_TRUE(Near(frame.At(x, y), Clear())) << "at " << x << ", " << y << ": " << Describe(frame.At(x, y));
    }
    // The count is exact and runs over the whole screen, so a missing row or a stray green pixel
    // far from the probed points fails it.
    EXPECT_EQ(frame.Count(0, 0, 1280, 720, [&](Color32 c) { return Near(c, green); }), 200 * 100);
    EXPECT_TRUE(Near(frame.At(240, 360), ToColor32(kRed))) << "what follows the mask is not clipped";
}

TEST_F(GlRendererTest, AScreenshotIsAPngOfTheFrameTopRowFirst) {
    SceneObject* canvas = MakeCanvas("Canvas");
    // Anchors from (0, 0.5) to (1, 1) with no extra size make the rectangle exactly the upper half
    // of the canvas, 360 rows high.
    RectTransform* top = MakeRect("TopHalf", canvas, {{0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}});
    top->GetSceneObject()->AddComponent<Image>()->SetColor(kGreen);
    // The returned pixels are not needed; the call is there to produce the frame that
    // SaveScreenshot writes out.
    Render();

    test_support::TempDir dir("parkour_screenshot");
    // The test does not create the "shots" folder, so the save succeeds only if it makes missing
    // parent folders.
    const auto file = dir.Path() / "shots/frame.png";
    std::string error;
    ASSERT_TRUE(Gl().SaveScreenshot(file, &error)) << error;
    auto decoded = ImageFile::Load(file);
    ASSERT_TRUE(decoded.Ok()) << decoded.Error();
    EXPECT_EQ(decoded->width, 1280);
    EXPECT_EQ(decoded->height, 720);
    // Indexes the decoded rows as stored, without the flip that ReadBack::At does. Row 359 is
    // therefore the last green one and row 360 the first of the cleared half; an image saved
    // bottom row first would swap the two colours.
    const auto pixel = [&](int x, int rowFromTop) {
        const std::uint8_t* p = &decoded->rgba[(static_cast<std::size_t>(rowFromTop) * 1280 + x) * 4];
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(Near(pixel(0, 0), ToColor32(kGreen))) << Describe(pixel(0, 0));
    EXPECT_TRUE(Near(pixel(1279, 359), ToColor32(kGreen)));
    EXPECT_TRUE(Near(pixel(0, 360), Clear())) << Describe(pixel(0, 360));
    EXPECT_TRUE(Near(pixel(640, 719), Clear()));
    EXPECT_EQ(pixel(640, 719).a, 255) << "screenshots are opaque";

    // A regular file cannot act as a parent folder, so this save has to fail, and the message has
    // to name the path it could not write.
    dir.Write("blocker", "a file where a folder should be");
    EXPECT_FALSE(Gl().SaveScreenshot(dir.Path() / "blocker/frame.png", &error));
    EXPECT_NE(error.find("blocker/frame.png"), std::string::npos) << error;
}

TEST_F(GlRendererTest, InMemoryTexturesUploadOncePerVersion) {
    SceneObject* canvas = MakeCanvas("Canvas");
    // A single texel is stretched over 100 x 100 pixels, so the screen centre shows exactly the
    // texture's colour.
    auto texture = Texture::Create(1, 1, {255, 0, 0, 255});
    RectTransform* rect = MakeRect("Raw", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f}});
    rect->GetSceneObject()->AddComponent<RawImage>()->SetTexture(texture);

    const int before = Gl().Textures().Stats().uploads;
    EXPECT_TRUE(Near(Render().At(640, 360), ToColor32(kRed)));
    EXPECT_EQ(Gl().Textures().Stats().uploads, before + 1);
    EXPECT_TRUE(Near(Render().At(640, 360), ToColor32(kRed)));
    EXPECT_EQ(Gl().Textures().Stats().uploads, before + 1) << "an unchanged texture is not sent again";

    // The component keeps the same Texture object and only its pixels change. The upload must
    // follow from the changed content, since a cache that looked at the object's identity alone
    // would go on showing red.
    ASSERT_TRUE(texture->SetPixels(1, 1, {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Render().At(640, 360), ToColor32(kBlue)));
    EXPECT_EQ(Gl().Textures().Stats().uploads, before + 2);
}

TEST_F(GlRendererTest, SpritesComeFromImageFilesUprightAndMissingOnesAreReportedOnce) {
    test_support::TempDir data("parkour_sprites");
    std::string error;
    // 2 x 2: green on top, blue below.
    ASSERT_TRUE(ImageFile::SavePng(
        data.Path() / "Res/two.png", 2, 2,
        std::vector<std::uint8_t>{0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255}, &error))
        << error;
    // The "Assets/GameMain/" prefix of a sprite's path stands for the data path, so
    // "Assets/GameMain/Res/two.png" now finds the file just saved in the temporary folder.
    Application::SetDataPath(data.Path());
    SceneObject* canvas = MakeCanvas("Canvas");
    MakeImage("Sprite", canvas, {0.0f, 0.0f}, {100.0f, 100.0f})->SetSprite("Assets/GameMain/Res/two.png");
    Image* missing = MakeColoredImage("Missing", canvas, {-300.0f, 0.0f}, {100.0f, 100.0f}, kRed);
    missing->SetSprite("Assets/GameMain/Res/none.png");
    Image* refused = MakeColoredImage("Refused", canvas, {300.0f, 0.0f}, {100.0f, 100.0f}, kGreen);
    // This path climbs out of the data folder. It is refused with an error of its own that
    // mentions '..', unlike the file that is merely absent, and the image keeps its plain colour.
    refused->SetSprite("Assets/GameMain/../outside.png");

    ReadBack frame = Render();
    // The second frame is what gives the error count below its meaning: two bad sprites over two
    // frames would log four errors if they were reported at every draw.
    frame = Render();
    // The sprite covers 310..410 in height with its colours meeting at 360. The samples at 400 and
    // 320 keep well away from that seam, where texture filtering could mix them; a picture drawn
    // upside down would swap them.
    EXPECT_TRUE(Near(frame.At(640, 400), ToColor32(kGreen))) << Describe(frame.At(640, 400));
    EXPECT_TRUE(Near(frame.At(640, 320), ToColor32(kBlue))) << Describe(frame.At(640, 320));
    EXPECT_TRUE(Near(frame.At(340, 360), ToColor32(kRed))) << "a missing picture leaves the plain colour";
    EXPECT_TRUE(Near(frame.At(940, 360), ToColor32(kGreen)));
    EXPECT_EQ(m_log.Count(LogLevel::Error), 2) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("none.png", LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("'..'", LogLevel::Error)) << m_log.Text();
}

TEST_F(GlRendererTest, TextSitsWhereItsAlignmentSays) {
    const struct {
        TextAnchor anchor;
        Vector2 centre;  // expected centre of the glyphs, as fractions of the label's rectangle
    } cases[] = {
        {TextAnchor::UpperLeft, {0.1f, 0.9f}},
        {TextAnchor::MiddleCenter, {0.5f, 0.5f}},
        {TextAnchor::LowerRight, {0.9f, 0.1f}},
    };
    SceneObject* canvas = MakeCanvas("Canvas");
    Text* label = MakeText("Label", canvas, {0.0f, 0.0f}, {400.0f, 200.0f}, "Hi", 30);  // 440..840 x 260..460
    for (const auto& c : cases) {
        label->SetAlignment(c.anchor);
        const ReadBack frame = Render();
        // The bounds start inside out, so the first glyph pixel sets all four. With no such pixel
        // maxX stays at -1, which the assertion below catches before the centre is worked out.
        int minX = 1280, maxX = -1, minY = 720, maxY = -1;
        for (int y = 0; y < 720; ++y) {
            for (int x = 0; x < 1280; ++x) {
                if (!IsWhitish(frame.At(x, y))) continue;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        ASSERT_GE(maxX, 0) << "no glyphs for anchor " << static_cast<int>(c.anchor);
        EXPECT_GE(minX, 440);
        EXPECT_LT(maxX, 840);
        EXPECT_GE(minY, 260);
        EXPECT_LT(maxY, 460);
        // Turns the middle of the inked box into a fraction of the label. Ink from 440 to 470 has
        // its middle at 455, giving 15 / 400 = 0.0375, within 0.1 of the 0.1 expected for the
        // left. The tolerances amount to 40 pixels across and 30 pixels up.
        const float centreX = ((minX + maxX) / 2.0f - 440.0f) / 400.0f;
        const float centreY = ((minY + maxY) / 2.0f - 260.0f) / 200.0f;
        EXPECT_NEAR(centreX, c.centre.x, 0.1f) << "anchor " << static_cast<int>(c.anchor);
        EXPECT_NEAR(centreY, c.centre.y, 0.15f) << "anchor " << static_cast<int>(c.anchor);
    }
}

TEST_F(GlRendererTest, LongTextWrapsAtTheLabelsWidthUnlessWrappingIsOff) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Text* label = MakeText("Label", canvas, {0.0f, 0.0f}, {200.0f, 300.0f}, "one two three four five six", 30);
    // The rectangle is 540..740 x 210..510; the glyphs start at its upper left.
    const auto rows = [](const ReadBack& frame) {
        int lowest = 720;
        for (int y = 0; y < 720; ++y) {
            if (frame.Count(0, y, 1280, y + 1, IsWhitish) > 0) lowest = std::min(lowest, y);
        }
        return 510 - lowest;  // height of the inked block below the top edge
    };
    const ReadBack wrapped = Render();
    EXPECT_EQ(wrapped.Count(740, 0, 1280, 720, IsWhitish), 0) << "nothing runs past the right edge";
    EXPECT_GT(rows(wrapped), 50) << "the words take more than one line";

    label->SetWrap(false);
    // Text, font and size are unchanged since the last frame, so a cached picture may be reused
    // only if the wrap setting is part of what identifies it.
    const ReadBack overflowing = Render();
    EXPECT_GT(overflowing.Count(740, 0, 1280, 720, IsWhitish), 100) << "one line runs past the right edge";
    EXPECT_LT(rows(overflowing), 45) << "one line of 30-pixel glyphs";
}

TEST_F(GlRendererTest, TextIsLaidOutOnceAndAMissingFontFallsBackWithOneWarning) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Text* label = MakeText("Label", canvas, {0.0f, 0.0f}, {400.0f, 100.0f}, "Coins: 12", 30);
    // The constructor helper leaves the font alone, so the unknown name is set before the first
    // frame and no picture in the default font has been made for this label.
    label->SetFont("Fonts/NoSuchFont");

    const int before = Gl().Textures().Stats().textsRendered;
    ReadBack frame = Render();
    EXPECT_GT(frame.Count(440, 310, 840, 410, IsWhitish), 100) << "drawn with the default font";
    frame = Render();
    EXPECT_EQ(Gl().Textures().Stats().textsRendered, before + 1) << "the same text is drawn from the cache";
    label->SetText("Coins: 13");
    Render();
    EXPECT_EQ(Gl().Textures().Stats().textsRendered, before + 2);
    // Two different texts have been laid out with the unknown font by now, so the single warning
    // is per font and not per layout.
    EXPECT_EQ(m_log.Count(LogLevel::Warn), 1) << m_log.Text();

    // The old text's picture goes once it has not been drawn for a while; the shown one stays.
    for (std::int64_t i = 0; i <= GlTextureCache::kTextKeepFrames; ++i) RenderFrame(Gl(), 1280, 720);
    // "Coins: 13" was drawn in every one of those frames, so it was never idle and did not have to
    // be made again. "Coins: 12" was not drawn in any of them; the count rising when it returns
    // below proves that its picture was dropped.
    EXPECT_EQ(Gl().Textures().Stats().textsRendered, before + 2);
    label->SetText("Coins: 12");
    Render();
    EXPECT_EQ(Gl().Textures().Stats().textsRendered, before + 3);
    EXPECT_TRUE(m_log.Contains("NoSuchFont", LogLevel::Warn)) << m_log.Text();
}

// A scene pass the test draws: a sprite over the whole screen.
class ScreenFillPass : public RenderPass {
public:
    explicit ScreenFillPass(Color color) : RenderPass("fill"), m_color(color) {}
    void Draw(Renderer& renderer) override {
        SpriteDraw sprite;
        // Corners in screen pixels, going round from the bottom left over the top left and top
        // right to the bottom right.
        sprite.corners = {Vector2{0.0f, 0.0f}, Vector2{0.0f, 720.0f}, Vector2{1280.0f, 720.0f}, Vector2{1280.0f, 0.0f}};
        sprite.color = m_color;
        renderer.DrawSprite(sprite);
    }

private:
    Color m_color;
};

TEST_F(GlRendererTest, TheCanvasPassDrawsOverTheScenePassesIntoATargetWithDepth) {
    MakeColoredImage("Panel", MakeCanvas("Canvas"), {0.0f, 0.0f}, {200.0f, 100.0f}, kBlue);  // 540..740 x 310..410
    // The renderer takes ownership of the pass and hands back a reference, which is the handle for
    // removing it. Scene passes draw in the order they were added, so the half-transparent green
    // lands on the red.
    RenderPass& fill = Gl().Passes().AddScenePass(std::make_unique<ScreenFillPass>(kRed));
    RenderPass& tint = Gl().Passes().AddScenePass(std::make_unique<ScreenFillPass>(Color{0.0f, 1.0f, 0.0f, 0.5f}));
    const ReadBack frame = Render();
    // The renderer outlives this test, so passes left in it would paint over the frames of later
    // ones. The pixels are already read back, and the frame statistics checked below still
    // describe the last frame drawn.
    Gl().Passes().RemoveScenePass(fill);
    Gl().Passes().RemoveScenePass(tint);

    EXPECT_TRUE(Near(frame.At(640, 360), ToColor32(kBlue))) << Describe(frame.At(640, 360));
    // Green at alpha 0.5 over red leaves half of each: 255 x 0.5 = 127.5, or about 128 in both
    // channels.
    EXPECT_TRUE(Near(frame.At(10, 10), Color32{128, 128, 0, 255}, 4))
        << "the second scene pass blends over the first: " << Describe(frame.At(10, 10));
    EXPECT_EQ(Gl().FrameStats().passes, 3);
    EXPECT_EQ(Gl().FrameStats().drawCalls, 3) << "one per pass: batches end with their pass";
    EXPECT_TRUE(Gl().FrameTarget().HasDepth());
    EXPECT_EQ(Gl().FrameTarget().Width(), 1280);
}

TEST_F(GlRendererTest, ManyOffscreenFramesKeepMemoryFlat) {
    // Frames that are never read back still have to be handed to the driver, as a window's swap does; held
    // back, their commands pile up inside it without bound.
    SceneObject* canvas = MakeCanvas("Canvas");
    RectTransform* backdrop = MakeRect("Backdrop", canvas, {});
    backdrop->StretchOverParent();
    backdrop->GetSceneObject()->AddComponent<Image>()->SetColor(kBlue);
    for (int i = 0; i < 20; ++i) {
        MakeColoredImage("Tile" + std::to_string(i), canvas, {-500.0f + 50.0f * i, 0.0f}, {40.0f, 40.0f}, kGreen);
    }
    Text* label = MakeText("Counter", canvas, {0.0f, 200.0f}, {400.0f, 80.0f}, "", 30);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Taking the number modulo 150 limits the label to 150 different texts, while a new
            // one still appears at each frame. The count continues from one call of the lambda to
            // the next.
            label->SetText("Frame " + std::to_string(Gl().FramesRendered() % 150));
            Tick();
            RenderFrame(Gl(), 1280, 720);
        }
    };
    frames(300);  // the text cache fills up to its steady size
    const long before = ResidentKilobytes();
    ASSERT_GT(before, 0) << "no VmRSS in /proc/self/status";
    // Taken only after the warm-up, since the cache still adds textures before that. The 600
    // frames that follow are four full rounds of the 150 texts, so both counts are made at the
    // same point of the cycle.
    const GlObjectCounts objects = Gl().Device().LiveObjects();
    EXPECT_GT(objects.textures, 100) << "the texts of the last frames are cached";
    frames(600);
    EXPECT_EQ(Gl().Device().LiveObjects(), objects) << "no GL object is made per frame without one going";
    const long grown = ResidentKilobytes() - before;
    // The skip comes after the object counts are compared, so that part of the test also holds
    // under the sanitizer.
    if (test_support::kAddressSanitizer) GTEST_SKIP() << "resident memory is not measured under AddressSanitizer";
    // 6 * 1024 KB is 6 MB, about 10 KB a frame over 600 frames. Allocator noise fits in that;
    // commands piling up for every frame would not.
    EXPECT_LT(grown, 6 * 1024) << "resident memory grew by " << grown << " KB over 600 frames";
}

}  // namespace
}  // namespace eng
