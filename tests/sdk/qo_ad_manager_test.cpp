// The ad manager's gates against a pinned wall clock: the SDK switch, readiness, the time since launch (whole
// seconds), the spacing of interstitials (recorded only when it passes, before the switches and the delay), the
// delayed interstitial, the end-of-level video without spacing, and the "ad" trace line of each request.
#include "sdk/kd_ad_status.h"
#include "sdk/kd_ad_type.h"
#include "sdk/qorin_ad_mgr.h"
#include "tests/sdk/ad_test.h"

#include <functional>

namespace ad_test {
namespace {

using Calls = std::vector<std::string>;

// Checks which requests the ad manager lets through to its back-end and which it refuses.
// LaunchRecording puts in an agent that notes each call, and TakeAdLines gives the trace, where a
// refused request has shown set to false. Two kinds of time are at work: AdvanceClockMs moves the
// wall clock that the launch gate and the spacing read, while Tick and RunSeconds run the frames a
// delayed interstitial waits for. A configuration is set before the launch.
class PacingTest : public AdTest {};

// Every request the launch gate applies to, with what reaches the back-end when it passes.
struct GatedRequest {
    const char* name;
    std::function<void(QoAdManager&)> ask;
    // The text the recording agent notes, which need not match the trace's kind: a banner is
    // "bannerTask 0" here and "banner" there.
    const char* call;
    const char* kind;
};

const GatedRequest kLaunchGated[] = {
    {"banner", [](QoAdManager& m) { m.showBannerAd(0); }, "bannerTask 0", "banner"},
    {"interstitial", [](QoAdManager& m) { m.showIntersititialAd(0); }, "interstitial", "interstitial"},
    {"video", [](QoAdManager& m) { m.showIntersitialVideoAd(); }, "video", "interstitial_video"},
};

TEST_F(PacingTest, TheLaunchGateCountsWholeSecondsSinceLaunch) {
    for (const GatedRequest& request : kLaunchGated) {
        SCOPED_TRACE(request.name);
        // Puts the clock back to the launch instant before a new manager is made, so the time the
        // previous row used up does not count.
        eng::Time::SetClockForTests(kLaunchMs);
        Configure(R"({"first_show_ad_time": 30})");
        RecordingAgent& agent = LaunchRecording();
        TakeAdLines();

        AdvanceClockMs(29'900);
        request.ask(*QoUtils::adManager);
        EXPECT_EQ(agent.calls, Calls{}) << "29.9 s after launch counts as 29 s";
        // 29,900 + 100 ms is exactly 30 s, so reaching the threshold is enough to pass.
        AdvanceClockMs(100);
        request.ask(*QoUtils::adManager);
        EXPECT_EQ(agent.calls, Calls{request.call});

        const std::vector<AdLine> lines = TakeAdLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].kind, request.kind);
        EXPECT_FALSE(lines[0].shown);
        EXPECT_TRUE(lines[1].shown);
    }
}

TEST_F(PacingTest, AClockSetBackRefusesUntilTheThresholdIsReachedAgain) {
    Configure(R"({"first_show_ad_time": 5})");
    RecordingAgent& agent = LaunchRecording();
    // The time since launch goes to -60 s, then 4 s, then 5 s against a threshold of 5. A negative
    // time is refused just like a short one.
    AdvanceClockMs(-60'000);
    QoUtils::adManager->showBannerAd(0);
    AdvanceClockMs(64'000);
    QoUtils::adManager->showBannerAd(0);
    EXPECT_EQ(agent.calls, Calls{}) << "4 s after launch in all";
    AdvanceClockMs(1'000);
    QoUtils::adManager->showBannerAd(0);
    EXPECT_EQ(agent.calls, Calls{"bannerTask 0"});
}

TEST_F(PacingTest, InterstitialsAreSpacedByTheConfiguredInterval) {
    Configure(R"({"interstitial_show_interval_time": 60})");
    RecordingAgent& agent = LaunchRecording();
    QoAdManager& manager = *QoUtils::adManager;
    manager.showIntersititialAd(0);  // the first always passes: the last time starts at 0
    // 59.9 s after the first is too early; the 100 ms added below make it exactly 60 s, which
    // passes.
    AdvanceClockMs(59'900);
    manager.showIntersititialAd(0);
    EXPECT_EQ(agent.calls, Calls{"interstitial"});
    AdvanceClockMs(100);
    manager.showIntersititialAd(0);
    EXPECT_EQ(agent.calls, (Calls{"interstitial", "interstitial"}));
    // The mark is a wall-clock time in milliseconds and moves when a request passes. Had the
    // refused one at 59.9 s moved it, the request at 60 s would have come 0.1 s after the mark and
    // been refused too.
    EXPECT_EQ(manager._insertLastShowTime, kLaunchMs + 60'000);
}

TEST_F(PacingTest, WithoutAPositiveIntervalEveryInterstitialPasses) {
    for (const char* config :
         {"{}", R"({"interstitial_show_interval_time": 0})", R"({"interstitial_show_interval_time": -3})"}) {
        SCOPED_TRACE(config);
        Configure(config);
        RecordingAgent& agent = LaunchRecording();
        // All three are asked at the same clock reading, so even a gap of 0 ms passes.
        for (int i = 0; i < 3; ++i) QoUtils::adManager->showIntersititialAd(0);
        EXPECT_EQ(agent.calls, (Calls{"interstitial", "interstitial", "interstitial"}));
    }
}

TEST_F(PacingTest, TheSpacingIsRecordedOnlyWhenTheEarlierGatesPass) {
    Configure(R"({"first_show_ad_time": 30, "interstitial_show_interval_time": 60})");
    RecordingAgent& agent = LaunchRecording();
    QoAdManager& manager = *QoUtils::adManager;
    AdvanceClockMs(10'000);
    manager.showIntersititialAd(0);  // refused by the launch gate: no spacing mark
    // 0 means that no interstitial has passed yet. A mark left at 10 s would refuse the request at
    // 31 s, which is 21 s later and inside the 60 s.
    EXPECT_EQ(manager._insertLastShowTime, 0);
    AdvanceClockMs(21'000);
    manager.showIntersititialAd(0);
    EXPECT_EQ(agent.calls, Calls{"interstitial"}) << "31 s after launch, no interstitial before";
}

TEST_F(PacingTest, AnInterstitialItsPlacementRefusesStillStartsASpacingPeriod) {
    Configure(R"({"interstitial_show_interval_time": 60})");
    RecordingAgent& agent = LaunchRecording();
    QoAdManager& manager = *QoUtils::adManager;
    // The record's fields are the location, the banner switch and the interstitial switch, so this
    // placement allows banners alone.
    agent.adConfigs[0] = QoAdConfig{0, true, false};
    manager.showIntersititialAd(0);
    EXPECT_EQ(agent.calls, Calls{});
    // With the record gone, the spacing is the one thing left that can refuse the request at 30 s.
    // At 60 s after the mark the next one passes.
    agent.adConfigs.clear();
    AdvanceClockMs(30'000);
    manager.showIntersititialAd(0);
    EXPECT_EQ(agent.calls, Calls{}) << "the refused one set the mark";
    AdvanceClockMs(30'000);
    manager.showIntersititialAd(0);
    EXPECT_EQ(agent.calls, Calls{"interstitial"});
    const std::vector<AdLine> lines = TakeAdLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0].shown);
    EXPECT_TRUE(lines[2].shown);
}

TEST_F(PacingTest, ADelayedInterstitialShowsAfterItsDelayAndTracesThen) {
    Configure(R"({"interstitial_delay_show_time": 2.5, "interstitial_show_interval_time": 60})");
    RecordingAgent& agent = LaunchRecording();
    Tick();
    // The frame of the request, against which the delay is measured below.
    const std::int64_t asked = eng::Time::FrameCount();
    QoUtils::adManager->showIntersititialAd(0);
    EXPECT_EQ(agent.calls, Calls{});
    EXPECT_EQ(TakeAdLines(), std::vector<AdLine>{}) << "the line comes when it shows";
    // The spacing mark is set at the request: a second one during the delay is refused.
    QoUtils::adManager->showIntersititialAd(0);
    EXPECT_EQ(TakeAdLines(), (std::vector<AdLine>{{asked, "interstitial", 0, false}}));

    // 2.4 s and then 2.6 s in all lie on either side of the 2.5 s delay.
    RunSeconds(2.4);
    EXPECT_EQ(agent.calls, Calls{});
    RunSeconds(0.2);
    EXPECT_EQ(agent.calls, Calls{"interstitial"});
    const std::vector<AdLine> lines = TakeAdLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].shown);
    // 2.5 s at 60 frames a second is 150 frames; the range allows for the frame in which the timer
    // starts or fires.
    EXPECT_GE(lines[0].frame - asked, 149);
    EXPECT_LE(lines[0].frame - asked, 152);
}

TEST_F(PacingTest, ADelayedInterstitialOfAManagerThatIsGoneDoesNothing) {
    Configure(R"({"interstitial_delay_show_time": 1})");
    LaunchRecording();
    QoUtils::adManager->showIntersititialAd(0);
    // The manager goes away while the 1 s delay is running. The delay ends within the 1.5 s below,
    // and must then neither show an ad nor write a trace line.
    QoUtils::adManager.reset();
    RunSeconds(1.5);
    EXPECT_EQ(TakeAdLines(), std::vector<AdLine>{});
}

TEST_F(PacingTest, TheEndOfLevelVideoHasNoSpacingButWaitsForTheLaunchGate) {
    Configure(R"({"first_show_ad_time": 30, "interstitial_show_interval_time": 60})");
    RecordingAgent& agent = LaunchRecording();
    QoAdManager& manager = *QoUtils::adManager;
    AdvanceClockMs(10'000);
    manager.showIntersitialVideoAd();
    AdvanceClockMs(21'000);
    // This passes and sets the spacing mark. The two videos right after it pass as well, so the
    // mark does not hold them back, nor does one video hold back the next. The video asked at 10 s
    // was stopped by the launch gate.
    manager.showIntersititialAd(0);
    manager.showIntersitialVideoAd();
    manager.showIntersitialVideoAd();
    EXPECT_EQ(agent.calls, (Calls{"interstitial", "video", "video"}));
}

TEST_F(PacingTest, APlacementWhoseBannerIsOffHidesTheBannerAtEachRequest) {
    RecordingAgent& agent = LaunchRecording();
    // Banner off, interstitial on. The record is put straight into the agent, so initAdConfig is
    // not needed.
    agent.adConfigs[0] = QoAdConfig{0, false, true};
    QorinAdMgr facade;
    facade.ShowBanner(0);
    facade.ShowBanner(0);
    facade.ShowIntersititial(0);
    facade.ShowBanner(1);  // a placement without a record has both switches on
    EXPECT_EQ(agent.calls, (Calls{"hideBanner", "hideBanner", "interstitial", "bannerTask 1"}));
    EXPECT_EQ(
        TakeAdLines(),
        (std::vector<AdLine>{
            {0, "banner", 0, false}, {0, "banner", 0, false}, {0, "interstitial", 0, true}, {0, "banner", 1, true}}));
}

TEST_F(PacingTest, BeforeTheServerInitEventRequestsAreRefusedAndAVideoFails) {
    RecordingAgent& agent = LaunchRecording(/*ready=*/false);
    QorinAdMgr facade;
    std::vector<std::string> outcomes;
    facade.rewardVideoCallBack = {[&] { outcomes.push_back("success"); },
                                  [&](const std::string& msg) { outcomes.push_back("fail " + msg); }};
    facade.ShowBanner(0);
    facade.ShowIntersititial(0);
    facade.ShowReward();
    QoUtils::adManager->showIntersitialVideoAd();
    EXPECT_EQ(agent.calls, Calls{});
    // The reward request tells its caller about the refusal, once. The banner and the interstitial
    // leave just their trace lines.
    EXPECT_EQ(outcomes, std::vector<std::string>{"fail 激励视频加载失败！"});
    EXPECT_FALSE(QoUtils::adManager->rewardVideoCallBackObj) << "nothing was handed to a back-end";
    for (const AdLine& line : TakeAdLines()) EXPECT_FALSE(line.shown) << line;
}

TEST_F(PacingTest, WithTheSdkSwitchOffARewardSucceedsAtOnceAndNothingElseHappens) {
    // Set before Launch, which then makes no back-end, so the requests below have to be answered
    // without one.
    QoUtils::openAd = false;
    QoUtils::directShowLog = true;  // the SDK's lines would print if any were written
    Configure(R"({"first_show_ad_time": 0})");
    QoAdManager& manager = Launch();
    EXPECT_EQ(manager.adAgent, nullptr) << "no back-end is made";
    QorinAdMgr facade;
    int successes = 0;
    // The failure callback fails the test if it runs: with the switch off the reward must be
    // granted.
    facade.rewardVideoCallBack = {[&] { ++successes; }, [](const std::string&) { FAIL(); }};
    facade.ShowBanner(0);
    facade.ShowIntersititial(0);
    facade.ShowReward();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(m_log.Contains("[QoCommon]")) << m_log.Text();
    EXPECT_FALSE(manager.rewardVideoCallBackObj);
    // The reward is traced as not shown although its success callback ran, because no ad was
    // played.
    EXPECT_EQ(TakeAdLines(),
              (std::vector<AdLine>{{0, "banner", 0, false}, {0, "interstitial", 0, false}, {0, "reward", 0, false}}));
}

TEST_F(PacingTest, ARewardWithoutAnAdManagerFailsWithTheSdkText) {
    // There is no launch in this test, so the facade finds no manager. The reward must report the
    // failure itself, and the banner request must simply return.
    QorinAdMgr facade;
    std::string failure;
    facade.rewardVideoCallBack = {nullptr, [&](const std::string& msg) { failure = msg; }};
    facade.ShowReward();
    facade.ShowBanner(0);
    EXPECT_EQ(failure, "激励视频加载失败！");
}

TEST_F(PacingTest, TheMoveButtonBannerPushesItsButtonUpByTheBannerHeight) {
    RecordingAgent& agent = LaunchRecording();
    QoAdManager& manager = *QoUtils::adManager;
    eng::SceneObject* button = Make("MoveButton");
    button->GetTransform()->SetLocalPosition({5, 20, 1});
    // The height is given as a text, and is read as the float 120.5.
    const eng::Json height = eng::Json::parse(R"({"height": "120.5"})");
    manager.adShowListener(static_cast<int>(KdAdType::NATIVE_BANNER), static_cast<int>(KdAdStatus::SHOW_SUCCESS),
                           &height);
    EXPECT_FLOAT_EQ(manager.bannerHeight, 120.5f);
    manager.adShowListener(static_cast<int>(KdAdType::INTERSTITIAL), static_cast<int>(KdAdStatus::SHOW_SUCCESS),
                           nullptr);
    EXPECT_FLOAT_EQ(manager.bannerHeight, 120.5f) << "only banner kinds count";
    manager.ShowMoveBtnBanner(0, button);
    // Only y changes, from 20 to 150.5, which is 130.5 up for a banner 120.5 high; x and z keep
    // their values.
    eng::test::ExpectNear(button->GetTransform()->LocalPosition(), {5, 150.5f, 1});
    EXPECT_EQ(agent.calls, Calls{"bannerTask 0"});
    // Null data is accepted. For a banner kind it replaces the 120.5 with 315, while the
    // interstitial's null above left the height alone.
    manager.adShowListener(static_cast<int>(KdAdType::BANNER), static_cast<int>(KdAdStatus::SHOW_SUCCESS), nullptr);
    EXPECT_FLOAT_EQ(manager.bannerHeight, 315) << "a notification without a height";
}

}  // namespace
}  // namespace ad_test
