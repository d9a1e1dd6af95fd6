// The UI component's bookkeeping: serial ids, asynchronous opening, pooling, the hook order, depths within a
// group, cover, reveal, pause and resume, and the failures it refuses or reports. Forms are small templates in a
// temporary data folder whose logic records every hook it gets.
#include "framework/ui_component.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/trace.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_path.h"
#include "framework/base_component.h"
#include "framework/resource_component.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by the recording forms, so entries from different objects keep their order relative to
// each other. SetUp clears it and TakeHooks drains it.
std::vector<std::string> g_hooks;

// Writes "<object name>:<hook>" for every hook, with the arguments that matter.
class RecordingForm : public fw::UIFormLogic {
public:
    // Counted instead of written to g_hooks, since an entry per frame would break the exact lists
    // the tests compare.
    int updates = 0;

    void OnInit(const fw::UserData& userData) override { Record("OnInit" + Data(userData)); }
    void OnRecycle() override { Record("OnRecycle"); }
    // The entry is written after the base hook returns, here and in OnClose, OnPause and OnResume,
    // so a base hook that threw would leave no entry.
    void OnOpen(const fw::UserData& userData) override {
        fw::UIFormLogic::OnOpen(userData);
        Record("OnOpen" + Data(userData));
    }
    // A normal close with data reads "OnClose()[bye]"; one during shutdown without data reads
    // "OnClose(shutdown)".
    void OnClose(bool isShutdown, const fw::UserData& userData) override {
        fw::UIFormLogic::OnClose(isShutdown, userData);
        Record(std::string("OnClose(") + (isShutdown ? "shutdown" : "") + ")" + Data(userData));
    }
    void OnPause() override {
        fw::UIFormLogic::OnPause();
        Record("OnPause");
    }
    void OnResume() override {
        fw::UIFormLogic::OnResume();
        Record("OnResume");
    }
    void OnCover() override { Record("OnCover"); }
    void OnReveal() override { Record("OnReveal"); }
    void OnRefocus(const fw::UserData& userData) override { Record("OnRefocus" + Data(userData)); }
    void OnUpdate(float, float) override { ++updates; }
    // The first number is the group's depth and the second the form's place in it, so "(0,1)" is
    // the rearmost form of Main.
    void OnDepthChanged(int groupDepth, int depth) override {
        Record("OnDepthChanged(" + std::to_string(groupDepth) + "," + std::to_string(depth) + ")");
    }

private:
    void Record(const std::string& hook) { g_hooks.push_back(GetSceneObject()->Name() + ":" + hook); }
    // The pointer form of any_cast gives null for empty data or another type instead of throwing.
    // Only a std::string is shown, which is why the tests wrap their literals; a bare literal
    // would be stored as a char pointer and leave no trace here.
    static std::string Data(const fw::UserData& userData) {
        const auto* text = std::any_cast<std::string>(&userData);
        return text ? "[" + *text + "]" : "";
    }
};

// Records the opening before it throws, so the base class has already done its part when the
// exception reaches the UI component.
class ThrowingForm : public RecordingForm {
public:
    void OnOpen(const fw::UserData& userData) override {
        RecordingForm::OnOpen(userData);
        throw std::runtime_error("broken form");
    }
};

// A registered component that is not form logic: its template loads, but the result can't be
// opened as a form.
class NotAForm : public eng::Component {};

std::string Asset(const std::string& name) {
    return "Assets/GameMain/Entities/UI/" + name + ".prefab";
}

class UIComponentTest : public ::testing::Test {
protected:
    // The types are registered and the templates written before any form is opened, because a
    // template names its component type by the registered string. "Nope" is left unregistered so
    // that Broken fails while it is being built.
    void SetUp() override {
        g_hooks.clear();
        eng::ComponentRegistry::Register<RecordingForm>("Test.RecordingForm");
        eng::ComponentRegistry::Register<ThrowingForm>("Test.ThrowingForm");
        eng::ComponentRegistry::Register<NotAForm>("Test.NotAForm");
        for (const char* name : {"B", "C"}) WriteForm(name, "Test.RecordingForm");
        // Only A has a child object, which gives the UI path test something to find below the
        // form.
        m_data.Write("Entities/UI/A.prefab", R"({"name": "A", "components": [{"type": "Test.RecordingForm"}],
                                                "children": [{"name": "Inner", "rect": {}}]})");
        WriteForm("Thrower", "Test.ThrowingForm");
        WriteForm("Plain", "Test.NotAForm");
        m_data.Write("Entities/UI/Broken.prefab", R"({"name": "Broken", "components": [{"type": "Nope"}]})");

        eng::Application::Reset();
        eng::Application::SetPlatform(eng::Platform::Editor);
        eng::Application::SetDataPath(m_data.Path());
        m_runtime = std::make_unique<eng::Runtime>();
        // Every trace line is parsed on arrival, so a line that is not valid JSON fails the test.
        // The listener holds this fixture's address and is disconnected first in TearDown.
        m_traceListener = eng::Trace::AddListener(
            [this](const std::string& line) { m_trace.push_back(nlohmann::json::parse(line)); });
        eng::Scene& scene = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Boot");
        eng::SceneObject* root = eng::SceneObject::CreateIn(scene, "Framework");
        root->AddComponent<fw::BaseComponent>();
        root->AddComponent<fw::ResourceComponent>();
        m_ui = eng::SceneObject::Create("UI", root)->AddComponent<fw::UIComponent>();
        // Set after the component is added but before the first tick, by which time the component
        // must have read them. Main is at depth 0, Popup in front of it at 1.
        m_ui->uiGroups = {{"Main", 0}, {"Popup", 1}};
        m_runtime->Tick();
    }

    void TearDown() override {
        m_traceListener.Disconnect();
        fw::Framework::Shutdown();
        m_runtime.reset();
    }

    // For "B" this writes {"name": "B", "components": [{"type": "Test.RecordingForm"}]}. The name
    // becomes the prefix of the form's hook entries.
    void WriteForm(const std::string& name, const std::string& logicType) {
        m_data.Write("Entities/UI/" + name + ".prefab",
                     R"({"name": ")" + name + R"(", "components": [{"type": ")" + logicType + R"("}]})");
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime->Tick();
    }

    // Opens and ticks until the form is open; the form's logic.
    RecordingForm* Open(const std::string& name, const std::string& group = "Main", bool pause = false) {
        // The fixed single tick is enough for a form to open. The result is null if the opening
        // failed or the form is not a RecordingForm, so callers check it before relying on it.
        const int serial = m_ui->OpenUIForm(Asset(name), group, 0, pause);
        Tick();
        return dynamic_cast<RecordingForm*>(m_ui->GetUIForm(serial));
    }

    // Shortens matching trace lines to "A#1", the asset and the serial. The event's lines must
    // carry both fields with these types, or the JSON library throws.
    std::vector<std::string> Traced(const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& line : m_trace) {
            if (line["event"] == event) {
                out.push_back(line["asset"].get<std::string>() + "#" + std::to_string(line["serial"].get<int>()));
            }
        }
        return out;
    }

    // Returns the hooks recorded so far and leaves the list empty, so the next check sees just
    // what happened since.
    std::vector<std::string> TakeHooks() { return std::exchange(g_hooks, {}); }

    test_support::TempDir m_data{"parkour_ui"};
    std::unique_ptr<eng::Runtime> m_runtime;
    fw::UIComponent* m_ui = nullptr;
    std::vector<nlohmann::json> m_trace;
    eng::Connection m_traceListener;
};

TEST_F(UIComponentTest, MakesTheGroupsWithTheirHelpersUnderOneRoot) {
    ASSERT_EQ(m_ui->UIGroupCount(), 2);
    fw::UIGroup* popup = m_ui->GetUIGroup("Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Depth(), 1);
    ASSERT_NE(popup->Object(), nullptr);
    // Groups are objects directly below the component's root, and each group's helper carries the
    // same depth as the group.
    EXPECT_EQ(popup->Object()->Parent(), m_ui->Root());
    ASSERT_NE(popup->Helper(), nullptr);
    EXPECT_EQ(popup->Helper()->Depth(), 1);
    EXPECT_EQ(m_ui->GetUIGroup("Nope"), nullptr);
}

TEST_F(UIComponentTest, SerialIdsCountUpAndNoHookRunsInsideTheCall) {
    const int a = m_ui->OpenUIForm(Asset("A"), "Main", 0, false, std::string("hello"));
    const int b = m_ui->OpenUIForm(Asset("B"), "Popup");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_THAT(g_hooks, IsEmpty());
    EXPECT_TRUE(m_ui->IsLoadingUIForm(a));
    // Loading can be asked about by serial id or by asset path; a form counts as present only once
    // it is open.
    EXPECT_TRUE(m_ui->IsLoadingUIForm(Asset("B")));
    EXPECT_FALSE(m_ui->HasUIForm(a));

    Tick();
    EXPECT_FALSE(m_ui->IsLoadingUIForm(a));
    ASSERT_TRUE(m_ui->HasUIForm(Asset("A")));
    fw::UIFormLogic* formA = m_ui->GetUIForm(a);
    ASSERT_NE(formA, nullptr);
    EXPECT_EQ(formA->SerialId(), 1);
    EXPECT_EQ(formA->UIFormAssetName(), Asset("A"));
    EXPECT_EQ(formA->UIGroup(), m_ui->GetUIGroup("Main"));
    EXPECT_EQ(formA->GetSceneObject()->Parent(), m_ui->GetUIGroup("Main")->Object());
    EXPECT_EQ(m_ui->GetUIForm(Asset("B"))->SerialId(), 2);
    EXPECT_EQ(m_ui->GetAllLoadedUIForms().size(), 2u);
    EXPECT_THAT(Traced("form_open"), ElementsAre("A#1", "B#2"));

    // A pooled instance opens at the next tick too, never inside the call.
    m_ui->CloseUIForm(a);
    TakeHooks();
    // The closed A is waiting in the pool. It still gets a new serial, 3, so the old id 1 can't
    // come to mean the reopened form.
    const int again = m_ui->OpenUIForm(Asset("A"), "Main");
    EXPECT_EQ(again, 3);
    EXPECT_THAT(g_hooks, IsEmpty());
    EXPECT_TRUE(m_ui->IsLoadingUIForm(again));
    Tick();
    // The same pointer as before: the pooled object was reused, not built again.
    EXPECT_EQ(m_ui->GetUIForm(again), formA);
    EXPECT_THAT(Traced("form_close"), ElementsAre("A#1"));
}

TEST_F(UIComponentTest, HooksRunInOrderAndTheClosedInstanceWaitsInactiveInThePool) {
    RecordingForm* form = Open("A");
    ASSERT_NE(form, nullptr);
    // A form is initialised, then opened, then told its depth, so OnOpen runs before the first
    // depth report.
    EXPECT_THAT(TakeHooks(), ElementsAre("A:OnInit", "A:OnOpen", "A:OnDepthChanged(0,1)"));
    EXPECT_TRUE(form->GetSceneObject()->ActiveSelf());

    m_ui->CloseUIForm(form, std::string("bye"));
    EXPECT_THAT(TakeHooks(), ElementsAre("A:OnClose()[bye]", "A:OnRecycle"));
    // The pointer remains usable after the close because the pool keeps the instance, inactive and
    // without a group.
    EXPECT_FALSE(form->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m_ui->HasUIForm(Asset("A")));
    EXPECT_EQ(form->UIGroup(), nullptr);

    const int serial = m_ui->OpenUIForm(Asset("A"), "Main", 0, false, std::string("again"));
    Tick();
    EXPECT_EQ(m_ui->GetUIForm(serial), form);
    EXPECT_EQ(form->SerialId(), serial);
    EXPECT_TRUE(form->GetSceneObject()->ActiveSelf());
    // OnInit is missing here: a reused instance is opened with its new data but not initialised
    // again.
    EXPECT_THAT(TakeHooks(), ElementsAre("A:OnOpen[again]", "A:OnDepthChanged(0,1)"));
}

TEST_F(UIComponentTest, ThePoolIsPerAssetAndEachInstanceIsInitialisedOnce) {
    // Two open instances of one asset are two objects; after closing both, both come back from the pool.
    RecordingForm* first = Open("A");
    RecordingForm* second = Open("A");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    m_ui->CloseUIForm(first);
    m_ui->CloseUIForm(second);
    // The pool holds two closed A instances at this point, and neither may be handed out for B.
    RecordingForm* other = Open("B");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);

    RecordingForm* third = Open("A");
    RecordingForm* fourth = Open("A");
    // The order in which the pool gives its instances back is left open; only reuse of both is
    // required.
    EXPECT_TRUE((third == first && fourth == second) || (third == second && fourth == first));
    int inits = 0;
    // Adds 1 for each match. This test doesn't drain g_hooks, so the count covers all four
    // openings of A, which must show just two initialisations.
    for (const std::string& hook : g_hooks) inits += hook == "A:OnInit";
    EXPECT_EQ(inits, 2);
}

TEST_F(UIComponentTest, TheNewestFormIsOnTopAndDepthChangesAreReported) {
    RecordingForm* a = Open("A", "Popup");
    RecordingForm* b = Open("B", "Popup");
    RecordingForm* c = Open("C", "Popup");
    fw::UIGroup* popup = m_ui->GetUIGroup("Popup");
    EXPECT_EQ(popup->CurrentUIForm(), c);
    // The list runs from front to back while depths count up from 1 at the back, so the newest
    // form is first and has the highest depth.
    EXPECT_THAT(popup->GetAllUIForms(), ElementsAre(c, b, a));
    EXPECT_EQ(a->DepthInUIGroup(), 1);
    EXPECT_EQ(b->DepthInUIGroup(), 2);
    EXPECT_EQ(c->DepthInUIGroup(), 3);
    TakeHooks();

    // Closing the middle form moves only the one above it.
    m_ui->CloseUIForm(b);
    // Form c drops from 3 to 2 and hears of it; a stays at 1 and gets no hook. The leading 1 is
    // Popup's own depth.
    EXPECT_THAT(TakeHooks(), ElementsAre("B:OnClose()", "B:OnRecycle", "C:OnDepthChanged(1,2)"));
    EXPECT_EQ(c->DepthInUIGroup(), 2);

    m_ui->RefocusUIForm(a, std::string("back"));
    EXPECT_EQ(popup->CurrentUIForm(), a);
    // Refocusing swaps the two: a rises from 1 to 2 and is revealed, c falls from 2 to 1 and is
    // covered. The forms are updated from the front backwards, and OnRefocus comes last, when the
    // new order is in place.
    EXPECT_THAT(TakeHooks(), ElementsAre("A:OnDepthChanged(1,2)", "A:OnReveal", "C:OnDepthChanged(1,1)", "C:OnCover",
                                         "A:OnRefocus[back]"));
}

// One setting of the opening form's pause flag, with the hooks that the form below it must see.
struct CoverCase {
    const char* name;
    bool pauseCovered;
    std::vector<std::string> onOpen;   // the covered form's hooks when the new form opens
    std::vector<std::string> onClose;  // its hooks when the new form closes
};

class UICoverTest : public UIComponentTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UICoverTest, AFormAboveCoversAndPausesOnlyWhenItAsks) {
    const CoverCase& param = GetParam();
    RecordingForm* below = Open("A");
    TakeHooks();
    RecordingForm* above = Open("B", "Main", param.pauseCovered);
    ASSERT_NE(above, nullptr);
    std::vector<std::string> belowHooks;
    for (const std::string& hook : TakeHooks()) {
        // Hooks of the opening form B are mixed into the same list, so only entries with the lower
        // form's prefix are kept.
        if (hook.starts_with("A:")) belowHooks.push_back(hook);
    }
    EXPECT_EQ(belowHooks, param.onOpen);
    EXPECT_TRUE(below->Covered());
    EXPECT_EQ(below->Paused(), param.pauseCovered);
    // A paused form's object is inactive as well; a form that is merely covered stays active.
    EXPECT_EQ(below->GetSceneObject()->ActiveSelf(), !param.pauseCovered);

    const int belowUpdates = below->updates;
    // Counts are compared as differences, because opening the forms has already run some frames.
    const int aboveUpdates = above->updates;
    Tick(3);
    EXPECT_EQ(above->updates - aboveUpdates, 3);
    // Being covered does not stop the updates, pausing does: three frames give the lower form
    // three updates or none.
    EXPECT_EQ(below->updates - belowUpdates, param.pauseCovered ? 0 : 3);

    // A form in another group covers nothing here.
    Open("C", "Popup", true);
    // C opened in front and asked for a pause, but covering works within a group, so B in Main is
    // unaffected.
    EXPECT_FALSE(above->Covered());
    TakeHooks();

    m_ui->CloseUIForm(above);
    belowHooks.clear();
    for (const std::string& hook : TakeHooks()) {
        if (hook.starts_with("A:")) belowHooks.push_back(hook);
    }
    // Closing undoes the opening in reverse: cover then pause going in, resume then reveal coming
    // out.
    EXPECT_EQ(belowHooks, param.onClose);
    EXPECT_FALSE(below->Covered());
    EXPECT_FALSE(below->Paused());
    EXPECT_TRUE(below->GetSceneObject()->ActiveSelf());
}

// The case name becomes part of the test name, so it must stay unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Flags, UICoverTest,
    ::testing::Values(CoverCase{"CoverOnly", false, {"A:OnCover"}, {"A:OnReveal"}},
                      CoverCase{"CoverAndPause", true, {"A:OnCover", "A:OnPause"}, {"A:OnResume", "A:OnReveal"}}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

TEST_F(UIComponentTest, UIPathsStartAtAnOpenFormByItsTemplateName) {
    // Templates on disk are not searched: until a form is open, its path finds nothing.
    EXPECT_EQ(eng::UIPath::Find("A/Inner"), nullptr);
    RecordingForm* back = Open("A");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(eng::UIPath::Find("A"), back->GetSceneObject());
    EXPECT_EQ(eng::UIPath::Find("A/Inner"), back->GetSceneObject()->Find("Inner"));

    // Of two open forms of one template, the one in front: the deeper group's.
    RecordingForm* front = Open("A", "Popup");
    Open("A");
    // The last A opened is in Main at depth 0, yet the one in Popup at depth 1 is found. Group
    // depth outranks the order of opening.
    EXPECT_EQ(eng::UIPath::Find("A"), front->GetSceneObject());

    m_ui->CloseAllLoadedUIForms();
    EXPECT_EQ(eng::UIPath::Find("A"), nullptr);
}

TEST_F(UIComponentTest, AnUnknownGroupIsRefusedWithoutUsingASerial) {
    eng::LogCapture log;
    EXPECT_EQ(m_ui->OpenUIForm(Asset("A"), "Nowhere"), 0);
    EXPECT_TRUE(log.Contains("Nowhere", eng::LogLevel::Error));
    EXPECT_FALSE(m_ui->IsLoadingUIForm(Asset("A")));
    // The refused request used no number, so the first accepted one still gets 1.
    EXPECT_EQ(m_ui->OpenUIForm(Asset("A"), "Main"), 1);
}

// A template that can't become a form, and a piece of text the reported reason must contain.
struct FailureCase {
    const char* form;
    const char* reasonPart;
};

class UIFailureTest : public UIComponentTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UIFailureTest, AFailedOpeningIsReportedAndEndsTheLoading) {
    eng::LogCapture log;
    const int serial = m_ui->OpenUIForm(Asset(GetParam().form), "Main");
    // The request is accepted because the group exists. The failure belongs to the loading and is
    // reported from the tick.
    ASSERT_NE(serial, 0);
    Tick();
    EXPECT_FALSE(m_ui->IsLoadingUIForm(serial));
    EXPECT_FALSE(m_ui->HasUIForm(serial));
    // No partly built object may be left under the group after the failure.
    EXPECT_EQ(m_ui->GetUIGroup("Main")->Object()->ChildCount(), 0);
    std::vector<nlohmann::json> failed;
    for (const auto& line : m_trace) {
        if (line["event"] == "asset_failed") failed.push_back(line);
    }
    ASSERT_EQ(failed.size(), 1u);
    // The failure event carries the full asset path, unlike form_open and form_close, which carry
    // the short name.
    EXPECT_EQ(failed[0]["asset"], Asset(GetParam().form));
    EXPECT_NE(failed[0]["reason"].get<std::string>().find(GetParam().reasonPart), std::string::npos)
        << failed[0]["reason"];
    EXPECT_TRUE(log.Contains(Asset(GetParam().form), eng::LogLevel::Error));
    EXPECT_THAT(Traced("form_open"), IsEmpty());
}

// Three stages at which an opening can fail: the file is not there, a component type is not
// registered, or the built object has no form logic.
INSTANTIATE_TEST_SUITE_P(Causes, UIFailureTest,
                         ::testing::Values(FailureCase{"Missing", "Missing.prefab"},
                                           FailureCase{"Broken", "unknown component type"},
                                           FailureCase{"Plain", "no UI form logic"}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.form);
                         });

TEST_F(UIComponentTest, ClosingASerialThatIsStillLoadingCancelsIt) {
    const int serial = m_ui->OpenUIForm(Asset("A"), "Main");
    m_ui->CloseUIForm(serial);
    EXPECT_FALSE(m_ui->IsLoadingUIForm(serial));
    // Two ticks, one more than an opening needs, so a late result of the cancelled load would show
    // up here.
    Tick(2);
    EXPECT_FALSE(m_ui->HasUIForm(Asset("A")));
    EXPECT_THAT(g_hooks, IsEmpty());
    EXPECT_THAT(Traced("form_open"), IsEmpty());

    eng::LogCapture log;
    // After the cancel the serial is unknown, so a second close is logged as an error and changes
    // nothing.
    m_ui->CloseUIForm(serial);
    EXPECT_TRUE(log.Contains("serial id", eng::LogLevel::Error));
}

TEST_F(UIComponentTest, AThrowingHookIsLoggedAndTheFormStillOpensAndCloses) {
    eng::LogCapture log;
    const int serial = m_ui->OpenUIForm(Asset("Thrower"), "Main");
    Tick();
    // The exception is caught and logged per hook. Opening goes on after it, so the form still
    // gets its depth and can be closed like any other.
    EXPECT_TRUE(log.Contains("broken form", eng::LogLevel::Error));
    fw::UIFormLogic* form = m_ui->GetUIForm(serial);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->DepthInUIGroup(), 1);
    m_ui->CloseUIForm(serial);
    EXPECT_FALSE(m_ui->HasUIForm(serial));
    EXPECT_THAT(Traced("form_close"), ElementsAre("Thrower#1"));
}

TEST_F(UIComponentTest, CloseAllAndShutdownCloseEveryOpenForm) {
    Open("A");
    Open("B", "Popup");
    TakeHooks();
    m_ui->CloseAllLoadedUIForms(std::string("all"));
    EXPECT_TRUE(m_ui->GetAllLoadedUIForms().empty());
    // Each form finishes its close and recycle before the next one starts, with Main's form ahead
    // of Popup's.
    EXPECT_THAT(TakeHooks(), ElementsAre("A:OnClose()[all]", "A:OnRecycle", "B:OnClose()[all]", "B:OnRecycle"));

    Open("C");
    // Left loading on purpose: shutdown must drop it without a single hook for A.
    const int loading = m_ui->OpenUIForm(Asset("A"), "Main");
    TakeHooks();
    const std::size_t traced = m_trace.size();
    // TearDown calls Shutdown again after this test, so a second call has to be harmless.
    fw::Framework::Shutdown();
    EXPECT_THAT(TakeHooks(), ElementsAre("C:OnClose(shutdown)", "C:OnRecycle"));
    EXPECT_FALSE(m_ui->IsLoadingUIForm(loading));
    // The listener is still connected here, so an unchanged count means that closing forms at
    // shutdown writes no form_close line.
    EXPECT_EQ(m_trace.size(), traced);
}

}  // namespace
