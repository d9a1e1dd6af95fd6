/*
 * Loads a UI form from JSON text, describes it back and copies it, checking that layouts,
 * component values and references survive. ParseTemplate turns the text into a template or an
 * error, Instantiate builds a tree from a template or from a live object, and Describe turns a
 * live tree into a node description again. The tests share one form, which uses the main UI
 * components, and compare the trees mostly by screen rectangle and layout.
 */
#include "engine/scene/template.h"

#include "engine/core/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>

namespace eng::test {
namespace {

using ::testing::HasSubstr;

// Names the source in error messages; the JSON itself is passed as text.
constexpr std::string_view kFormFile = "Assets/GameMain/Entities/UI/SampleForm.prefab";
// A {"ref": n} value points to the node whose "id" is n, which may be the same node (Pause) or a
// child listed further down (Music, Volume, List). In Volume the value 30 stands before its
// maximum of 50 on purpose: the loader has to cope with that order.
constexpr std::string_view kForm = R"({
  "name": "SampleForm",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [
    {"type": "Canvas", "sortingOrder": 5, "referenceResolution": [640, 360]},
    {"type": "GraphicRaycaster"},
    {"type": "CanvasGroup", "alpha": 0.5}
  ],
  "children": [
    {"name": "Bar", "pos": [0, 0, 4],
     "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "anchoredPosition": [0, -10],
              "sizeDelta": [-40, 30]},
     "components": [{"type": "Image", "sprite": "Assets/GameMain/Res/bar.png", "imageType": "Filled",
                     "fillMethod": "Horizontal", "fillAmount": 0.5, "color": [1, 0, 0, 1]}]},
    {"name": "Title", "rect": {"sizeDelta": [300, 40]},
     "components": [{"type": "Text", "text": "你好世界", "fontSize": 30, "alignment": "MiddleCenter",
                     "font": "Fonts/Main", "raycastTarget": false}]},
    {"name": "Pause", "id": 3, "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                         "sizeDelta": [60, 60]},
     "components": [{"type": "Image"},
                    {"type": "Button", "targetGraphic": {"ref": 3}, "pressedColor": [0.5, 0.5, 0.5, 1],
                     "transition": "ColorTint"}]},
    {"name": "Music", "rect": {"sizeDelta": [40, 40], "anchoredPosition": [0, -100]},
     "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "graphic": {"ref": 5}}],
     "children": [{"name": "Check", "id": 5, "rect": {}, "components": [{"type": "Image"}]}]},
    {"name": "Volume", "rect": {"sizeDelta": [200, 20], "anchoredPosition": [0, -150]},
     "components": [{"type": "Image"},
                    {"type": "Slider", "value": 30, "maxValue": 50, "wholeNumbers": true, "fillRect": {"ref": 7}}],
     "children": [{"name": "Fill", "id": 7, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "Image"}]}]},
    {"name": "List", "rect": {"sizeDelta": [200, 100]},
     "components": [{"type": "RawImage", "uvRect": [0, 0.5, 1, 0.5]},
                    {"type": "ScrollRect", "content": {"ref": 9}, "horizontal": false, "movementType": 1}],
     "children": [{"name": "Content", "id": 9, "rect": {"sizeDelta": [200, 500]}}]}
  ]
})";

class UITemplateTest : public UITest {
protected:
    // Builds the form as a root object. It returns a value, so it cannot use ASSERT, which needs a
    // void function; it records the failure and returns null, and callers must check for that
    // before using the form.
    SceneObject* Load() {
        auto parsed = ParseTemplate(kForm, kFormFile);
        EXPECT_TRUE(parsed.Ok()) << parsed.Error();
        if (!parsed.Ok()) return nullptr;
        std::string error;
        SceneObject* form = Instantiate(parsed.Value(), nullptr, &error);
        EXPECT_NE(form, nullptr) << error;
        return form;
    }

    // Null when the object still has a plain transform, as the cast then fails.
    static RectTransform* RectOf(SceneObject* object) { return dynamic_cast<RectTransform*>(object->GetTransform()); }
};

TEST_F(UITemplateTest, RectNodesLoadAsUIElementsWithTheirComponents) {
    SceneObject* form = Load();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(RectOf(form), nullptr);
    Canvas* canvas = form->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 5);
    // 1280 x 720 pixels over a reference of 640 x 360 gives 2, so the pixel sizes below are twice
    // those in the JSON.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);

    // In pixels the margins of 20 units are 40 on each side, so the width is 1280 - 80 = 1200. The
    // height is 60, and the gap of 10 units below the top is 20.
    SceneObject* bar = form->Find("Bar");
    // 640 x 360 units; the bar spans the width less 20 on each side, 30 tall, 10 below the top.
    ExpectRect(RectOf(bar)->ScreenRect(), {40, 720 - 20 - 60, 1200, 60});
    EXPECT_FLOAT_EQ(RectOf(bar)->LocalPosition().z, 4);
    Image* barImage = bar->GetComponent<Image>();
    EXPECT_EQ(barImage->Sprite(), "Assets/GameMain/Res/bar.png");
    EXPECT_EQ(barImage->Type(), ImageType::Filled);
    EXPECT_EQ(barImage->GetFillMethod(), FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(barImage->FillAmount(), 0.5f);
    // The image's own alpha is 1 and the group on the root has 0.5; the effective colour
    // multiplies them.
    EXPECT_FLOAT_EQ(barImage->EffectiveColor().a, 0.5f) << "the form's canvas group";

    Text* title = form->Find("Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "你好世界");
    EXPECT_EQ(title->FontSize(), 30);
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(title->RaycastTarget());

    Button* pause = form->Find("Pause")->GetComponent<Button>();
    // The reference names a node, but the field receives that node's Image.
    EXPECT_EQ(pause->TargetGraphic(), form->Find("Pause")->GetComponent<Image>());
    EXPECT_EQ(pause->Colors().pressedColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    // 60 units are 120 pixels, and pivot and anchors both sit in the upper-right corner.
    ExpectRect(RectOf(form->Find("Pause"))->ScreenRect(), {1280 - 120, 720 - 120, 120, 120});

    Toggle* music = form->Find("Music")->GetComponent<Toggle>();
    EXPECT_TRUE(music->IsOn());
    EXPECT_EQ(music->GetGraphic(), form->Find("Music/Check")->GetComponent<Image>());
    // The check mark shows because the toggle was loaded as on.
    EXPECT_TRUE(music->GetGraphic()->Enabled());

    Slider* volume = form->Find("Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(volume->Value(), 30) << "the value is fitted after its bounds have loaded";
    // 30 of 50 is 0.6. The file stretches the fill over the whole track, so this anchor shows that
    // the slider laid it out after loading.
    EXPECT_FLOAT_EQ(RectOf(form->Find("Volume/Fill"))->AnchorMax().x, 0.6f);

    ScrollRect* list = form->Find("List")->GetComponent<ScrollRect>();
    EXPECT_EQ(list->Content(), RectOf(form->Find("List/Content")));
    EXPECT_FALSE(list->Horizontal());
    // The file gives the movement type as the number 1, where other enum values are given by name.
    EXPECT_EQ(list->Movement(), MovementType::Clamped);
    EXPECT_EQ(form->Find("List")->GetComponent<RawImage>()->UvRect(), (Rect{0, 0.5f, 1, 0.5f}));
}

TEST_F(UITemplateTest, DescribeKeepsTheLayoutSoACopyOfTheDescriptionMatches) {
    SceneObject* form = Load();
    ASSERT_NE(form, nullptr);
    // These two changes exist in the live tree and not in the JSON, so a description that fell
    // back on the file's values would fail below.
    RectOf(form->Find("Pause"))->SetAnchoredPosition({-8, -8});
    form->Find("Bar")->GetComponent<Image>()->SetFillAmount(0.25f);

    Template copy;
    copy.name = "SampleForm";
    copy.file = "description of SampleForm";
    copy.root = Describe(*form);
    ASSERT_NE(copy.root.Key("rect"), nullptr);
    // The description holds the rectangle as a typed RectLayout and not as JSON. Casting to
    // another type would throw.
    EXPECT_EQ(std::any_cast<RectLayout>(*copy.root.Key("rect")).anchorMax, Vector2(1, 1));
    // Children keep the order of the file: 0 is Bar and 2 is Pause.
    const NodeDesc& bar = copy.root.children[0];
    ASSERT_NE(bar.Key("rect"), nullptr);
    EXPECT_EQ(std::any_cast<RectLayout>(*bar.Key("rect")),
              (RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 30}}));

    std::string error;
    SceneObject* second = Instantiate(copy, nullptr, &error);
    ASSERT_NE(second, nullptr) << error;
    // The nested paths matter because their rectangles also depend on the parents having been
    // restored.
    for (const char* path : {"Bar", "Title", "Pause", "Music/Check", "Volume/Fill", "List/Content"}) {
        SCOPED_TRACE(path);
        // Equal screen rectangles could come from different anchors, so the layouts are compared
        // as well.
        ExpectRect(RectOf(second->Find(path))->ScreenRect(), RectOf(form->Find(path))->ScreenRect());
        EXPECT_EQ(RectOf(second->Find(path))->Layout(), RectOf(form->Find(path))->Layout());
    }
    EXPECT_FLOAT_EQ(second->Find("Bar")->GetComponent<Image>()->FillAmount(), 0.25f);
    // Describing the copy gives the same rectangle for the moved Pause node as describing the
    // original, so nothing drifts over a second round.
    EXPECT_EQ(std::any_cast<RectLayout>(*Describe(*second).children[2].Key("rect")),
              std::any_cast<RectLayout>(*Describe(*form).children[2].Key("rect")));
    EXPECT_EQ(second->GetComponent<Canvas>()->SortingOrder(), 5);
}

// An error is useful to whoever edits a form when it says where to look: the file and line, the
// path of the node from the root, and the key with what was expected there.
TEST_F(UITemplateTest, BadRectsAndBadValuesNameTheFileTheNodeAndTheKey) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The expected texts are fragments, so a case can check just the part it is about. In the
    // fourth, 1e39 is beyond the range of a float (about 3.4e38) and is refused as if it were not
    // a number; its key stands on the second line of the text, hence the 2 after the file name.
    const Case cases[] = {
        {R"({"name": "F", "children": [{"name": "Bar", "rect": {"size": [1, 2]}}]})",
         "SampleForm.prefab:1: node 'F/Bar': \"rect\": no key \"size\""},
        {R"({"name": "F", "rect": {"pivot": [1]}})", "node 'F': \"rect\": pivot: expected a list of 2 numbers"},
        {R"({"name": "F", "rect": [0, 0]})", "\"rect\": expected an object"},
        {R"({"name": "F",
             "rect": {"sizeDelta": [1, 1e39]}})",
         "SampleForm.prefab:2: node 'F': \"rect\": sizeDelta: expected a list of 2 numbers"},
        {R"({"name": "F", "rect": {}, "components": [{"type": "Image", "fillMethod": "Radial90"}]})",
         "Image.fillMethod: expected one of \"Horizontal\" \"Vertical\" \"Radial360\""},
        {R"({"name": "F", "rect": {}, "components": [{"type": "RawImage", "texture": "pic.png"}]})",
         "RawImage.texture: expected null"},
    };
    for (const Case& c : cases) {
        // Every one of these is refused when the file is read, before anything is built.
        auto parsed = ParseTemplate(c.json, kFormFile);
        // Stops at the first case that parses, since there would be no error to read.
        ASSERT_FALSE(parsed.Ok()) << c.json;
        EXPECT_THAT(parsed.Error(), HasSubstr(c.expected)) << c.json;
    }
}

TEST_F(UITemplateTest, ACopyOfALiveTreeComesWithoutItsListenersButWithItsLook) {
    // The clicks at the end are delivered through the event system.
    MakeEventSystem();
    SceneObject* form = Load();
    ASSERT_NE(form, nullptr);
    int originalClicks = 0;
    Button* pause = form->Find("Pause")->GetComponent<Button>();
    pause->ClickEvent().AddListener([&] { ++originalClicks; });
    // These listeners do nothing; they are there so that the counts on the copy could be other
    // than zero.
    form->Find("Music")->GetComponent<Toggle>()->ValueChangedEvent().AddListener([](bool) {});
    form->Find("Volume")->GetComponent<Slider>()->ValueChangedEvent().AddListener([](float) {});
    // 16 bytes for 2 x 2 pixels, four to a pixel. A form file cannot name a texture here, as the
    // field accepts null alone, so this one can reach the copy only from the live component.
    auto picture = Texture::Create(2, 2, std::vector<std::uint8_t>(16, 200));
    form->Find("List")->GetComponent<RawImage>()->SetTexture(picture);

    // The copy gets the same parent as the original, which puts both on one canvas and in the same
    // place.
    SceneObject* card = Instantiate(*form->Find("Pause"), form);
    ASSERT_NE(card, nullptr);
    Button* copied = card->GetComponent<Button>();
    EXPECT_EQ(copied->ClickEvent().ListenerCount(), 0);
    EXPECT_EQ(pause->ClickEvent().ListenerCount(), 1);
    // A target still pointing at the original's image would tint the wrong button on a press.
    EXPECT_EQ(copied->TargetGraphic(), card->GetComponent<Image>()) << "references inside the copy point into it";
    EXPECT_EQ(RectOf(card)->Layout(), RectOf(form->Find("Pause"))->Layout());

    // Copies the entire form, including the card just added to it, as a second root.
    SceneObject* whole = Instantiate(*form, nullptr);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Find("Music")->GetComponent<Toggle>()->ValueChangedEvent().ListenerCount(), 0);
    EXPECT_EQ(whole->Find("Volume")->GetComponent<Slider>()->ValueChangedEvent().ListenerCount(), 0);
    // The copy shows the same picture, although its listeners were left behind.
    EXPECT_EQ(whole->Find("List")->GetComponent<RawImage>()->GetTexture(), picture);

    // The copy covers the original's button (same parent, same layout, drawn later): a click hits the copy only.
    Destroy(whole);
    // The tick lets the removal of the second form take effect before the click, as that form
    // covers the same area of the screen.
    Tick();
    Click(RectOf(card)->ScreenCenter());
    // The click landed on the card, whose button has no listeners, so the count shows that neither
    // the listener nor the click got through to the original.
    EXPECT_EQ(originalClicks, 0);
    Destroy(card);
    Tick();
    // With the card gone the same spot reaches the original, which proves that its listener was
    // still connected all along.
    Click(RectOf(form->Find("Pause"))->ScreenCenter());
    EXPECT_EQ(originalClicks, 1);
}

}  // namespace
}  // namespace eng::test
