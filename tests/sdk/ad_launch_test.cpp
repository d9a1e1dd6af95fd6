// The ad manager inside the SDK's real launch: the configuration a launch reads, the placement records handed
// over at the server-init event, and a configuration without an analytics app id.
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_timer.h"
#include "sdk/qorin_ad_mgr.h"
#include "tests/sdk/sdk_test.h"

#include <string>

namespace {

using sdk_test::SdkTest;

class AdLaunchTest : public SdkTest {
protected:
    // The timer's state is static and outlives a test, so it is cleared on both sides: no timer
    // leaks in from an earlier test or out to a later one.
    AdLaunchTest() { QoTimer::Reset(); }
    ~AdLaunchTest() override { QoTimer::Reset(); }

    // A desktop launch with this "test" section; the server-init event fires a frame later (the login fails).
    void LaunchDesktop(const std::string& testSection) {
        // The section is pasted in as it is, so it must be a complete JSON value. The file has to
        // be written before the launch, which reads it.
        m_data.Write("QoConfig/configs.json", R"({"other": {"kd_app_id": "kd-test-1"}, "test": )" + testSection + "}");
        eng::Application::SetPlatform(eng::Platform::Desktop);
        MakeBootObjects();
        QoUtils::LaunchAdCompent();
    }
};

TEST_F(AdLaunchTest, AMalformedPlacementRecordKeepsTheEarlierOnesAndTheGamesListenerStillRuns) {
    // The second record, index 1, has a string as its location. Reading stops there: record 0 is
    // kept and record 2 is never added, which gives the size of 1 below.
    LaunchDesktop(R"({"interval_time_show_cp": 0.5, "ad_location_configs": [
        {"location": 0, "show_banner_ad": false, "show_intersitial_ad": true},
        {"location": "first", "show_banner_ad": true, "show_intersitial_ad": true},
        {"location": 2, "show_banner_ad": false, "show_intersitial_ad": false}]})");
    bool gameListenerRan = false;
    // Registering after the launch is still in time, because the event fires only in a later
    // frame.
    QoUtils::registerServerInitEvent([&] { gameListenerRan = true; });
    Tick(2);
    ASSERT_TRUE(QoUtils::commonIsInit);
    EXPECT_TRUE(gameListenerRan);
    EXPECT_TRUE(m_log.HasLine({"ad_location_configs", "[1]", "location"}, eng::LogLevel::Error)) << m_log.Text();
    ASSERT_TRUE(QoUtils::adManager && QoUtils::adManager->adAgent);
    const auto& configs = QoUtils::adManager->adAgent->adConfigs;
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_FALSE(configs.at(0).show_banner_ad);
    // This is longer than the 62 frames in which the next test sees its shows at the same
    // interval, so a count of zero means that the periodic show never began.
    Tick(90);
    EXPECT_EQ(TraceCount("ad"), 0) << "no periodic interstitial";
}

TEST_F(AdLaunchTest, WellFormedRecordsStartThePeriodicInterstitial) {
    LaunchDesktop(R"({"interval_time_show_cp": 0.5, "ad_location_configs": []})");
    Tick(2);
    ASSERT_TRUE(QoUtils::commonIsInit);
    Tick(62);
    const auto lines = TraceOf("ad");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "interstitial");
    // The record list is empty, so this location does not come from the configuration.
    EXPECT_EQ(lines[0]["location"], 99999);
}

TEST_F(AdLaunchTest, WithoutAnAnalyticsAppIdARewardFailsWithTheSdkText) {
    m_data.Write("QoConfig/configs.json", R"({"other": {}, "test": {}})");
    eng::Application::SetPlatform(eng::Platform::Desktop);
    MakeBootObjects();
    QoUtils::LaunchAdCompent();
    Tick(3);
    ASSERT_TRUE(QoUtils::adManager) << "made in every mode";
    EXPECT_FALSE(QoUtils::commonIsInit);
    QorinAdMgr facade;
    std::string failure;
    bool granted = false;
    facade.rewardVideoCallBack = {[&] { granted = true; }, [&](const std::string& msg) { failure = msg; }};
    // No tick follows, so the failure callback has to run inside this call.
    facade.ShowReward();
    EXPECT_FALSE(granted);
    EXPECT_EQ(failure, "激励视频加载失败！");
}

}  // namespace
