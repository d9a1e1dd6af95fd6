/*
 * Checks how a canvas turns screen pixels into canvas units and how settings on parents reach the
 * objects below. The scale comes from the screen size, the reference resolution and the match
 * factor; the root rectangle and its children are then laid out in units and mapped back to
 * pixels. Nested canvases take their scale from the root, and canvas groups combine their alpha
 * and interaction flags down the tree.
 */
#include "engine/ui/canvas.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/engine_test.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::test {
namespace {

class CanvasScaleFactorTest : public eng::test::EngineTest {};

TEST_F(CanvasScaleFactorTest, FollowsTheReferenceResolutionAndTheMatchFactor) {
    struct Case {
        Vector2 screen, reference;
        float match;
        float expected;
    };
    const Case cases[] = {
        {{1280, 720}, {1280, 720}, 0.0f, 1.0f},
        {{1280, 720}, {1920, 1080}, 0.0f, 1280.0f / 1920.0f},
        {{1280, 720}, {1080, 1920}, 0.0f, 1280.0f / 1080.0f},     // by width
        {{1280, 720}, {1080, 1920}, 1.0f, 720.0f / 1920.0f},      // by height
        {{1280, 720}, {800, 600}, 0.5f, std::sqrt(1.6f * 1.2f)},  // the geometric mean halfway
        {{2400, 1080}, {1920, 1080}, 0.25f, std::pow(1.25f, 0.75f)},
        {{1280, 720}, {0, 0}, 0.0f, 1.0f},  // no reference: one unit per pixel
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Canvas::ComputeScaleFactor(c.screen, c.reference, c.match), c.expected, 1e-4f)
            << c.reference.x << "x" << c.reference.y << " match " << c.match;
    }
}

class CanvasTest : public UITest {};

TEST_F(CanvasTest, ARootCanvasCoversTheScreenInCanvasUnits) {
    SceneObject* canvasObject = MakeCanvas("Canvas");
    Canvas* canvas = canvasObject->GetComponent<Canvas>();
    canvas->SetReferenceResolution({1920, 1080});
    // A rectangle of 100 x 50 units held 10 units in from the far corner. Its near edge therefore
    // lies 110 units from the right side: 1280 - 110 * 2 / 3 = 1206.67 pixels.
    RectTransform* corner = MakeRect("Corner", canvasObject, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    auto* root = canvas->GetRectTransform();

    // 1280 x 720 against 1920 x 1080: two thirds of a pixel per unit, and the canvas is 1920 x 1080 units.
    EXPECT_NEAR(canvas->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    // The local rectangle is centered on its pivot, so it starts at minus half the size, while the
    // screen rectangle starts at 0.
    ExpectRect(root->Rect(), {-960, -540, 1920, 1080});
    ExpectRect(root->ScreenRect(), {0, 0, 1280, 720});
    ExpectRect(corner->ScreenRect(),
               {1280 - (10 + 100) * 2.0f / 3.0f, 720 - (10 + 50) * 2.0f / 3.0f, 100 * 2.0f / 3.0f, 50 * 2.0f / 3.0f});

    Application::SetScreenSize(1920, 1080);
    UILayout::UpdateAll();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectRect(root->ScreenRect(), {0, 0, 1920, 1080});
    ExpectRect(corner->ScreenRect(), {1920 - 110, 1080 - 60, 100, 50});
    EXPECT_EQ(root->SizeDelta(), Vector2(1920, 1080));

    Application::SetScreenSize(720, 1280);
    // With match 1 only the height counts: 1280 / 1080 is about 1.185 pixels per unit. By width it
    // would be 720 / 1920 = 0.375.
    canvas->SetMatchWidthOrHeight(1.0f);
    // A query brings the layout up to date by itself.
    EXPECT_NEAR(canvas->ScaleFactor(), 1280.0f / 1080.0f, 1e-4f);
    ExpectRect(
        corner->ScreenRect(),
        {720 - 110 * 1280.0f / 1080.0f, 1280 - 60 * 1280.0f / 1080.0f, 100 * 1280.0f / 1080.0f, 50 * 1280.0f / 1080.0f},
        1e-2f);
}

// Builds four canvases inside one another, with only the third overriding the sorting. Scale comes
// from the outermost: 1280 / 640 = 2. Sorting comes from the nearest canvas upwards that
// overrides, or from the root, so the second answers with the root and the fourth with the third.
TEST_F(CanvasTest, NestedCanvasesUseTheirRootsScaleAndSortingCanvas) {
    SceneObject* rootObject = MakeCanvas("Canvas");
    Canvas* root = rootObject->GetComponent<Canvas>();
    root->SetReferenceResolution({640, 360});
    SceneObject* inner = MakeRect("Inner", rootObject, {})->GetSceneObject();
    Canvas* nested = inner->AddComponent<Canvas>();
    SceneObject* deeper = MakeRect("Deeper", inner, {})->GetSceneObject();
    Canvas* overriding = deeper->AddComponent<Canvas>();
    overriding->SetOverrideSorting(true);
    SceneObject* deepest = MakeRect("Deepest", deeper, {})->GetSceneObject();
    Canvas* plain = deepest->AddComponent<Canvas>();

    EXPECT_TRUE(root->IsRootCanvas());
    EXPECT_FALSE(nested->IsRootCanvas());
    EXPECT_EQ(plain->RootCanvas(), root);
    EXPECT_FLOAT_EQ(plain->ScaleFactor(), 2.0f);
    EXPECT_EQ(nested->SortingCanvas(), root);
    EXPECT_EQ(overriding->SortingCanvas(), overriding);
    EXPECT_EQ(plain->SortingCanvas(), overriding);

    // With the root disabled, the next canvas down has no enabled canvas above it and becomes a
    // root itself.
    root->SetEnabled(false);
    EXPECT_TRUE(nested->IsRootCanvas()) << "a disabled canvas does not count";
}

// The image's own alpha is multiplied by that of each group above it: 0.8 * 0.5 * 0.5 = 0.2. The
// draw list must carry the same product, and it holds a single item because canvases and groups
// draw nothing themselves.
TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* outer = MakeRect("Outer", canvas, {})->GetSceneObject();
    SceneObject* inner = MakeRect("Inner", outer, {})->GetSceneObject();
    Image* image = MakeImage("Image", inner, {0, 0}, {10, 10});
    image->SetColor({1, 0.5f, 1, 0.8f});
    CanvasGroup* outerGroup = outer->AddComponent<CanvasGroup>();
    CanvasGroup* innerGroup = inner->AddComponent<CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);

    EXPECT_NEAR(image->EffectiveColor().a, 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(image->EffectiveColor().g, 0.5f) << "only the alpha is multiplied";
    std::vector<UIDrawItem> items = UIDrawList::Build();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6f);

    // Cuts the chain at the inner group, so the outer factor drops out: 0.8 * 0.5 = 0.4.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_NEAR(image->EffectiveColor().a, 0.4f, 1e-6f);
    // Has to be undone first; otherwise the 0.4 below would come from the ignored parent and not
    // from the disabled group.
    innerGroup->SetIgnoreParentGroups(false);
    outerGroup->SetEnabled(false);
    EXPECT_NEAR(image->EffectiveColor().a, 0.4f, 1e-6f) << "a disabled group does not count";
    // Alpha is limited to 1 when it is set, so a group can only dim what lies below it.
    innerGroup->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(innerGroup->Alpha(), 1.0f);

    outerGroup->SetEnabled(true);
    outerGroup->SetInteractable(false);
    // The outer group's flag reaches the image through the inner group, which is itself still
    // interactable. Blocking raycasts is a separate flag and stays on.
    CanvasGroup::Effect effect = CanvasGroup::EffectOn(*image->GetSceneObject());
    EXPECT_FALSE(effect.interactable);
    EXPECT_TRUE(effect.blocksRaycasts);
}

}  // namespace
}  // namespace eng::test
