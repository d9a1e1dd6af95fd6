/*
 * Builds small canvases of images and asks which of them lie under a screen point, comparing names
 * from front to back. The first three tests call GraphicRaycaster::RaycastAll directly; the last
 * asks EventSystem::IsPointerOverUI, where the point comes from Input and is read after a frame
 * has run. Image offsets count from the parent's centre, and the canvas centre is (640, 360).
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

class UIRaycastTest : public UITest {
protected:
    // The names keep the order RaycastAll returned, so comparing them checks the sorting as well
    // as the hits.
    static std::vector<std::string> HitNames(Vector2 at) {
        std::vector<std::string> names;
        for (const RaycastHit& hit : GraphicRaycaster::RaycastAll(at)) names.push_back(hit.object->Name());
        return names;
    }
};

TEST_F(UIRaycastTest, HitsComeFrontToBackAcrossCanvases) {
    SceneObject* back = MakeCanvas("Back", 0);
    SceneObject* front = MakeCanvas("Front", 3);
    Image* panel = MakeImage("Panel", back, {0, 0}, {400, 400});
    MakeImage("Button", panel->GetSceneObject(), {0, 0}, {100, 100});
    MakeImage("Popup", front, {50, 0}, {100, 100});

    // Across x, Popup covers 640 to 740, Button 590 to 690 and Panel 440 to 840. So 650 meets
    // three images, 600 misses Popup, and 460 is left with Panel.
    EXPECT_EQ(HitNames({650, 360}), (std::vector<std::string>{"Popup", "Button", "Panel"}));
    EXPECT_EQ(HitNames({600, 360}), (std::vector<std::string>{"Button", "Panel"}));
    EXPECT_EQ(HitNames({460, 360}), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());
    const std::vector<RaycastHit> hits = GraphicRaycaster::RaycastAll({650, 360});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].sortingOrder, 3);
    // The index runs through the merged list: Panel is the second hit on its own canvas, yet its
    // index is 2.
    EXPECT_EQ(hits[2].index, 2);
}

TEST_F(UIRaycastTest, WhatIsNotThereForThePointerLetsItThrough) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* floor = MakeImage("Floor", canvas, {0, 0}, {600, 600});
    Image* label = MakeImage("Label", canvas, {0, 0}, {50, 50});
    SceneObject* overlay =
        MakeRect("Overlay", canvas, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->GetSceneObject();
    MakeImage("Glass", overlay, {0, 0}, {600, 600});
    CanvasGroup* group = overlay->AddComponent<CanvasGroup>();
    EXPECT_EQ(HitNames({640, 360}), (std::vector<std::string>{"Glass", "Label", "Floor"}));

    group->SetBlocksRaycasts(false);
    label->SetRaycastTarget(false);
    EXPECT_EQ(HitNames({640, 360}), (std::vector<std::string>{"Floor"}));

    // Alpha and blocking are separate settings. Label stays out of the next result because its own
    // raycast target is still off.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(HitNames({640, 360}), (std::vector<std::string>{"Glass", "Floor"})) << "an invisible group still blocks";

    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({640, 360}).empty()) << "a canvas without an active ray caster takes no hits";
    canvas->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    floor->GetSceneObject()->SetActive(false);
    EXPECT_EQ(HitNames({640, 360}), (std::vector<std::string>{"Glass"}));
}

TEST_F(UIRaycastTest, MasksClipHitsAndANestedCanvasNeedsItsOwnRaycaster) {
    SceneObject* canvas = MakeCanvas("Canvas");
    Image* view = MakeImage("View", canvas, {0, 0}, {200, 100});  // screen (540, 310, 200, 100)
    // Hiding the mask's graphic does not take View out of the hits below.
    view->GetSceneObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImage("Item", view->GetSceneObject(), {0, 50}, {100, 100});  // (590, 360, 100, 100): half inside
    EXPECT_EQ(HitNames({640, 400}), (std::vector<std::string>{"Item", "View"}));
    // A y of 450 is inside Item (360 to 460) but above the view's top edge at 410.
    EXPECT_EQ(HitNames({640, 450}), (std::vector<std::string>{})) << "the part outside the mask takes no hit";

    SceneObject* nested = MakeRect("Nested", canvas, {})->GetSceneObject();
    nested->AddComponent<Canvas>();
    MakeImage("InNested", nested, {0, -30}, {20, 20});
    // A y of 330 is below Item, which starts at 360. InNested is under the point too, but the ray
    // caster on the outer canvas does not report it.
    EXPECT_EQ(HitNames({640, 330}), (std::vector<std::string>{"View"}));
    nested->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(HitNames({640, 330}), (std::vector<std::string>{"InNested", "View"}));
}

TEST_F(UIRaycastTest, IsPointerOverUIFollowsTheMouseAndTheFirstTouch) {
    SceneObject* canvas = MakeCanvas("Canvas");
    MakeImage("Button", canvas, {0, 0}, {100, 100});
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "no pointer yet";
    Frame([] { Input::SetMousePosition({640, 360}); });
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Frame([] { Input::SetMousePosition({10, 10}); });
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // The mouse still rests at (10, 10), off the button, so a true answer has to come from the
    // touch.
    Frame([] { Input::SetTouch(1, TouchPhase::Began, {650, 370}); });
    EXPECT_TRUE(EventSystem::IsPointerOverUI()) << "a finger counts before the mouse";
}

}  // namespace
}  // namespace eng::test
