/*
 * Starts tweens on rect, image and canvas group values, advances the frames and compares the
 * values half way and at the end. The tests also count the live tweens, which must fall to zero
 * once the tweens finish or their target is destroyed.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui_fixture.h"

namespace eng::test {
namespace {

class UiTweensTest : public UITest {
protected:
    // 30 frames of 1/60 s: the middle of a 1 s tween.
    void HalfASecond() {
        for (int i = 0; i < 30; ++i) Tick();
    }
};

TEST_F(UiTweensTest, EachHelperDrivesItsOwnValueAndEndsExactly) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Bar", canvas, {0, 0}, {100, 20});
    RectTransform* rect = static_cast<RectTransform*>(image->GetTransform());
    auto* group = canvas->AddComponent<CanvasGroup>();
    image->SetFillAmount(0);
    image->SetColor({1, 0, 0, 1});

    // Five tweens run at once. Half way, the width has gone from 100 to 100 + (300 - 100) / 2 =
    // 200, while red falls from 1 and blue rises from 0.
    UiTweens::AnchorPosX(*rect, 200, 1);
    UiTweens::SizeDeltaWidth(*rect, 300, 1);
    UiTweens::Fade(*group, 0, 1);
    UiTweens::Fill(*image, 1, 1);
    UiTweens::Colour(*image, {0, 0, 1, 1}, 1);
    HalfASecond();
    ExpectPoint(rect->AnchoredPosition(), {100, 0});
    ExpectPoint(rect->SizeDelta(), {200, 20});
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(image->Color().r, 0.5f, 1e-3f);
    EXPECT_NEAR(image->Color().b, 0.5f, 1e-3f);
    HalfASecond();
    ExpectPoint(rect->AnchoredPosition(), {200, 0});
    ExpectPoint(rect->SizeDelta(), {300, 20});
    // Compared exactly, because a finished tween must land on its end value with no rounding left
    // over.
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(UiTweensTest, OneAxisLeavesTheOtherToWhoeverMovesIt) {
    SceneObject* canvas = MakeCanvas("Canvas");
    RectTransform* rect = MakeRect("Panel", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}});
    UiTweens::AnchorPosY(*rect, 60, 1);
    HalfASecond();
    // Moves x by hand in mid-tween; a tween that wrote both axes would pull x back from -40.
    rect->SetAnchoredPosition({-40, rect->AnchoredPosition().y});
    HalfASecond();
    ExpectPoint(rect->AnchoredPosition(), {-40, 60});
}

TEST_F(UiTweensTest, AGraphicFadeChangesOnlyItsAlphaAndDiesWithIt) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* image = MakeImage("Icon", canvas, {0, 0}, {10, 10});
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    UiTweens::Fade(*image, 0, 1);
    HalfASecond();
    EXPECT_NEAR(image->Color().a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(image->Color().g, 0.4f);
    // Destroyed at half time, so two frames later a count of zero can't come from the tween
    // running its full second.
    Destroy(image->GetSceneObject());
    Tick();
    Tick();
    EXPECT_EQ(Tweens::Count(), 0);
}

}  // namespace
}  // namespace eng::test
