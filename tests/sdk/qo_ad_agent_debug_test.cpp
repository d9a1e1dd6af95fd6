// The placeholder back-end: the views it makes under the SDK's canvas (size, scale, one of each kind), the
// banner and icon refreshes, the placement records and the periodic interstitial.
#include "sdk/qo_ad_agent_debug.h"
#include "engine/ui/rect_transform.h"
#include "sdk/native_banner_ad.h"
#include "sdk/native_icon_ad.h"
#include "sdk/native_intersititial_ad.h"
#include "tests/sdk/ad_test.h"

#include <cstdint>

namespace ad_test {
namespace {

// Drives the ad manager through the placeholder back-end and checks the outcome in three places:
// the view references on the SDK object, the children of the canvas and the ad trace lines. A test
// sets its configuration first where it needs one, takes a manager from Launch, makes requests and
// runs frames where time matters. The sdk pointer is the shared state: requests and refreshes
// replace the views its references name, so the tests read those references afresh.
class DebugAgentTest : public AdTest {
protected:
    DebugAgentTest() { sdk = &MakeSdkScene(); }

    // How many children of the canvas are named `name` and not on their way out.
    int ViewsNamed(const char* name) const {
        int count = 0;
        // The bool is added as 0 or 1. A replaced view can still be a child of the canvas while it
        // is being destroyed, so without the IsDestroying check one replacement could count as two
        // views.
        for (const auto& child : canvas->Children()) count += child->Name() == name && !child->IsDestroying();
        return count;
    }

    // Runs frames for `seconds` and counts how often the view in `field` was replaced by a new one.
    template <class View>
    int CountRemakes(const eng::Ref<View>& field, double seconds) {
        // The field is taken by reference, so each pass sees the view held at that moment. Id 0
        // stands for no view: a view that goes away is not a remake, one that appears after a gap
        // is. Ids 7, 7, 9, 0, 12 give 2.
        int remakes = 0;
        std::uint64_t last = field ? field->InstanceId() : 0;
        // A second is 60 frames and a part of a frame is dropped, so 2.5 s runs 150 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Tick();
            const std::uint64_t now = field ? field->InstanceId() : 0;
            if (now != last && now != 0) ++remakes;
            last = now;
        }
        return remakes;
    }

    QoUtils* sdk = nullptr;
};

TEST_F(DebugAgentTest, TheBannerIsAFullWidthStripAtTheBottom) {
    Launch().showBannerAd(0);
    ASSERT_TRUE(sdk->_nativeBannerAd);
    eng::SceneObject* view = sdk->_nativeBannerAd->GetSceneObject();
    EXPECT_EQ(view->Path(), "Canvas/NativeBannerAd");
    Tick();
    const auto* rect = dynamic_cast<const eng::RectTransform*>(view->GetTransform());
    ASSERT_NE(rect, nullptr);
    eng::test::ExpectRect(rect->ScreenRect(), {0, 0, 1280, 90});
    eng::test::ExpectNear(view->GetTransform()->LocalScale(), {1, 1, 1});
    for (const char* button : {"BtnClose", "BtnDownLoad", "BtnHideDownLoad"}) {
        EXPECT_NE(view->FindInDescendants(button), nullptr) << button;
    }
    // The frame in the line is 0 because the request came before the Tick above.
    EXPECT_EQ(TakeAdLines(), (std::vector<AdLine>{{0, "banner", 0, true}}));
}

TEST_F(DebugAgentTest, EachRequestReplacesTheViewOfItsKind) {
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    manager.showIntersititialAd(0);
    Tick();
    const std::uint64_t firstBanner = sdk->_nativeBannerAd->InstanceId();
    manager.showBannerAd(0);
    manager.showIntersititialAd(0);
    // The reference names the new view as soon as the request returns, with no frame in between.
    EXPECT_NE(sdk->_nativeBannerAd->InstanceId(), firstBanner);
    Tick();
    EXPECT_EQ(ViewsNamed("NativeBannerAd"), 1);
    EXPECT_EQ(ViewsNamed("NativeIntersititialAd"), 1);
    manager.hideBannerAd();
    EXPECT_FALSE(sdk->_nativeBannerAd);
    Tick();
    EXPECT_EQ(ViewsNamed("NativeBannerAd"), 0);
}

TEST_F(DebugAgentTest, TheInterstitialIsScaledToTheScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    // Landscape divides the width by 1920 and takes 0.7 of that, about 0.467; portrait divides by
    // 1080 without the 0.7, about 0.667. The size is set before each request, as the scale is
    // expected on the view straight away.
    for (const Case& c : {Case{1280, 720, 0.7f * 1280 / 1920}, Case{720, 1280, 720.0f / 1080}}) {
        SCOPED_TRACE(c.width);
        eng::Application::SetScreenSize(c.width, c.height);
        Launch().showIntersititialAd(0);
        ASSERT_TRUE(sdk->_nativeIntersitialAd);
        const eng::Transform* transform = sdk->_nativeIntersitialAd->GetTransform();
        eng::test::ExpectNear(transform->LocalScale(), {c.scale, c.scale, c.scale});
        eng::test::ExpectNear(transform->LocalPosition(), {0, 0, 0});
    }
}

TEST_F(DebugAgentTest, TheBannerIsMadeAgainAtEachRefreshUntilHidden) {
    Configure(R"({"banner_refresh_time": 2})");
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    // With a period of 2 s, refreshes fall at 2 s and 4 s; the last 0.1 s leaves room for the
    // frame in which the timer fires.
    EXPECT_EQ(CountRemakes(sdk->_nativeBannerAd, 4.1), 2);
    EXPECT_EQ(ViewsNamed("NativeBannerAd"), 1);
    manager.hideBannerAd();
    EXPECT_EQ(CountRemakes(sdk->_nativeBannerAd, 4.1), 0);
    // Counting on the canvas also rules out a view that was made but not stored in the reference.
    EXPECT_EQ(ViewsNamed("NativeBannerAd"), 0);
}

TEST_F(DebugAgentTest, ABannerPlacementSwitchedOffHidesTheShownBannerAndItsRefresh) {
    Configure(R"({"banner_refresh_time": 1,
                  "ad_location_configs": [{"location": 5, "show_banner_ad": "false", "show_intersitial_ad": "TRUE"}]})");
    QoAdManager& manager = Launch();
    // This loads the placement records. Location 0 has none, so its banner shows; location 5 gives
    // its switches as texts, one of them in capitals, and they still count as false and true.
    manager.initAdConfig();
    manager.showBannerAd(0);
    ASSERT_TRUE(sdk->_nativeBannerAd);
    manager.showBannerAd(5);
    EXPECT_FALSE(sdk->_nativeBannerAd);
    // At a period of 1 s a refresh left over from placement 0 would show up twice in this span.
    EXPECT_EQ(CountRemakes(sdk->_nativeBannerAd, 2.5), 0);
    manager.showIntersititialAd(5);
    EXPECT_TRUE(sdk->_nativeIntersitialAd);
}

TEST_F(DebugAgentTest, TheIconRefreshPeriodHasAFloorAndADefault) {
    eng::Application::SetPlatform(eng::Platform::Editor);  // the editor shows the icon without the manager's gates
    struct Case {
        const char* config;
        double seconds;  // the refresh period expected
    };
    // A period of 4 is kept, while 3 goes to the default of 15 and is not raised to 4. A missing
    // value gives 15 as well.
    for (const Case& c : {Case{R"({"native_icon_refresh_time": 4})", 4}, Case{R"({"native_icon_refresh_time": 3})", 15},
                          Case{"{}", 15}}) {
        SCOPED_TRACE(c.config);
        Configure(c.config);
        QoAdManager& manager = Launch();
        EXPECT_EQ(manager.showNativeIconAd(QoAdParame()), nullptr) << "the view is not passed back";
        ASSERT_TRUE(sdk->_nativeIconAd);
        // The two counts close in on the refresh: for a period of 4 s there is none in the first
        // 3.8 s and one by 4.2 s.
        EXPECT_EQ(CountRemakes(sdk->_nativeIconAd, c.seconds - 0.2), 0);
        EXPECT_EQ(CountRemakes(sdk->_nativeIconAd, 0.4), 1);
        manager.hideNativeIcon();
        EXPECT_FALSE(sdk->_nativeIconAd);
        EXPECT_EQ(CountRemakes(sdk->_nativeIconAd, c.seconds + 1), 0);
    }
}

TEST_F(DebugAgentTest, AMissingTemplateShowsNothingWhileTheRefreshGoesOn) {
    eng::Application::SetPlatform(eng::Platform::Editor);  // the SDK's lines print in the editor
    sdk->nativeBannerAdTemplate.clear();
    sdk->nativeIntersitialAdTemplate.clear();
    Configure(R"({"banner_refresh_time": 1})");
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    manager.showIntersititialAd(0);
    EXPECT_TRUE(m_log.Contains("原生Banner预制体不存在！")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("原生插屏预制体不存在！"));
    // The timer field holds a running timer's id although no view could be made, so the next
    // refresh is still due.
    EXPECT_GE(manager.adAgent->refreshBannerTimer, 1001);
    EXPECT_EQ(TakeAdLines(), (std::vector<AdLine>{{0, "banner", 0, false}, {0, "interstitial", 0, false}}));
}

TEST_F(DebugAgentTest, ThePeriodicInterstitialNeedsPlacementRecordsAndMayBeFractional) {
    Configure(R"({"interval_time_show_cp": 0.5})");
    QoAdManager& manager = Launch();
    manager.initAdConfig();
    RunSeconds(2);
    EXPECT_EQ(TakeAdLines(), std::vector<AdLine>{}) << "no \"ad_location_configs\", no periodic interstitial";

    // An empty list is enough, since the key has to be present but needs no record in it. At 0.5 s
    // the shows fall at 0.5, 1, 1.5 and 2 s, which makes the four lines below.
    Configure(R"({"interval_time_show_cp": 0.5, "ad_location_configs": []})");
    Launch().initAdConfig();
    RunSeconds(2.1);
    const std::vector<AdLine> lines = TakeAdLines();
    ASSERT_EQ(lines.size(), 4u);
    for (const AdLine& line : lines) {
        EXPECT_EQ(line.kind, "interstitial");
        EXPECT_EQ(line.location, 99999);
        EXPECT_TRUE(line.shown);
    }
}

TEST_F(DebugAgentTest, AMalformedPlacementRecordKeepsTheEarlierOnesAndSkipsThePeriodicInterstitial) {
    // Each entry breaks one rule: both switches must be given, the location must be a whole
    // number, a switch must read as true or false, a location may come only once, and a record
    // must be an object.
    const char* records[] = {
        R"({"location": 3, "show_banner_ad": true})",
        R"({"location": "x", "show_banner_ad": true, "show_intersitial_ad": true})",
        R"({"location": 3.5, "show_banner_ad": true, "show_intersitial_ad": true})",
        R"({"location": 3, "show_banner_ad": "yes", "show_intersitial_ad": true})",
        R"({"location": 1, "show_banner_ad": true, "show_intersitial_ad": true})",  // placement 1 twice
        R"(7)",
    };
    for (const char* bad : records) {
        SCOPED_TRACE(bad);
        // The bad record sits between two good ones, so the result shows where reading stopped.
        Configure(std::string(R"({"interval_time_show_cp": 0.5, "ad_location_configs": [
                                   {"location": 1, "show_banner_ad": false, "show_intersitial_ad": true},)") +
                  bad + R"(, {"location": 2, "show_banner_ad": false, "show_intersitial_ad": false}]})");
        QoAdManager& manager = Launch();
        EXPECT_THROW(manager.initAdConfig(), QoConfigValueError);
        const auto& configs = manager.adAgent->adConfigs;
        // Placement 1 was stored before the error and placement 2 was not reached. Its banner
        // switch is checked too, because the repeated record carries true and must not overwrite
        // the first one's false.
        ASSERT_EQ(configs.size(), 1u);
        EXPECT_FALSE(configs.at(1).show_banner_ad);
        TakeAdLines();
        RunSeconds(1.1);
        EXPECT_EQ(TakeAdLines(), std::vector<AdLine>{});
    }
}

}  // namespace
}  // namespace ad_test
