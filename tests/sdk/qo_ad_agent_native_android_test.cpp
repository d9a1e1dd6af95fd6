// The Android ad back-end's host calls, exactly as the host stand-in records them: methods, arguments, the
// refreshes, the placement switches, the periodic interstitial, and a run without a bridge.
#include "engine/core/subsystems.h"
#include "engine/host/host_stand_in.h"
#include "sdk/qo_constant.h"
#include "tests/sdk/ad_test.h"

#include <optional>

namespace ad_test {
namespace {

// One host call as text: "method(arg, arg)".
std::string CallText(const eng::HostStandIn::Call& call) {
    // An empty text argument leaves no mark, so "hideBanner()" also stands for a call with one
    // empty argument. That is why the argument count has a test of its own below.
    std::string text = call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) text += ", ";
        text += eng::HostValueText(call.args[i]);
    }
    return text + ")";
}

// Comparison is by exact text, so the order of the keys and the form "-1.0" matter as much as the
// values. The window size is the fixture's 1280 x 720.
constexpr const char* kBanner0 =
    R"(showBanner({"location":0,"isTimeRefresh":false,"parent":null,"left":-1.0,"top":-1.0,"right":-1.0,)"
    R"("bottom":-1.0,"scale":1.0,"winSizeWidth":1280,"winSizeHeight":720}))";
// Differs from kBanner0 in isTimeRefresh alone, which lets a test tell a call made by the timer
// from one made by a request.
constexpr const char* kBannerRefresh0 =
    R"(showBanner({"location":0,"isTimeRefresh":true,"parent":null,"left":-1.0,"top":-1.0,"right":-1.0,)"
    R"("bottom":-1.0,"scale":1.0,"winSizeWidth":1280,"winSizeHeight":720}))";

// Runs the manager with the platform set to Android and a recording host behind the bridge. A test
// that wants a bridge calls ProvideHost before Launch, so the back-end finds it when it starts;
// leaving that call out is how the run without a bridge is made.
class AndroidAgentTest : public AdTest {
protected:
    AndroidAgentTest() {
        eng::Application::SetPlatform(eng::Platform::Android);
        QoUtils::directShowLog = true;  // the SDK's Info lines print, so the tests can read them
    }

    // The host stand-in as the phone build's bridge.
    eng::HostStandIn& ProvideHost() {
        eng::HostStandInScript script;
        // The script uses the same constant as the SDK for the class name, so the two cannot drift
        // apart.
        script.className = QoConstant::JniClassName;
        m_host.emplace(std::move(script));
        m_binding = eng::Subsystems::Provide<eng::HostBridge>(*m_host);
        return *m_host;
    }

    // The calls recorded since the last look, as text.
    std::vector<std::string> TakeCalls() {
        // ProvideHost must have run, because m_host is read without a check. Clearing the record
        // makes each look cover just the calls since the one before, and a bare call throws away
        // what came earlier.
        std::vector<std::string> out;
        for (const auto& call : m_host->Calls()) out.push_back(CallText(call));
        m_host->ClearCalls();
        return out;
    }

    std::optional<eng::HostStandIn> m_host;

private:
    // Declared after m_host so that it is destroyed first: the binding refers to the host and must
    // not outlive it.
    eng::Subsystems::Binding m_binding;
};

using Calls = std::vector<std::string>;

TEST_F(AndroidAgentTest, EachRequestBecomesItsHostCall) {
    ProvideHost();
    Configure(R"({"native_icon_refresh_time": 30})");
    QoAdManager& manager = Launch();
    // Drops whatever the launch itself sent, so the list below starts with the first request.
    TakeCalls();

    manager.showBannerAd(0);
    manager.hideBannerAd();
    manager.showIntersititialAd(0);
    manager.showReardVideoAd(RewardVideoCallBack{});
    manager.showIntersitialVideoAd();
    eng::SceneObject* parent = Make("IconParent");
    // The parent object does not cross the bridge: the call carries "parent":null although one is
    // given here. The numbers are left, top, right, bottom and scale.
    manager.showNativeIconAd(QoAdParame(parent, 10, 20, -1, -1, 0.5f));
    manager.hideNativeIcon();
    EXPECT_EQ(TakeCalls(),
              (Calls{kBanner0, "hideBanner()", "showInterstitial()", "showVideo()", "showFullScreenVideo()",
                     R"(showNativeIcon({"location":0,"isTimeRefresh":false,"parent":null,"left":10.0,"top":20.0,)"
                     R"("right":-1.0,"bottom":-1.0,"scale":0.5,"winSizeWidth":1280,"winSizeHeight":720}))",
                     "hideNativeIcon()"}));
    for (const AdLine& line : TakeAdLines()) EXPECT_TRUE(line.shown) << line;
}

TEST_F(AndroidAgentTest, HideBannerPassesOneEmptyText) {
    eng::HostStandIn& host = ProvideHost();
    Launch();
    QoUtils::adManager->hideBannerAd();
    const auto calls = host.CallsOf("hideBanner");
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(calls[0].args[0], eng::HostValue(std::string()));
}

TEST_F(AndroidAgentTest, ABannerIsSentAgainAtEachRefreshUntilItIsHidden) {
    ProvideHost();
    Configure(R"({"banner_refresh_time": 2})");
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    EXPECT_EQ(TakeCalls(), Calls{kBanner0});
    RunSeconds(2.1);
    EXPECT_EQ(TakeCalls(), Calls{kBannerRefresh0});
    // From 2.1 s the old timer would fire next at 4 s. The new request comes at 3.1 s, so the look
    // at 4.6 s finds just that request, and the refresh due at 5.1 s is seen by 5.2 s.
    RunSeconds(1.0);
    manager.showBannerAd(0);  // a new request restarts the period
    RunSeconds(1.5);
    EXPECT_EQ(TakeCalls(), Calls{kBanner0});
    RunSeconds(0.6);
    EXPECT_EQ(TakeCalls(), Calls{kBannerRefresh0});
    manager.hideBannerAd();
    RunSeconds(4.5);
    EXPECT_EQ(TakeCalls(), Calls{"hideBanner()"});
    // The field goes back to -1 when no refresh is running. The 4.5 s before this would have held
    // two more.
    EXPECT_EQ(manager.adAgent->refreshBannerTimer, -1);
}

TEST_F(AndroidAgentTest, WithoutARefreshTimeABannerShowsOnceAndStopsARunningRefresh) {
    ProvideHost();
    Configure(R"({"banner_refresh_time": 1})");
    QoAdManager& manager = Launch();
    manager.showBannerAd(0);
    // The running manager is kept, so this shows that the refresh time is read at each request.
    // With 0 no new timer starts, and the one from the first request must be stopped or its
    // refresh calls would appear within the 3 s.
    Configure(R"({"banner_refresh_time": 0})");
    manager.showBannerAd(0);
    RunSeconds(3);
    EXPECT_EQ(TakeCalls(), (Calls{kBanner0, kBanner0}));
}

TEST_F(AndroidAgentTest, TheIconRefreshKeepsTheScreenSizeOfTheFirstCall) {
    ProvideHost();
    Configure(R"({"native_icon_refresh_time": 4})");
    QoAdManager& manager = Launch();
    manager.showNativeIconAd(QoAdParame());
    // The size changes after the request and before the refresh at 4 s. The refresh repeats the
    // first call's values and does not read the screen again.
    eng::Application::SetScreenSize(800, 600);
    RunSeconds(3.9);
    EXPECT_EQ(TakeCalls().size(), 1u);
    RunSeconds(0.2);
    const Calls refresh = TakeCalls();
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_NE(refresh[0].find(R"("winSizeWidth":1280,"winSizeHeight":720)"), std::string::npos) << refresh[0];
}

TEST_F(AndroidAgentTest, AnIconRefreshOfThreeSecondsOrLessFallsBackToFifteen) {
    ProvideHost();
    Configure(R"({"native_icon_refresh_time": 3})");
    QoAdManager& manager = Launch();
    manager.showNativeIconAd(QoAdParame());
    EXPECT_TRUE(m_log.Contains("悬浮ICON必须大于3秒，当前默认为15秒刷新")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("服务器原生悬浮ICON 配置：#native_icon_refresh_time=3"));
    // The value must be above 3, so 3 itself gives 15 s. The looks at 14.9 s and 15.1 s lie on
    // either side of that refresh; the first finds the request, the second the refresh.
    RunSeconds(14.9);
    EXPECT_EQ(TakeCalls().size(), 1u);
    RunSeconds(0.2);
    EXPECT_EQ(TakeCalls().size(), 1u);
}

TEST_F(AndroidAgentTest, APlacementWithItsBannerOffIsHiddenWhileInterstitialsShow) {
    ProvideHost();
    Configure(R"({"ad_location_configs": [{"location": 0, "show_banner_ad": false, "show_intersitial_ad": true}]})");
    QoAdManager& manager = Launch();
    manager.initAdConfig();
    EXPECT_TRUE(
        m_log.Contains("ad_location_configs:[{\"location\":0,\"show_banner_ad\":false,"
                       "\"show_intersitial_ad\":true}]"))
        << m_log.Text();
    TakeCalls();
    manager.showBannerAd(0);
    manager.showIntersititialAd(0);
    manager.showBannerAd(0);
    // A banner request for a switched-off placement becomes a hide each time, even when nothing is
    // shown. The interstitial has its own switch and goes through.
    EXPECT_EQ(TakeCalls(), (Calls{"hideBanner()", "showInterstitial()", "hideBanner()"}));
}

TEST_F(AndroidAgentTest, ThePeriodicInterstitialRunsWithoutPlacementRecords) {
    ProvideHost();
    Configure(R"({"interval_time_show_cp": 2})");
    QoAdManager& manager = Launch();
    manager.initAdConfig();
    // A missing list is just logged here and the timer starts all the same, whereas the
    // placeholder back-end needs the key to be present. In 4.1 s a period of 2 s fires twice.
    EXPECT_TRUE(m_log.Contains("ad_location_configs:no value")) << m_log.Text();
    TakeCalls();
    RunSeconds(4.1);
    EXPECT_EQ(TakeCalls(), (Calls{"showInterstitial()", "showInterstitial()"}));
    const std::vector<AdLine> lines = TakeAdLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].location, 99999);
}

TEST_F(AndroidAgentTest, TheRawPlacementLineIsMaskedAndEscaped) {
    ProvideHost();
    struct Case {
        const char* configs;
        const char* shown;  // what the engine's "ad_location_configs:" line shows of it
    };
    // In the second case the raw literal holds a JSON escape, so the parsed text contains a real
    // line break; the log has to show it as a backslash and an n.
    const Case cases[] = {
        {R"([{"location":0,"show_banner_ad":true,"show_intersitial_ad":true,"app_id":"a-secret"}])",
         R"("app_id":"***")"},
        {R"("x\nFORGED")", R"(ad_location_configs:x\nFORGED)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configs);
        Configure(std::string(R"({"ad_location_configs": )") + c.configs + "}");
        QoAdManager& manager = Launch();
        // This capture starts after Launch, so it holds just the lines that initAdConfig writes.
        eng::LogCapture log;
        try {
            manager.initAdConfig();
        } catch (const QoConfigValueError&) {
            // A text in place of the array is refused after the line was written.
        }
        EXPECT_TRUE(log.HasLine({"ad_location_configs:", c.shown})) << log.Text();
        EXPECT_FALSE(log.Contains("a-secret")) << log.Text();
        EXPECT_FALSE(log.Contains("\nFORGED")) << "a raw line break: " << log.Text();
    }
}

TEST_F(AndroidAgentTest, AFractionalPeriodicIntervalIsAnErrorBeforeTheTimer) {
    ProvideHost();
    Configure(R"({"ad_location_configs": [], "interval_time_show_cp": 1.5})");
    QoAdManager& manager = Launch();
    // The interval must be a whole number here, while the placeholder back-end accepts 0.5. The
    // error comes before the timer is made, so the 3 s below stay without a call.
    EXPECT_THROW(manager.initAdConfig(), QoConfigValueError);
    TakeCalls();
    RunSeconds(3);
    EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(AndroidAgentTest, WithoutABridgeTheAdCallsLogAndDoNothing) {
    Configure(R"({"banner_refresh_time": 1})");
    QoAdManager& manager = Launch();
    EXPECT_TRUE(m_log.Contains("erro JNI类没有找到！ #msg=")) << m_log.Text();
    // ProvideHost was not called, so the lookup found no class and the static handle stays empty.
    // Each later call then logs a warning that names its method.
    EXPECT_FALSE(QoAdAgentNativeAndroid::bridgeClass);
    manager.showBannerAd(0);
    manager.showIntersititialAd(0);
    int failures = 0;
    manager.showReardVideoAd(RewardVideoCallBack{nullptr, [&](const std::string&) { ++failures; }});
    manager.hideBannerAd();
    RunSeconds(1.5);
    EXPECT_TRUE(m_log.HasLine({"showBanner", "no handle"}, eng::LogLevel::Warn)) << m_log.Text();
    EXPECT_TRUE(m_log.HasLine({"hideBanner", "no handle"}, eng::LogLevel::Warn));
    EXPECT_EQ(failures, 0) << "the request waits for a result that never comes";
    for (const AdLine& line : TakeAdLines()) EXPECT_FALSE(line.shown) << line;
}

// Outside the fixture: the SDK's state is put back only while no runtime exists.
TEST(AndroidAgentStateTest, TheBackEndsHandleGoesWithTheSdkState) {
    eng::HostStandInScript script;
    script.className = QoConstant::JniClassName;
    // Declared outside the block so that it outlives the binding made on it.
    eng::HostStandIn host(std::move(script));
    {
        eng::Subsystems::Binding binding = eng::Subsystems::Provide<eng::HostBridge>(host);
        QoAdAgentNativeAndroid agent;
        agent.init();
        ASSERT_TRUE(QoAdAgentNativeAndroid::bridgeClass);
    }
    // The handle is a static member and does not depend on the agent's lifetime. Agent and binding
    // are gone by now, and after the reset the handle must be empty.
    ResetSdkState();
    EXPECT_FALSE(QoAdAgentNativeAndroid::bridgeClass) << "a fresh program has no handle";
}

}  // namespace
}  // namespace ad_test
