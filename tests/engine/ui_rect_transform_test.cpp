/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle, and how it keeps them in step with the plain transform. A layout is resolved against
 * the parent's rectangle, so most tests place a child in the panel from SetUp, change one of the
 * two and compare screen rectangles without running a frame. The last two tests cover an object
 * whose plain transform is replaced by a RectTransform, the final one while the update pass is
 * running.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/template.h"
#include "tests/engine/ui_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace eng::test {
namespace {

// Adds a canvas to `target` from inside its own Update, as a form's set-up does on its first opening.
class CanvasAdder : public Component {
public:
    // Not owned. Null means there is nothing to do.
    SceneObject* target = nullptr;

protected:
    void Update() override {
        // The pointer is cleared before the canvas is added, so one assignment adds one canvas and
        // later updates do nothing.
        if (target) std::exchange(target, nullptr)->AddComponent<Canvas>();
    }
};

class RectTransformTest : public UITest {
protected:
    // A 400 x 200 panel centred on the 1280 x 720 canvas (scale 1): its screen rectangle is (440, 260, 400, 200).
    void SetUp() override {
        m_canvas = MakeCanvas("Canvas");
        m_panel = MakeRect("Panel", m_canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    }

    SceneObject* m_canvas = nullptr;
    RectTransform* m_panel = nullptr;
};

// The size is the anchor span of the parent plus the size delta. The position is the anchor point
// plus the anchored position, and the pivot says which point of the rectangle lands there.
TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    struct Case {
        const char* name;
        RectLayout layout;
        Rect rect;         // local, around the pivot
        Vector2 position;  // local position in the panel
        Rect screen;
    };
    // Take the upper-right case: the anchor is (200, 100) from the panel's centre, and the offset
    // of -10 gives (190, 90). Pivot (1, 1) puts the rectangle to the lower left of that point, so
    // on screen it starts at 640 + 190 - 30 = 800 and 360 + 90 - 40 = 410. With a margin, the
    // width is 400 - 20 = 380.
    const Case cases[] = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}},
         {-50, -25, 100, 50},
         {10, 20},
         {600, 355, 100, 50}},
        {"lower-left corner",
         {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 50}},
         {0, 0, 50, 50},
         {-195, -95},
         {445, 265, 50, 50}},
        {"upper-right corner",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {30, 40}},
         {-30, -40, 30, 40},
         {190, 90},
         {800, 410, 30, 40}},
        {"stretched over the parent",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         {-200, -100, 400, 200},
         {0, 0},
         {440, 260, 400, 200}},
        {"stretched with a margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {-190, -80, 380, 160},
         {0, 0},
         {450, 280, 380, 160}},
        {"stretched across, hanging from the middle",
         {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -10}, {0, 30}},
         {-200, -30, 400, 30},
         {0, -10},
         {440, 320, 400, 30}},
        {"pivot off centre",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {80, 40}},
         {-20, -30, 80, 40},
         {0, 0},
         {620, 330, 80, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The elements of earlier cases stay under the panel; siblings do not affect one another's
        // layout.
        RectTransform* rect = MakeRect(c.name, m_panel->GetSceneObject(), c.layout);
        ExpectRect(rect->Rect(), c.rect);
        ExpectPoint(Vector2(rect->LocalPosition()), c.position);
        ExpectRect(rect->ScreenRect(), c.screen);
    }
}

TEST_F(RectTransformTest, SettersMoveTheElementAndItsChildrenAtOnce) {
    RectTransform* corner = MakeRect("Corner", m_panel->GetSceneObject(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
    // With no offset, the pivot sits on the panel's upper-right corner, half of 400 x 200 away
    // from its centre.
    EXPECT_EQ(Vector2(corner->LocalPosition()), Vector2(200, 100));

    corner->SetAnchoredPosition({-5, -6});
    EXPECT_EQ(Vector2(corner->LocalPosition()), Vector2(195, 94));

    // The corner is now at (300, 150) from the centre, and the offset (-5, -6) still applies. No
    // tick runs in between, so the setter itself has to update the child.
    m_panel->SetSizeDelta({600, 300});
    EXPECT_EQ(Vector2(corner->LocalPosition()), Vector2(295, 144)) << "the child follows its parent's new corner";

    // The anchored position stays (0, 0), so the new pivot, the lower-left corner, lands on the
    // canvas centre and the panel moves up and to the right.
    m_panel->SetPivot({0, 0});
    // The panel's pivot moved to its lower-left corner; the child keeps its place relative to the corner.
    ExpectRect(m_panel->ScreenRect(), {640, 360, 600, 300});
    ExpectRect(corner->ScreenRect(), {640 + 600 - 5 - 20, 360 + 300 - 6 - 20, 20, 20});
}

TEST_F(RectTransformTest, APositionWrittenThroughTheTransformBecomesTheAnchoredPosition) {
    RectTransform* corner =
        MakeRect("Corner", m_panel->GetSceneObject(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {20, 20}});
    // The anchor is the panel's lower-left corner, (-200, -100) from its centre, so -150 + 200 =
    // 50 and -60 + 100 = 40.
    corner->SetLocalPosition({-150, -60, 7});
    EXPECT_EQ(corner->AnchoredPosition(), Vector2(50, 40));
    // On screen that corner is at (440, 260): 700 - 440 = 260 and 300 - 260 = 40.
    corner->SetPosition({700, 300, 7});  // world = screen pixels
    EXPECT_EQ(corner->AnchoredPosition(), Vector2(260, 40));

    m_panel->SetSizeDelta({200, 100});
    // Kept from the lower-left anchor: the panel's corner moved by (100, 50).
    ExpectRect(corner->ScreenRect(), {540 + 260 - 10, 310 + 40 - 10, 20, 20});
    EXPECT_FLOAT_EQ(corner->LocalPosition().z, 7) << "the layout never touches z";
}

TEST_F(RectTransformTest, AReparentedElementLaysOutInItsNewParent) {
    RectTransform* other = MakeRect("Other", m_canvas, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    RectTransform* badge = MakeRect("Badge", m_panel->GetSceneObject(), {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    ExpectRect(badge->ScreenRect(), {830, 450, 10, 10});
    // With false, the layout values are kept rather than the place on screen: the badge leaves the
    // panel's corner at (840, 460) for the other element's corner at (100, 100).
    ASSERT_TRUE(badge->GetSceneObject()->SetParent(other->GetSceneObject(), false));
    ExpectRect(badge->ScreenRect(), {90, 90, 10, 10});
}

TEST_F(RectTransformTest, ScreenPointsMapToLocalPointsAndBackOnATurnedScaledElement) {
    RectTransform* card =
        MakeRect("Card", m_panel->GetSceneObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 60}});
    card->SetLocalEulerAngles({0, 0, 30});
    card->SetLocalScale({2, 1.5f, 1});
    // The card reaches 50 and 30 units from its pivot. The points stay at least half a unit
    // inside, so rounding in the round trip cannot push them over the edge.
    for (Vector2 local : {Vector2(0, 0), Vector2(-49.5f, -29.5f), Vector2(49, 29), Vector2(12.5f, -7)}) {
        const Vector3 world = card->TransformPoint(Vector3(local, 0));
        const std::optional<Vector2> back = card->ScreenPointToLocalPoint(Vector2(world));
        ASSERT_TRUE(back.has_value());
        ExpectPoint(*back, local, 1e-3f);
        EXPECT_TRUE(card->ContainsScreenPoint(Vector2(world)));
    }
    // Ten units past the right edge in local space, before the scale and the turn are applied.
    const Vector3 outside = card->TransformPoint({60, 0, 0});
    EXPECT_FALSE(card->ContainsScreenPoint(Vector2(outside)));

    // Turned by 90 degrees about y, the card's plane holds the viewing direction, so a screen
    // point has no single local point to map to.
    card->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(card->ScreenPointToLocalPoint({640, 360}).has_value()) << "edge-on to the screen";
}

TEST_F(RectTransformTest, UseTransformKeepsThePoseAndTheLifecycle) {
    SceneObject* object = Make("Plain", m_canvas);
    object->GetTransform()->SetLocalPosition({12, -4, 3});
    object->GetTransform()->SetLocalScale({2, 2, 2});
    // Both flags are read before UseTransform, because the call replaces the transform they belong
    // to.
    const bool wasAwake = object->GetTransform()->HasAwoken();
    const bool wasStarted = object->GetTransform()->HasStarted();
    RectTransform* rect = object->UseTransform<RectTransform>();
    EXPECT_EQ(object->GetTransform(), rect);
    // The new transform takes over the first place in the component list instead of being
    // appended.
    EXPECT_EQ(object->Components().front().get(), rect);
    EXPECT_EQ(object->UseTransform<RectTransform>(), rect) << "a second call keeps the same one";
    EXPECT_EQ(rect->HasAwoken(), wasAwake);
    EXPECT_EQ(rect->HasStarted(), wasStarted);
    EXPECT_EQ(rect->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(12, -4)) << "the old place becomes the anchored position";
    EXPECT_FLOAT_EQ(rect->LocalPosition().z, 3);
}

TEST_F(RectTransformTest, BecomingAUIElementDuringTheUpdatePassIsSafe) {
    // Made before the form, so that its Update runs ahead of the form's transform in the same
    // pass.
    CanvasAdder* adder = Make("Adder")->AddComponent<CanvasAdder>();
    // Built from a description, so its plain transform has woken and started: the update pass lists it.
    NodeDesc desc;
    desc.name = "Form";
    desc.position = {5, 6, 0};
    SceneObject* form = Instantiate(Template{"Form", "code", desc}, nullptr);
    ASSERT_NE(form, nullptr);
    Tick();
    // Taken before the swap, so that the test can see the reference go null.
    Ref<Transform> old(form->GetTransform());
    adder->target = form;
    Tick();  // the old transform comes later in the same pass; it must be skipped, not read after being freed
    EXPECT_FALSE(old) << "a reference to the replaced transform reads null";
    ASSERT_NE(dynamic_cast<RectTransform*>(form->GetTransform()), nullptr);
    // As a root canvas the form fills the screen; its earlier position (5, 6) does not shift it.
    ExpectRect(dynamic_cast<RectTransform*>(form->GetTransform())->ScreenRect(), {0, 0, 1280, 720});
    // One more pass, now with the new transform in place.
    Tick();
}

}  // namespace
}  // namespace eng::test
