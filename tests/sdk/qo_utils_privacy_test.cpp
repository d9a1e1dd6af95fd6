// QoUtils's privacy side: the consent flow and its close listeners, showing and hiding the two widgets with
// their gates and placement, the widgets' buttons, and the toast with its font and its 3 s life.
#include "engine/platform/text_rasterizer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/more_game_widget.h"
#include "sdk/privacy_widget.h"
#include "sdk/qo_ad_parame.h"
#include "tests/sdk/privacy_test.h"

#include <stdexcept>

namespace privacy_test {
namespace {

using QoUtilsPrivacyTest = PrivacyTest;

// The fixture starts with no stored consent, which the log shows as privacyIsOk=-1, so each
// registration only queues its listener. The emit is called directly here instead of through the
// button, and the queue must be run in order and emptied by that one call.
TEST_F(QoUtilsPrivacyTest, WithoutConsentListenersWaitForTheAgreeButton) {
    std::vector<int> ran;
    QoUtils::registerPrivacyPanelCloseEvent([&] { ran.push_back(1); });
    // A null listener sits between two real ones. Neither registering it nor the later emit may
    // fail on it, and the expected order 1, 2, 3 shows that it counts for nothing.
    QoUtils::registerPrivacyPanelCloseEvent(nullptr);
    // The listener writes its 2 before it throws, so the 2 proves that it was called and the 3
    // after it proves that the exception did not end the loop.
    QoUtils::registerPrivacyPanelCloseEvent([&] {
        ran.push_back(2);
        throw std::runtime_error("a listener that fails");
    });
    QoUtils::registerPrivacyPanelCloseEvent([&] { ran.push_back(3); });
    EXPECT_TRUE(m_log.Contains("[registerPrivacyPanelCloseEvent] #privacyIsOk=-1"));
    EXPECT_TRUE(ran.empty());

    QoUtils::showPrivacyPanel(false);
    EXPECT_TRUE(QoUtils::_privacyPanel) << "no consent: the panel opens";
    EXPECT_TRUE(ran.empty());
    QoUtils::emitPrivacyEvent();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "in the order they joined, past a failing one";
    EXPECT_TRUE(m_log.Contains("a listener that fails", eng::LogLevel::Error));
    EXPECT_TRUE(QoUtils::privacyPanelCloseEvents.empty());
    // The first emit left the queue empty, so a second one finds nothing to run and the size stays
    // at 3.
    QoUtils::emitPrivacyEvent();
    EXPECT_EQ(ran.size(), 3u) << "once";
}

// The first listener joins before the consent is stored, so it has to wait, and
// showPrivacyPanel(false) then runs it in place of opening a panel. Registering it after
// StoreConsent would test the other path, the one the second listener takes.
TEST_F(QoUtilsPrivacyTest, WithConsentThereIsNoPanelAndListenersRunAtOnce) {
    std::vector<int> ran;
    QoUtils::registerPrivacyPanelCloseEvent([&] { ran.push_back(1); });
    StoreConsent();
    QoUtils::showPrivacyPanel(false);
    EXPECT_TRUE(m_log.Contains("[showPrivacyPanel] #privacyIsOk=1"));
    EXPECT_FALSE(QoUtils::_privacyPanel);
    EXPECT_EQ(ran, (std::vector<int>{1})) << "the waiting listener ran";
    EXPECT_TRUE(QoUtils::privacyPanelCloseEvents.empty());
    QoUtils::registerPrivacyPanelCloseEvent([&] { ran.push_back(2); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "a later one runs at once";

    // The argument true marks a call from the widget. It skips the consent check, so a player who
    // has already agreed can still open the panel.
    QoUtils::showPrivacyPanel(true);
    EXPECT_TRUE(QoUtils::_privacyPanel) << "from the widget it opens anyway";
}

TEST_F(QoUtilsPrivacyTest, OnePanelAtATimeUnderTheCanvasCentre) {
    QoUtils::showPrivacyPanel(false);
    eng::Ref<PrivacyPanel> first = QoUtils::_privacyPanel;
    QoUtils::showPrivacyPanel(false);
    // The replaced panel is only sure to be gone once a frame has passed. The Ref in `first` then
    // reads as false, where a raw pointer would dangle.
    Tick();
    EXPECT_FALSE(first) << "the next show replaced it";
    ASSERT_TRUE(QoUtils::_privacyPanel);
    eng::SceneObject* panel = QoUtils::_privacyPanel->GetSceneObject();
    EXPECT_EQ(panel->Parent(), canvas);
    // A single child shows that the old panel's whole object left the canvas, not just that the
    // static reference moved on to the new one.
    EXPECT_EQ(canvas->ChildCount(), 1);
    eng::test::ExpectNear(panel->GetTransform()->LocalPosition(), {0, 0, 0});
    eng::test::ExpectNear(panel->GetTransform()->LocalScale(), {1, 1, 1});
}

// A failed show must not use up the queue. With the template name cleared no panel appears, and
// the one listener stays queued for a later emit.
TEST_F(QoUtilsPrivacyTest, NoPanelTemplateShowsNothingAndTheListenersKeepWaiting) {
    sdk->privacyPanelTemplate.clear();
    int ran = 0;
    QoUtils::registerPrivacyPanelCloseEvent([&] { ++ran; });
    QoUtils::showPrivacyPanel(false);
    EXPECT_TRUE(m_log.Contains("隐私协议弹窗预制体不存在！"));
    EXPECT_FALSE(QoUtils::_privacyPanel);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(QoUtils::privacyPanelCloseEvents.size(), 1u);
}

// Both widgets by their show, hide and handle.
struct WidgetCase {
    // Serves as the trace label and also as the scene object's name in the path "Canvas/Corner/" +
    // name, so it has to match the name the widget gets when it is shown.
    const char* name;
    void (*show)(QoAdParame*);
    void (*hide)();
    // Wrapped in a function because the two static references have to be read afresh at each
    // check: they turn false once the widget is destroyed.
    std::function<bool()> exists;
    const char* configKey;
    // A pointer to a data member, so that a test can blank and restore the right template name on
    // the live SDK component through (*sdk).*templateField.
    std::string QoUtils::*templateField;
    const char* showText;
    const char* gateWarning;
    const char* missingText;
    const char* hideText;
};

// The log texts are spelled out for each widget because their prefixes differ: one hide text
// begins with "warn:" and the other does not.
std::vector<WidgetCase> WidgetCases() {
    return {
        {"PrivacyWidget", &QoUtils::showPrivacyWidget, &QoUtils::hidePrivacyWidget,
         [] { return bool(QoUtils::_privacyWidget); }, "is_privacy", &QoUtils::privacyWidgetTemplate,
         "ShowPrivacyWidget #adParame=", "warn:用户协议挂件组件不显示！", "erro , 隐私协议挂件预制体不存在！",
         "隐藏隐私协议挂件！"},
        {"MoreGameWidget", &QoUtils::showMoreGamesWidget, &QoUtils::hideMoreGamesWidget,
         [] { return bool(QoUtils::_moreGamesWidget); }, "is_more_game", &QoUtils::moreGamesWidgetTemplate,
         "showMoreGamesWidget #adParame=", "warn:更多游戏挂件组件不显示！", "erro , 更多游戏挂件预制体不存在！",
         "warn:隐藏更多游戏挂件！"},
    };
}

// Closes one gate at a time and opens it again before the next, so that each refusal has one
// cause. The checks run from the null parameter through initialisation, the config key and the
// template name to the SDK switch, and at the end the widget has to show.
TEST_F(QoUtilsPrivacyTest, AWidgetShowsOnlyPastItsGates) {
    for (const WidgetCase& w : WidgetCases()) {
        SCOPED_TRACE(w.name);
        QoAdParame param(nullptr, 10, 10, -1, -1);

        w.show(nullptr);
        EXPECT_TRUE(m_log.Contains(std::string(w.showText) + "null"));
        EXPECT_TRUE(m_log.Contains("erro , 传入节点的参数异常"));

        QoUtils::commonIsInit = false;
        w.show(&param);
        EXPECT_TRUE(m_log.Contains("组件未初始化成功！"));
        QoUtils::commonIsInit = true;

        // For the key is_privacy the pieces join into {"is_privacy": false}. The same text with
        // true follows the check, or this gate would also stop the shows below.
        Configure(std::string(R"({")") + w.configKey + R"(": false})");
        w.show(&param);
        EXPECT_TRUE(m_log.Contains(w.gateWarning, eng::LogLevel::Warn));
        Configure(std::string(R"({")") + w.configKey + R"(": true})");

        // The name is kept because the final show needs it back; the blank one stands in only for
        // the missing template check.
        const std::string assetName = (*sdk).*w.templateField;
        (*sdk).*w.templateField = "";
        w.show(&param);
        EXPECT_TRUE(m_log.Contains(w.missingText));
        (*sdk).*w.templateField = assetName;
        // One check covers the four refusals above, since a widget that any of them had created
        // would still be there.
        EXPECT_FALSE(w.exists()) << "no gate let it through";

        QoUtils::openAd = false;
        w.show(&param);
        EXPECT_FALSE(w.exists()) << "the SDK switch is off";
        QoUtils::openAd = true;

        const std::string before = param.ToString();  // the show writes the canvas into it
        w.show(&param);
        EXPECT_TRUE(m_log.Contains(std::string(w.showText) + before));
        ASSERT_TRUE(w.exists());
        w.hide();
        EXPECT_TRUE(m_log.Contains(w.hideText));
        // The hidden widget is looked for only after a frame, when both its reference and its
        // place on the canvas must be gone.
        Tick();
        EXPECT_FALSE(w.exists());
        EXPECT_EQ(canvas->ChildCount(), 0);
    }
}

// Shows each widget twice with different parents. The second show must remove the first widget and
// place the new one by the margins measured from its own parent.
TEST_F(QoUtilsPrivacyTest, AWidgetIsPlacedByItsParameterAndReplacesThePreviousOne) {
    // Anchors and pivot at 0.5 centre the rectangle, so its 1080 x 1920 span runs from -540 to 540
    // and from -960 to 960. The 540 and 960 in the expected position come from there.
    eng::SceneObject* corner =
        MakeRect("Corner", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}})->GetSceneObject();
    for (const WidgetCase& w : WidgetCases()) {
        SCOPED_TRACE(w.name);
        QoAdParame onCanvas(nullptr, 10, 10, -1, -1);
        w.show(&onCanvas);
        QoAdParame inCorner(corner, 10, 10, -1, -1);
        w.show(&inCorner);  // the placement rule's example: a 200 x 100 widget would sit at (-430, 900)
        Tick();
        ASSERT_TRUE(w.exists());
        eng::SceneObject* widget = eng::UIPath::Find(std::string("Canvas/Corner/") + w.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(canvas->ChildCount(), 1) << "the first one is gone; only the corner is left on the canvas";
        // The size is read from the live widget, so the expectation follows the template's own
        // size. It is used unscaled because the parameter leaves the scale at its default.
        const eng::Rect rect = dynamic_cast<eng::RectTransform*>(widget->GetTransform())->Rect();
        eng::test::ExpectNear(widget->GetTransform()->LocalPosition(),
                              {10 + rect.width / 2 - 540, 960 - rect.height / 2 - 10, 0});
        EXPECT_EQ(onCanvas.parent.Get(), canvas) << "the canvas was written back into the parameter";
        w.hide();
    }
}

TEST_F(QoUtilsPrivacyTest, TheWidgetsButtonsGoToThePanelOrThePlatformTool) {
    // The margins put the two widgets in opposite top corners, so that each click below lands on
    // the widget it is meant for.
    QoAdParame topLeft(nullptr, 10, 10, -1, -1);
    QoAdParame topRight(nullptr, -1, 10, 10, -1);
    QoUtils::showMoreGamesWidget(&topLeft);
    QoUtils::showPrivacyWidget(&topRight);
    Tick();
    ClickPath("Canvas/MoreGameWidget");
    EXPECT_TRUE(m_log.Contains("点击了更多游戏挂件")) << m_log.Text();

    // With consent stored, a plain show would open no panel. A panel after the click therefore
    // proves that the button takes the widget's own path, which isWidgetClick confirms.
    StoreConsent();
    ClickPath("Canvas/PrivacyWidget");
    ASSERT_TRUE(QoUtils::_privacyPanel) << "off Android the SDK's own panel opens";
    EXPECT_TRUE(QoUtils::_privacyPanel->isWidgetClick);
    EXPECT_FALSE(m_log.Contains("点击了隐私协议挂件"));

    QoUtils::_privacyPanel->GetSceneObject()->SetActive(false);  // out of the way of the next click
    eng::Application::SetPlatform(eng::Platform::Android);
    QoUtils::directShowLog = true;  // the tool's line prints outside the editor
    // Holds the panel from before the click. A show on Android would have put a new panel in its
    // place, and the comparison would then fail.
    eng::Ref<PrivacyPanel> panel = QoUtils::_privacyPanel;
    ClickPath("Canvas/PrivacyWidget");
    EXPECT_TRUE(m_log.Contains("点击了隐私协议挂件")) << "on Android the host's own agreement";
    EXPECT_EQ(QoUtils::_privacyPanel, panel) << "and no new panel";
}

TEST_F(QoUtilsPrivacyTest, AToastLivesThreeSecondsInTheSharedFont) {
    // On the landscape screen the strip is 896 wide, seven tenths of 1280; on the portrait one it
    // takes the full 720.
    const struct {
        int width, height;
        float stripWidth;
    } screens[] = {{1280, 720, 896}, {720, 1280, 720}};
    std::string font;
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.width);
        eng::Application::SetScreenSize(screen.width, screen.height);
        QoUtils::showMsg("已复制");
        // The toasts start one second apart so that their lives overlap. The later 2.1 s bring the
        // first to 3.1 s and the second to 2.1 s, and one more second ends the second as well.
        RunSeconds(1);
        QoUtils::showMsg("second");
        ASSERT_EQ(canvas->ChildCount(), 2) << "toasts do not replace each other";
        eng::Ref<eng::SceneObject> first(canvas->GetChild(0));
        eng::Ref<eng::SceneObject> second(canvas->GetChild(1));

        const eng::Rect strip = dynamic_cast<eng::RectTransform*>(first->GetTransform())->Rect();
        EXPECT_FLOAT_EQ(strip.width, screen.stripWidth);
        EXPECT_FLOAT_EQ(strip.height, 80);
        eng::test::ExpectNear(first->GetTransform()->LocalPosition(), {0, 0, 0});
        EXPECT_GE(first->GetComponent<eng::Image>()->Color().a, 1.0f) << "opaque black";
        const eng::Text* text = first->GetChild(0)->GetComponent<eng::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), "已复制");
        EXPECT_EQ(text->FontSize(), 45);
        font = text->Font();
        EXPECT_EQ(text->Alignment(), eng::TextAnchor::MiddleCenter);
        const eng::Rect label = dynamic_cast<eng::RectTransform*>(text->GetTransform())->Rect();
        // The label is as wide as the screen, not the strip: in landscape it measures 1280 over a
        // strip of 896.
        EXPECT_FLOAT_EQ(label.width, static_cast<float>(screen.width));
        EXPECT_FLOAT_EQ(label.height, 60);

        RunSeconds(2.1);
        EXPECT_FALSE(first) << "3 s after it was shown";
        EXPECT_TRUE(second);
        RunSeconds(1);
        EXPECT_FALSE(second);
    }

    // A fresh capture, so that the count of warnings covers only the font lookup below and not the
    // toasts above.
    eng::LogCapture log;
    eng::TextRasterizer rasterizer;
    EXPECT_EQ(font, "Fonts/SIMHEI");
    EXPECT_EQ(rasterizer.FontFile(font).filename(), "wqy-microhei.ttc");
    EXPECT_EQ(log.Count(eng::LogLevel::Warn), 0) << "no fallback: " << log.Text();
}

// Destroying the canvas takes the toast with it, but its 3 s timer runs on. When the timeout fires
// it must cope with a toast that is already gone.
TEST_F(QoUtilsPrivacyTest, AToastWhoseCanvasWentFirstLeavesItsTimerHarmless) {
    QoUtils::showMsg("gone early");
    eng::Destroy(canvas);
    Tick();
    RunSeconds(3.5);
    // _tagCount is the tag of the newest timer, here the toast's, so a timer started after showMsg
    // would make this line look at the wrong one.
    EXPECT_FALSE(QoTimer::GetTimer(QoTimer::_tagCount)) << "the timeout fired and went";

    QoUtils::openAd = false;
    // The first canvas was destroyed above, so a new one is needed to show that the switch, and
    // not a missing canvas, keeps the toast away.
    eng::SceneObject* another = MakeCanvas("Canvas");
    QoUtils::showMsg("switched off");
    EXPECT_EQ(another->ChildCount(), 0);
}

}  // namespace
}  // namespace privacy_test
