// The game's form base, group helper and form helpers over the framework's UI component: opening by id through
// the "UIForm" table, the fades, the canvas orders, closing at once or after a fade.
#include "shell/ui_form_base.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/ui_extension.h"
#include "shell/ui_form_id.h"
#include "shell/ui_group_helper.h"
#include "tests/shell/ui_fixture.h"

#include <optional>
#include <string>

namespace {

using Vostrel::UIExtension;
using Vostrel::UIFormBase;
using Vostrel::UIFormId;

constexpr float kStep = 1.0f / 60.0f;  // the fixture's fixed frame time
constexpr int kFadeFrames = 18;        // 0.3 s of frames

class UIFormTest : public UIFixture {
protected:
    // Opens by id and ticks until the form is open.
    UIFormBase* OpenById(UIFormId id) {
        // Empty when the request is refused; otherwise a serial id that exists before the form
        // does. The form appears during the next Tick.
        std::optional<int> serial = UIExtension::OpenUIForm(m_ui, id);
        if (!serial) return nullptr;
        Tick();
        // Null as well when the form's logic is not a UIFormBase, so callers check the result
        // before using it.
        return dynamic_cast<UIFormBase*>(m_ui->GetUIForm(*serial));
    }
};

struct OpenTwiceCase {
    const char* name;
    UIFormId id;
    // Forms open after three requests for the same id: 1 when the row refuses repeats, 3 when it
    // allows them.
    int formsOpen;
};

class UIOpenTwiceTest : public UIFormTest, public ::testing::WithParamInterface<OpenTwiceCase> {};

TEST_P(UIOpenTwiceTest, ASecondOpenIsRefusedUnlessTheRowAllowsSeveral) {
    const OpenTwiceCase& param = GetParam();
    std::optional<int> first = UIExtension::OpenUIForm(m_ui, param.id);
    // No Tick has run since the first request, so that form is still loading. The refusal has to
    // count loading forms as well as open ones.
    std::optional<int> whileLoading = UIExtension::OpenUIForm(m_ui, param.id);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(whileLoading.has_value(), param.formsOpen > 1);
    Tick();
    // Goes through the overload that takes a plain number, which must follow the same rule.
    std::optional<int> whileOpen = UIExtension::OpenUIForm(m_ui, static_cast<int>(param.id));
    EXPECT_EQ(whileOpen.has_value(), param.formsOpen > 1);
    Tick();
    const std::string asset = FormAsset(param.name);
    EXPECT_EQ(m_ui->GetUIForms(asset).size(), static_cast<std::size_t>(param.formsOpen == 1 ? 1 : 3));
    // One trace line per form that really opened; refused requests leave none.
    EXPECT_EQ(TraceValues("form_open", "asset").size(), static_cast<std::size_t>(param.formsOpen == 1 ? 1 : 3));
}

INSTANTIATE_TEST_SUITE_P(Rows, UIOpenTwiceTest,
                         ::testing::Values(OpenTwiceCase{"MenuForm", UIFormId::MenuForm, 1},
                                           OpenTwiceCase{"HintForm", UIFormId::HintForm, 3}),
                         [](const ::testing::TestParamInfo<OpenTwiceCase>& info) {
                             // The suffix becomes part of the test's name, where GoogleTest
                             // accepts only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(UIFormTest, OpensInTheRowsGroupAndFindsTheFormByIdAndGroup) {
    UIFormBase* set = OpenById(UIFormId::SetForm);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->UIGroup()->Name(), "Popup");
    EXPECT_EQ(set->UIFormAssetName(), FormAsset("SetForm"));
    EXPECT_TRUE(UIExtension::HasUIForm(m_ui, UIFormId::SetForm));
    // 4 is the numeric id of SetForm, so both overloads must give the same answer.
    EXPECT_TRUE(UIExtension::HasUIForm(m_ui, 4, "Popup"));
    EXPECT_FALSE(UIExtension::HasUIForm(m_ui, UIFormId::SetForm, "Main"));
    // A group that does not exist gives a plain false, as does a real group without the form.
    EXPECT_FALSE(UIExtension::HasUIForm(m_ui, UIFormId::SetForm, "Nowhere"));
    EXPECT_FALSE(UIExtension::HasUIForm(m_ui, UIFormId::MenuForm));
    EXPECT_EQ(UIExtension::GetUIForm(m_ui, UIFormId::SetForm), set);
    EXPECT_EQ(UIExtension::GetUIForm(m_ui, 4, "Popup"), set);
    EXPECT_EQ(UIExtension::GetUIForm(m_ui, UIFormId::SetForm, "Top"), nullptr);
    EXPECT_EQ(UIExtension::GetUIForm(m_ui, UIFormId::SetForm, "Nowhere"), nullptr);
}

TEST_F(UIFormTest, AnIdWithoutARowDoesNothingAndSaysNothing) {
    eng::LogCapture log;
    EXPECT_FALSE(UIExtension::OpenUIForm(m_ui, 42).has_value());
    EXPECT_FALSE(UIExtension::OpenUIForm(m_ui, UIFormId::Undefined).has_value());
    EXPECT_FALSE(UIExtension::HasUIForm(m_ui, 42));
    EXPECT_EQ(UIExtension::GetUIForm(m_ui, 42), nullptr);
    UIExtension::CloseUIForm(m_ui, UIFormId::Undefined, {});
    Tick();
    // Serial ids start at 1 in each test, so serial 1 not loading shows that no request got
    // through.
    EXPECT_FALSE(m_ui->IsLoadingUIForm(1));
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0) << log.Text();
}

TEST_F(UIFormTest, TheFirstOpenSetUpAddsWhatTheFormLacks) {
    // The template has nothing but the form component, so whatever else is found on the object
    // below was added by the form's set-up.
    AddTemplate("BareForm", R"({"name": "BareForm", "components": [{"type": "Vostrel.UIFormBase"}]})");
    // Opened by asset name, since the "UIForm" table has no row for a template the test adds
    // itself.
    const int serial = m_ui->OpenUIForm(FormAsset("BareForm"), "Main");
    Tick();
    fw::UIFormLogic* form = m_ui->GetUIForm(serial);
    ASSERT_NE(form, nullptr);
    eng::SceneObject* object = form->GetSceneObject();
    auto* canvas = object->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_NE(object->GetComponent<eng::CanvasGroup>(), nullptr);
    EXPECT_NE(object->GetComponent<eng::GraphicRaycaster>(), nullptr);
    auto* rect = dynamic_cast<eng::RectTransform*>(object->GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Layout(), (eng::RectLayout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}));
}

TEST_F(UIFormTest, GroupsSortByDepthTimesTenThousand) {
    // The depths come from the fixture: Main 0, Popup 1 and Top 2, so Popup sorts at 1 x 10000 =
    // 10000.
    const std::pair<const char*, int> expected[] = {{"Main", 0}, {"Popup", 10000}, {"Top", 20000}};
    for (const auto& [name, order] : expected) {
        fw::UIGroup* group = m_ui->GetUIGroup(name);
        ASSERT_NE(group, nullptr) << name;
        ASSERT_NE(dynamic_cast<Vostrel::UIGroupHelper*>(group->Helper()), nullptr) << name;
        auto* canvas = group->Object()->GetComponent<eng::Canvas>();
        ASSERT_NE(canvas, nullptr) << name;
        EXPECT_TRUE(canvas->OverrideSorting()) << name;
        EXPECT_EQ(canvas->SortingOrder(), order) << name;
        EXPECT_NE(group->Object()->GetComponent<eng::GraphicRaycaster>(), nullptr) << name;
    }
}

TEST_F(UIFormTest, NestedCanvasesKeepTheirOffsetFromTheFormsOrder) {
    AddTemplate("NestedForm", R"({
        "name": "NestedForm",
        "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "Vostrel.UIFormBase"}],
        "children": [
            {"name": "Inner", "components": [{"type": "Canvas", "sortingOrder": 7, "overrideSorting": true}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Canvas", "sortingOrder": 9}]}
        ]})");
    // Takes depth 1 in Popup, so the nested form opened next lands at depth 2.
    UIFormBase* below = OpenById(UIFormId::SetForm);
    ASSERT_NE(below, nullptr);
    const int serial = m_ui->OpenUIForm(FormAsset("NestedForm"), "Popup");
    Tick();
    auto* form = dynamic_cast<UIFormBase*>(m_ui->GetUIForm(serial));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->DepthInUIGroup(), 2);
    eng::SceneObject* object = form->GetSceneObject();
    EXPECT_EQ(form->OriginalDepth(), 5);
    // 10000 for Popup's depth 1, 2 x 100 for the form's depth in the group and 5 from its
    // template: 10205.
    EXPECT_EQ(form->Depth(), 10205);
    EXPECT_EQ(object->GetComponent<eng::Canvas>()->SortingOrder(), 10205);
    // Inner is 7 in the template against the form's 5, an offset of 2, so 10205 + 2 = 10207.
    EXPECT_EQ(object->Find("Inner")->GetComponent<eng::Canvas>()->SortingOrder(), 10207);
    // The hidden child is inactive but has to be moved too, or it would appear at a stale order
    // once shown. Its offset is 9 - 5 = 4.
    EXPECT_EQ(object->Find("Hidden")->GetComponent<eng::Canvas>()->SortingOrder(), 10209);
    // SetForm's own canvas order is 0, so only group and depth count: 10000 + 1 x 100.
    EXPECT_EQ(below->Depth(), 10100);

    // The form below goes: this one moves down a depth and its canvases move with it.
    UIExtension::CloseUIForm(m_ui, below);
    // Checked without a Tick: the close and the new depths take effect within the call. Each
    // canvas drops by 100, so the form goes from 10205 to 10105 and the offsets stay the same.
    EXPECT_EQ(form->DepthInUIGroup(), 1);
    EXPECT_EQ(form->Depth(), 10105);
    EXPECT_EQ(object->Find("Inner")->GetComponent<eng::Canvas>()->SortingOrder(), 10107);
    EXPECT_EQ(object->Find("Hidden")->GetComponent<eng::Canvas>()->SortingOrder(), 10109);
}

TEST_F(UIFormTest, OpeningFadesInFromZeroAndAPooledFormDoesSoWithoutASecondSetUp) {
    // The first pass makes the form and closes it into the pool; the second gets the same object
    // back, so the same checks cover both ways of opening.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "new instance" : "pooled instance");
        UIFormBase* form = OpenById(UIFormId::MenuForm);
        ASSERT_NE(form, nullptr);
        // From alpha 0, the fade's first step runs as the form opens and the second at the end of that frame;
        // one step a frame follows.
        EXPECT_NEAR(Alpha(form), 2 * kStep / 0.3f, 1e-4f);
        // 15 more steps on top of the 2 already made give 17 of 18, an alpha of about 0.94, which
        // lies between the two bounds.
        Tick(kFadeFrames - 3);
        EXPECT_LT(Alpha(form), 1.0f);
        EXPECT_GT(Alpha(form), 0.85f);
        // The 18th step completes the 0.3 s. Summed frame times may miss 1 by a rounding error, so
        // the exact comparison waits for the extra frames below.
        Tick();
        EXPECT_NEAR(Alpha(form), 1.0f, 1e-4f);
        Tick(2);
        EXPECT_EQ(Alpha(form), 1.0f);
        // A second set-up would take the present order (100) as the template's.
        EXPECT_EQ(form->OriginalDepth(), 0);
        // Main contributes 0, depth 1 contributes 100 and the template 0. If the second opening
        // had taken 100 as the original depth, this would come to 200.
        EXPECT_EQ(form->Depth(), 100);
        UIExtension::CloseUIForm(m_ui, UIFormId::MenuForm, {});
        ASSERT_FALSE(UIExtension::HasUIForm(m_ui, UIFormId::MenuForm));
    }
    // Two openings left a single child under the group, so the second one reused the pooled
    // object.
    EXPECT_EQ(m_ui->GetUIGroup("Main")->Object()->ChildCount(), 1);
}

TEST_F(UIFormTest, CloseWithFadeFadesOutOverFadeTimeThenCloses) {
    UIFormBase* form = OpenById(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    // 2 steps at opening and 5 here make 7 of 18, so the form is closed at an alpha of about 0.39,
    // well inside its fade-in.
    Tick(5);
    const float fadingIn = Alpha(form);
    ASSERT_LT(fadingIn, 1.0f);

    // The fade-in stops: from here the alpha only falls, driven by the one routine left.
    eng::RoutineScheduler& routines = eng::Subsystems::Get<eng::RoutineScheduler>();
    ASSERT_EQ(routines.Count(), 1);
    // The argument says whether to skip the fade; false asks for it.
    form->Close(false);
    // Still one routine: the fade-out has replaced the fade-in. Were both alive, they would pull
    // the alpha in opposite directions.
    EXPECT_EQ(routines.Count(), 1);
    float last = Alpha(form);
    EXPECT_LT(last, fadingIn);
    int frames = 0;
    // The limit of 60 frames keeps a form that never closes from hanging the test; the frame count
    // below then fails.
    while (UIExtension::HasUIForm(m_ui, UIFormId::MenuForm) && frames < 60) {
        Tick();
        ++frames;
        // Checked again after the Tick, because the form may have closed in that very frame.
        if (UIExtension::HasUIForm(m_ui, UIFormId::MenuForm)) {
            EXPECT_LE(Alpha(form), last);
            last = Alpha(form);
        }
    }
    // The first step ran inside Close(false) and one more at the end of each frame: the 18th step (0.3 s) comes
    // at the end of frame 17, and the form closes at the end of the next.
    EXPECT_EQ(frames, kFadeFrames);
    // The closed form goes back to the pool and is not destroyed, so its alpha can still be read
    // through the old pointer.
    EXPECT_EQ(Alpha(form), 0.0f);
    EXPECT_EQ(TraceValues("form_close", "asset"), std::vector<std::string>{"MenuForm"});
}

TEST_F(UIFormTest, CloseWithoutFadeClosesInTheSameFrame) {
    UIFormBase* form = OpenById(UIFormId::MenuForm);
    ASSERT_NE(form, nullptr);
    // Without an argument the fade is skipped, so the form is gone before the call returns and no
    // Tick is needed.
    form->Close();
    EXPECT_FALSE(UIExtension::HasUIForm(m_ui, UIFormId::MenuForm));
    // Closing only deactivates the object, which is why the pointer is still usable here.
    EXPECT_FALSE(form->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(TraceValues("form_close", "asset"), std::vector<std::string>{"MenuForm"});
}

struct FadeCase {
    const char* name;
    float duration;
    int framesStillFading;  // frames after the start at which the alpha is still short of the target (0: none)
};

class UIFadeTest : public UIFormTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(UIFadeTest, FadeToAlphaReachesTheTargetExactly) {
    eng::SceneObject* object = eng::SceneObject::Create("Fader");
    auto* group = object->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(0.2f);
    // StartRoutine runs the first step at once. With a duration of zero or less that step already
    // sets the target and ends the routine, so those cases are checked without a Tick.
    eng::RoutineHandle handle = group->StartRoutine(UIExtension::FadeToAlpha(group, 0.8f, GetParam().duration));
    auto& routines = eng::Subsystems::Get<eng::RoutineScheduler>();
    if (GetParam().framesStillFading == 0) {
        EXPECT_EQ(group->Alpha(), 0.8f);
        EXPECT_FALSE(routines.IsRunning(handle));
        return;
    }
    // For TenFrames the start makes 1 step and these frames 9 more. Ten steps cover 0.1667 s of a
    // duration of 0.1677 s, which leaves the alpha near 0.796, just short of 0.8.
    Tick(GetParam().framesStillFading);
    EXPECT_TRUE(routines.IsRunning(handle));
    EXPECT_GT(group->Alpha(), 0.2f);
    EXPECT_LT(group->Alpha(), 0.8f);
    // One more step reaches the target; the routine ends at the end of the frame after it.
    Tick(2);
    EXPECT_FALSE(routines.IsRunning(handle));
    EXPECT_EQ(group->Alpha(), 0.8f);
}

// The extra 0.001 s in TenFrames keeps the tenth step clearly short of the end, where an exact
// multiple of the frame time would leave the outcome to rounding.
INSTANTIATE_TEST_SUITE_P(Durations, UIFadeTest,
                         ::testing::Values(FadeCase{"Zero", 0.0f, 0}, FadeCase{"Negative", -1.0f, 0},
                                           FadeCase{"TenFrames", 10 * kStep + 0.001f, 9}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(UIFormTest, ClosingLoadFormByIdClosesItWhateverItsSerial) {
    UIFormBase* menu = OpenById(UIFormId::MenuForm);
    ASSERT_NE(menu, nullptr);
    // The closed menu has used up serial 1 and the hint form takes 2, so the loading form gets 3.
    // Closing by id must therefore look the form up and not assume a particular serial.
    menu->Close();
    ASSERT_NE(OpenById(UIFormId::HintForm), nullptr);
    UIFormBase* load = OpenById(UIFormId::LoadForm);
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(load->SerialId(), 3);

    UIExtension::CloseUIForm(m_ui, UIFormId::LoadForm, {});
    EXPECT_FALSE(UIExtension::HasUIForm(m_ui, UIFormId::LoadForm));
    // The hint form is still open, so the close reached only forms of the given id's asset.
    EXPECT_TRUE(UIExtension::HasUIForm(m_ui, UIFormId::HintForm));

    // Nothing open of that asset: nothing happens.
    eng::LogCapture log;
    UIExtension::CloseUIForm(m_ui, UIFormId::LoadForm, {});
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0) << log.Text();
}

TEST_F(UIFormTest, TheLoadingFormShowsABackgroundABarAndALabel) {
    UIFormBase* load = OpenById(UIFormId::LoadForm);
    ASSERT_NE(load, nullptr);
    eng::SceneObject* object = load->GetSceneObject();
    const auto* background = object->Find("Background")->GetComponent<eng::Image>();
    const auto* track = object->Find("ProgressBack")->GetComponent<eng::Image>();
    // The path names a child: the bar lies below its track, so it is looked up through
    // "ProgressBack".
    const auto* bar = object->Find("ProgressBack/progress")->GetComponent<eng::Image>();
    const auto* label = object->Find("Label")->GetComponent<eng::Text>();
    ASSERT_TRUE(background && track && bar && label);
    EXPECT_EQ(label->GetText(), "Loading...");
    const eng::Color colors[] = {background->Color(), track->Color(), bar->Color(), label->Color()};
    // Compares each of the six pairs once. If any two colours were equal, those parts could not be
    // told apart on screen; the indices in the message name the pair.
    for (std::size_t i = 0; i < std::size(colors); ++i) {
        for (std::size_t j = i + 1; j < std::size(colors); ++j) EXPECT_NE(colors[i], colors[j]) << i << " " << j;
    }
}

}  // namespace
