/*
 * Checks the flat list that UIDrawList::Build makes from the scene: its order, what it leaves out,
 * and the screen data an item carries. The tests build canvases and images in code, call Build and
 * compare names, corners or clips. Build is called again after a change, so a result describes the
 * scene at the moment of the call. Expected pixels follow from the 1280 x 720 screen, with y
 * growing upwards and image positions measured from the parent's centre.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

class UIDrawListTest : public UITest {
protected:
    // Keeps the list's order, so one comparison checks both which graphics are present and the
    // sequence in which they draw.
    static std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
        std::vector<std::string> names;
        for (const UIDrawItem& item : items) names.push_back(item.graphic->Name());
        return names;
    }
};

TEST_F(UIDrawListTest, CanvasesDrawBySortingOrderThenHierarchyAndNestedOverridesSortOnTheirOwn) {
    SceneObject* high = MakeCanvas("High", 5);
    SceneObject* low = MakeCanvas("Low", 0);
    SceneObject* highToo = MakeCanvas("HighToo", 5);
    MakeImage("H1", high, {0, 0}, {10, 10});
    Image* h2 = MakeImage("H2", high, {0, 0}, {10, 10});
    MakeImage("H2a", h2->GetSceneObject(), {0, 0}, {5, 5});
    MakeImage("L1", low, {0, 0}, {10, 10});
    MakeImage("T1", highToo, {0, 0}, {10, 10});

    // In Low: a nested canvas that draws in its place, and one that sorts above everything at 10.
    SceneObject* inPlace = MakeRect("InPlace", low, {})->GetSceneObject();
    // The order 99 is a decoy: without override sorting it has no effect. If it counted, L2 would
    // land behind P1, which sorts at 10, instead of between L1 and L3.
    inPlace->AddComponent<Canvas>()->SetSortingOrder(99);
    MakeImage("L2", inPlace, {0, 0}, {10, 10});
    SceneObject* popup = MakeRect("Popup", low, {})->GetSceneObject();
    Canvas* popupCanvas = popup->AddComponent<Canvas>();
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(10);
    MakeImage("P1", popup, {0, 0}, {10, 10});
    MakeImage("L3", low, {0, 0}, {10, 10});

    std::vector<UIDrawItem> items = UIDrawList::Build();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"L1", "L2", "L3", "H1", "H2", "H2a", "T1", "P1"}));
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[1].sortingOrder, 0) << "a nested canvas without override draws with its parent";
    EXPECT_EQ(items[7].canvas, popupCanvas);
    EXPECT_EQ(items[7].sortingOrder, 10);

    // Changing the orders changes the list; at equal orders the popup, under the earlier root, goes first.
    high->GetComponent<Canvas>()->SetSortingOrder(-1);
    popupCanvas->SetSortingOrder(5);
    EXPECT_EQ(Names(UIDrawList::Build()), (std::vector<std::string>{"H1", "H2", "H2a", "L1", "L2", "L3", "P1", "T1"}));
}

TEST_F(UIDrawListTest, OnlyActiveEnabledGraphicsUnderActiveCanvasesAreListed) {
    SceneObject* canvas = MakeCanvas("Canvas");
    MakeImage("Shown", canvas, {0, 0}, {10, 10});
    MakeImage("Hidden", canvas, {0, 0}, {10, 10})->GetSceneObject()->SetActive(false);
    MakeImage("Disabled", canvas, {0, 0}, {10, 10})->SetEnabled(false);
    SceneObject* offCanvas = MakeCanvas("Off");
    MakeImage("UnderDisabledCanvas", offCanvas, {0, 0}, {10, 10});
    // Switches off the component while the canvas object stays active, so the image below it drops
    // out because of the canvas alone.
    offCanvas->GetComponent<Canvas>()->SetEnabled(false);
    Make("NoCanvas")->AddComponent<Image>();
    EXPECT_EQ(Names(UIDrawList::Build()), (std::vector<std::string>{"Shown"}));
}

TEST_F(UIDrawListTest, ItemsCarryScreenCornersColourAndTheCanvasScale) {
    SceneObject* canvas = MakeCanvas("Canvas");
    // Half the screen in both directions, 1280 / 640 = 720 / 360 = 2, so the scale is 2 whichever
    // axis decides it.
    canvas->GetComponent<Canvas>()->SetReferenceResolution({640, 360});
    Image* image = MakeImage("Image", canvas, {10, 20}, {40, 30});
    image->SetColor({1, 0, 0, 1});
    // Colour and tint multiply per channel: red 1 x 0.5 = 0.5 and alpha 1 x 0.5 = 0.5, while green
    // and blue stay 0.
    image->SetTint({0.5f, 1, 1, 0.5f});
    image->GetRectTransform()->SetLocalEulerAngles({0, 0, 90});
    Text* label = MakeRect("Label", canvas, {})->GetSceneObject()->AddComponent<Text>();
    label->SetText("你好");

    std::vector<UIDrawItem> items = UIDrawList::Build();
    ASSERT_EQ(items.size(), 2u);
    const UIDrawItem& item = items[0];
    EXPECT_EQ(item.kind, GraphicKind::Image);
    EXPECT_FLOAT_EQ(item.scaleFactor, 2.0f);
    // Centre (640 + 20, 360 + 40); turned a quarter left, the 80 x 60 pixel box stands 60 wide and 80 tall.
    ExpectPoint(item.corners[0], {660 + 30, 400 - 40});
    // Corner 0 is the bottom left before the turn, at (-40, -30) from the centre; a quarter left
    // maps (x, y) to (-y, x), giving (30, -40). Corner 2, the top right, goes from (40, 30) to
    // (-30, 40).
    ExpectPoint(item.corners[2], {660 - 30, 400 + 40});
    ExpectRect(item.screenRect, {630, 360, 60, 80});
    EXPECT_EQ(item.color, (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_FALSE(item.clip.has_value());
    EXPECT_EQ(items[1].kind, GraphicKind::Text);
    EXPECT_EQ(static_cast<const Text*>(items[1].graphic)->GetText(), "你好");
}

TEST_F(UIDrawListTest, MasksClipTheirDescendantsToTheOverlapOfAllMasksAbove) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("View", canvas, {0, 0}, {200, 100});  // screen (540, 310, 200, 100)
    view->GetSceneObject()->AddComponent<Mask>();
    Image* inner = MakeImage("Inner", view->GetSceneObject(), {100, 0}, {100, 100});  // screen (690, 310, 100, 100)
    inner->GetSceneObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImage("Deep", inner->GetSceneObject(), {0, 0}, {300, 300});
    // Spans y 415 to 465, wholly above View's top edge at 410. It is still listed: Build gives it
    // a clip but does not drop it for lying outside.
    MakeImage("Row", view->GetSceneObject(), {0, 80}, {50, 50});
    MakeImage("Outside", canvas, {0, 0}, {10, 10});

    std::vector<UIDrawItem> items = UIDrawList::Build();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"View", "Deep", "Row", "Outside"}))
        << "the inner mask hides its own graphic";
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FALSE(items[0].clip.has_value()) << "a mask does not clip its own graphic";
    ASSERT_TRUE(items[1].clip.has_value());
    // View covers x 540 to 740 and Inner 690 to 790, so the overlap is 50 wide; both cover y 310
    // to 410.
    ExpectRect(*items[1].clip, {690, 310, 50, 100});
    ASSERT_TRUE(items[2].clip.has_value());
    ExpectRect(*items[2].clip, {540, 310, 200, 100});
    EXPECT_FALSE(items[3].clip.has_value());

    inner->GetSceneObject()->GetComponent<Mask>()->SetEnabled(false);
    items = UIDrawList::Build();
    // Inner's own graphic is back, which makes five items and moves Deep to index 2.
    ASSERT_EQ(items.size(), 5u);
    // A disabled mask neither clips nor hides.
    ExpectRect(*items[2].clip, {540, 310, 200, 100});
}

}  // namespace
}  // namespace eng::test
