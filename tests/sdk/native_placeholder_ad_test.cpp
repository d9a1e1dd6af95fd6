// The placeholder views' buttons: a click reaches the view's one handler through the event system's selection,
// "BtnClose" removes the view (its SDK field reads null, nothing dangles), the download buttons only log; a
// scripted click on the SDK canvas lands on the view above an open form. Also the two scene scripts.
#include "engine/input/input_script.h"
#include "engine/input/pointer_script.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_path.h"
#include "sdk/native_banner_ad.h"
#include "sdk/native_icon_ad.h"
#include "sdk/native_intersititial_ad.h"
#include "tests/sdk/ad_test.h"

#include <optional>

namespace ad_test {
namespace {

class PlaceholderViewTest : public AdTest {
protected:
    PlaceholderViewTest() {
        eng::Application::SetPlatform(eng::Platform::Editor);  // the SDK's own lines print in the editor
        sdk = &MakeSdkScene();
    }

    // Clicks the element at `path` under the SDK canvas, pressing on one frame and releasing on the next.
    void ClickPath(const std::string& path) {
        // An ASSERT in a helper leaves only the helper. With an unknown path no click happens and
        // the calling test goes on, already marked as failed.
        const std::optional<eng::Vector2> centre = eng::UIPath::ScreenCenter(path);
        ASSERT_TRUE(centre) << path;
        Click(*centre);
    }

    QoUtils* sdk = nullptr;
};

TEST_F(PlaceholderViewTest, CloseRemovesEachKindOfViewAndItsFieldReadsNull) {
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    manager.showIntersititialAd(0);
    manager.showNativeIconAd(QoAdParame(nullptr, 20, 20, -1, -1));
    Tick();
    // `present` is a function because the field is asked twice, before and after the click; a
    // stored bool would keep the first answer.
    struct Case {
        const char* path;
        std::function<bool()> present;
        const char* clickLine;
    };
    const Case cases[] = {
        {"Canvas/NativeIntersititialAd/BtnClose", [&] { return bool(sdk->_nativeIntersitialAd); },
         "NativeIntersititialAd btnName >>>BtnClose"},
        {"Canvas/NativeBannerAd/BtnClose", [&] { return bool(sdk->_nativeBannerAd); },
         "NativeBanner btnName >>>BtnClose"},
        {"Canvas/NativeIconAd/BtnClose", [&] { return bool(sdk->_nativeIconAd); }, "NativeIcon btnName >>>BtnClose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(c.present());
        // Taken while the view still exists. Unlike a raw pointer, the reference can be asked
        // after the object's destruction and then reads null.
        eng::Ref<eng::SceneObject> button(eng::UIPath::Find(c.path));
        ClickPath(c.path);
        EXPECT_TRUE(m_log.Contains(c.clickLine)) << m_log.Text();
        // The click spans a press frame and a release frame, and the view removed by it is already
        // gone when the helper returns.
        EXPECT_FALSE(c.present()) << "destroyed with the frame of the click";
        EXPECT_FALSE(button) << "its buttons went with it";
        EXPECT_EQ(eng::UIPath::Find(c.path), nullptr);
    }
}

TEST_F(PlaceholderViewTest, TheDownloadButtonsLogTheirViewsLineAndKeepTheView) {
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    manager.showIntersititialAd(0);
    Tick();
    // A download button logs two lines, the common one with the button's name and one of its own
    // view; the fields at the end show that neither click removed a view.
    ClickPath("Canvas/NativeBannerAd/BtnDownLoad");
    EXPECT_TRUE(m_log.Contains("NativeBanner btnName >>>BtnDownLoad"));
    EXPECT_TRUE(m_log.Contains("点击了原生Banner广告"));
    ClickPath("Canvas/NativeIntersititialAd/BtnHideDownLoad");
    EXPECT_TRUE(m_log.Contains("NativeIntersititialAd btnName >>>BtnHideDownLoad"));
    EXPECT_TRUE(m_log.Contains("点击了原生插屏广告"));
    EXPECT_TRUE(sdk->_nativeBannerAd);
    EXPECT_TRUE(sdk->_nativeIntersitialAd);
}

TEST_F(PlaceholderViewTest, TheHandlerReadsTheSelectedElementAndIgnoresOtherNames) {
    Launch().showBannerAd(0);
    Tick();
    eng::SceneObject* other = Make("Elsewhere", canvas);
    // The handler gets no argument and takes the name from the event system's selection, so an
    // object outside the view can be put in its place and the handler called directly.
    eng::EventSystem::SetSelected(other);
    sdk->_nativeBannerAd->OnBtnClickListener();
    EXPECT_TRUE(m_log.Contains("NativeBanner btnName >>>Elsewhere"));
    // A removal would only take effect with the frame, so the check has to come after one.
    Tick();
    EXPECT_TRUE(sdk->_nativeBannerAd);
    eng::EventSystem::SetSelected(nullptr);
    sdk->_nativeBannerAd->OnBtnClickListener();
    Tick();
    EXPECT_TRUE(sdk->_nativeBannerAd) << "nothing selected: no button's action";
}

TEST_F(PlaceholderViewTest, AClosedBannerIsMadeAnewByTheNextRequest) {
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    Tick();
    ClickPath("Canvas/NativeBannerAd/BtnClose");
    // Without this stop, a banner that had never closed would also pass the checks after the
    // second request.
    ASSERT_FALSE(sdk->_nativeBannerAd);
    manager.showBannerAd(0);
    Tick();
    EXPECT_TRUE(sdk->_nativeBannerAd);
    EXPECT_NE(eng::UIPath::Find("Canvas/NativeBannerAd"), nullptr);
}

// The whole way of a scripted click: script line -> pointer driver -> ray cast over every canvas -> the button.
TEST_F(PlaceholderViewTest, AScriptedCloseClickOverAnOpenFormClosesTheInterstitial) {
    // A form below the SDK's canvas with a full-screen button of its own.
    eng::SceneObject* form = MakeCanvas("MenuForm", 10);
    // The image fills the 1280 x 720 area, so the form's button lies under the close button too
    // and would count the click if it reached the form.
    eng::Image* back = MakeImage("Back", form, {0, 0}, {1280, 720});
    int formClicks = 0;
    back->GetSceneObject()->AddComponent<eng::Button>()->ClickEvent().AddListener([&] { ++formClicks; });
    Launch().showIntersititialAd(0);

    // Each line starts with its frame number. The path is looked up when the click is played, not
    // when the script is parsed: the second line parses well although its target is gone by frame
    // 8.
    auto parsed = eng::InputScript::Parse(
        "3 click Canvas/NativeIntersititialAd/BtnClose\n"
        "8 click Canvas/NativeIntersititialAd/BtnClose\n",
        "close.txt");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    eng::InputScriptPlayer player(std::move(parsed.Value()));
    eng::PointerScriptDriver driver("close.txt");
    driver.SetPathResolver(&eng::UIPath::ScreenCenter);
    driver.Attach(player);
    // The step captures the player and the driver by reference. Its connection is declared after
    // them and so is destroyed before them.
    eng::Connection step = m_runtime.AddStep({"scripted input",
                                              eng::FramePhase::Input,
                                              200,
                                              [&] {
                                                  driver.ApplyFrame();
                                                  player.ApplyFrame(eng::Time::FrameCount());
                                              },
                                              {}});
    // Twelve frames carry the run past both script lines, at 3 and 8.
    Tick(12);
    EXPECT_FALSE(sdk->_nativeIntersitialAd);
    EXPECT_EQ(eng::UIPath::Find("Canvas/NativeIntersititialAd"), nullptr);
    EXPECT_EQ(formClicks, 0) << "the SDK's canvas is above the form";
    EXPECT_TRUE(m_log.Contains("NativeIntersititialAd btnName >>>BtnClose"));
    // A click whose path leads nowhere is logged with the script's name and the path, and the run
    // goes on.
    EXPECT_TRUE(m_log.HasLine({"close.txt", "Canvas/NativeIntersititialAd/BtnClose"})) << "the second click finds "
                                                                                          "nothing";
}

TEST_F(PlaceholderViewTest, TheSceneScriptsFromAFileAskWhenEnabled) {
    Launch();
    // Each component carries its own position, 3 for the banner and 4 for the interstitial; both
    // numbers come back in the recorded requests at the end.
    auto parsed = eng::ParseTemplate(R"({"name": "AdScripts", "components": [
                                         {"type": "bannerad", "pos": 3}, {"type": "insterad", "pos": 4}]})",
                                     "ad_scripts.prefab");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error();
    eng::SceneObject* holder = eng::Instantiate(parsed.Value(), nullptr);
    ASSERT_NE(holder, nullptr);
    // Both views exist as soon as the template is instantiated, with no frame run in between.
    EXPECT_TRUE(sdk->_nativeBannerAd);
    EXPECT_TRUE(sdk->_nativeIntersitialAd);
    // Switching off the holder disables both components at once, but only the banner's one reacts,
    // and its field reads null without waiting for a frame.
    holder->SetActive(false);
    EXPECT_FALSE(sdk->_nativeBannerAd) << "bannerad hides the banner when disabled";
    EXPECT_TRUE(sdk->_nativeIntersitialAd) << "insterad does nothing when disabled";
    // Two requests in component order; hiding the banner adds no line of its own.
    EXPECT_EQ(TakeAdLines(), (std::vector<AdLine>{{0, "banner", 3, true}, {0, "interstitial", 4, true}}));
}

}  // namespace
}  // namespace ad_test
