// The analytics reporter's least forms: the trace line of every report, the host's level and event calls on
// Android, the report switch elsewhere, and the login's answer.
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_common_config.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_tool_debug.h"
#include "tests/sdk/sdk_test.h"

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using sdk_test::SdkTest;

// Gives the tests below a way to set platform and app id together, the two inputs that decide
// whether a report is sent or only traced.
class AnalyticsTest : public SdkTest {
protected:
    // The SDK as the launch leaves it: models made, analytics app id as given.
    void Configure(eng::Platform platform, const std::string& appId) {
        eng::Application::SetPlatform(platform);
        // Each call builds new models, so a test that loops over platforms does not carry over
        // settings from its previous round. An empty appId stands for an unconfigured one.
        QoUtils::config = std::make_shared<QoCommonConfig>();
        QoUtils::config->otherConfig->kd_app_id = appId;
    }
};

// One report call with the two outcomes expected of it: the trace line, where the field called key
// must equal value, and the host call with its exact arguments. The two vocabularies differ: a win
// is traced as "win" but reaches the host as "complete".
struct ReportCase {
    const char* name;
    std::function<void()> report;
    const char* kind;
    const char* key;
    nlohmann::json value;
    const char* hostMethod;
    std::vector<eng::HostValue> hostArgs;
};

// GoogleTest finds this overload by the argument's namespace and prints the name in failure
// messages in place of the raw bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

// For events that carry a value the table expects just the event name from the trace line; the
// value itself is checked through the host arguments. JSON goes to the host as compact text, so
// {"k", 1} arrives as the string {"k":1}.
const ReportCase kReports[] = {
    {"Start", [] { QoGameAnalytics::GameStart(2); }, "start", "level", 2, "eventLevel", {2, std::string("start")}},
    {"StartNamed",
     [] { QoGameAnalytics::GameStart(1, "g"); },
     "start",
     "level",
     1,
     "eventLevel",
     {1, std::string("start"), std::string("g")}},
    {"Win", [] { QoGameAnalytics::GameWin(3, true); }, "win", "level", 3, "eventLevel", {3, std::string("complete")}},
    {"Fail", [] { QoGameAnalytics::GameFail(1, true); }, "fail", "level", 1, "eventLevel", {1, std::string("fail")}},
    {"Event",
     [] { QoGameAnalytics::EventWithName("ruvk_x"); },
     "event",
     "name",
     "ruvk_x",
     "eventWithName",
     {std::string("ruvk_x")}},
    {"EventWithText",
     [] { QoGameAnalytics::EventWithNameAndstringValue("ruvk_t", "v"); },
     "event",
     "name",
     "ruvk_t",
     "eventWithNameAndstringValue",
     {std::string("ruvk_t"), std::string("v")}},
    {"EventWithNumber",
     [] { QoGameAnalytics::EventWithNameAndIntValue("ruvk_n", 2.5f); },
     "event",
     "name",
     "ruvk_n",
     "eventWithNameAndIntValue",
     {std::string("ruvk_n"), 2.5f}},
    {"EventWithJson",
     [] { QoGameAnalytics::EventWithNameAndJsonValue("ruvk_j", eng::Json{{"k", 1}}); },
     "event",
     "name",
     "ruvk_j",
     "eventWithNameAndJsonValue",
     {std::string("ruvk_j"), std::string(R"({"k":1})")}},
};

// Runs each row of kReports under four setups: Android, the editor, the desktop without an app id,
// and the switch turned off. The trace line must be there in all four, since only the sending
// depends on the setup.
class ReportTest : public AnalyticsTest, public ::testing::WithParamInterface<ReportCase> {
protected:
    void ExpectTraced() const {
        const auto lines = TraceOf("analytics");
        // This ASSERT protects lines[0], but it leaves only the helper; the calling test carries
        // on after a failure here.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["kind"], GetParam().kind);
        EXPECT_EQ(lines[0][GetParam().key], GetParam().value);
    }
};

TEST_P(ReportTest, OnAndroidGoesToTheHostsBridgeClass) {
    // The app id is empty on purpose: the route through the host does not need one. The Win and
    // Fail rows also ask for an ad, and still exactly one host call may be made.
    Configure(eng::Platform::Android, "");
    eng::HostStandIn& host = UseStandIn();
    GetParam().report();
    ExpectTraced();
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].method, GetParam().hostMethod);
    EXPECT_EQ(host.Calls()[0].args, GetParam().hostArgs);
}

TEST_P(ReportTest, InTheEditorIsTracedAndNotSent) {
    // The app id is set here, so the platform alone is the reason that nothing is sent.
    Configure(eng::Platform::Editor, "kd-1");
    eng::HostStandIn& host = UseStandIn();
    GetParam().report();
    ExpectTraced();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(m_log.Contains("[QoCommon]:[KdAnalytics] --- 测试模式下，不进行服务器上报！")) << m_log.Text();
}

TEST_P(ReportTest, OnTheDesktopWithoutAnAppIdIsTracedAndNotSent) {
    Configure(eng::Platform::Desktop, "");
    // The flag is set ahead of the report whose log line is checked below.
    QoUtils::directShowLog = true;
    GetParam().report();
    ExpectTraced();
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- kd_app_id 未配置，不进行上报！")) << m_log.Text();
    EXPECT_EQ(TraceCount("http"), 0);
}

TEST_P(ReportTest, WithTheSwitchOffIsTracedAndDoesNothingElse) {
    Configure(eng::Platform::Android, "kd-1");
    eng::HostStandIn& host = UseStandIn();
    // Platform and app id would allow sending, so the silence comes from this switch. The trace
    // line is still expected, which means it is written whatever the switch says, while the log
    // must stay empty.
    QoUtils::openAd = false;
    GetParam().report();
    ExpectTraced();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(m_log.Text(), "");
}

// The row's name becomes part of the test's name. GoogleTest wants these unique and without blanks
// or punctuation, which applies to new rows as well.
INSTANTIATE_TEST_SUITE_P(Reports, ReportTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// Android has no login, so its queue timer never runs: ad events are queued and nothing sends them.
TEST_F(AnalyticsTest, OnAndroidAdEventsAreQueuedAndNeverSent) {
    Configure(eng::Platform::Android, "kd-1");
    eng::HostStandIn& host = UseStandIn();
    QoGameAnalytics::EventAd(KdAdType::BANNER, KdAdStatus::REQUEST);
    QoGameAnalytics::EventAdWithObj(KdAdType::NATIVE_ICON, KdAdStatus::CLICK, AdEventParameter("icon-1"));
    // 1500 ticks leave a queue timer plenty of room to fire, so the untouched queue is no matter
    // of stopping too early.
    Tick(60 * 25);
    // The assertion guards the index below; the events keep the order in which they were reported,
    // so the one with a parameter is at 1.
    ASSERT_EQ(QoGameAnalytics::eventAdList.size(), 2u);
    EXPECT_EQ(QoGameAnalytics::eventAdList[1].adEventParameter->adId, "icon-1");
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(TraceCount("http"), 0);
}

TEST_F(AnalyticsTest, ReportLinesNameTheLevelOrTheGame) {
    Configure(eng::Platform::Editor, "");
    QoGameAnalytics::GameStart(4);
    // A report with a game name gets a different log line from one without: name and level in
    // words in place of "#level=".
    QoGameAnalytics::GameWin(5, false, "Tower");
    QoGameAnalytics::EventWithName("ruvk_y");
    EXPECT_TRUE(m_log.Contains("[QoCommon]:GameStart #level=4"));
    EXPECT_TRUE(m_log.Contains("[QoCommon]:GameWin 游戏名: Tower, 关卡数：5"));
    // The event's own line comes before the switch says why nothing is sent.
    const std::string log = m_log.Text();
    // The reason is logged by all three reports, so rfind picks the last one, which belongs to the
    // event. Were the event's line missing, find would return npos, the largest value, and the
    // comparison would fail.
    EXPECT_LT(log.find("上报自定义事件:ruvk_y"), log.rfind("测试模式下，不进行服务器上报！"));
}

TEST_F(AnalyticsTest, TheEditorsLoginAnswersAtOnce) {
    Configure(eng::Platform::Editor, "kd-1");
    std::optional<std::pair<bool, std::string>> answer;
    QoGameAnalytics::login([&](bool ret, const std::string& msg) { answer.emplace(ret, msg); });
    // No Tick comes before this check: in the editor the callback runs inside login itself, so a
    // caller must be ready for the answer before login returns.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->first);
    EXPECT_EQ(answer->second, "");
}

TEST_F(AnalyticsTest, ElsewhereTheLoginFailsOnceInALaterFrameSendingNothing) {
    Configure(eng::Platform::Desktop, "kd-1");
    // A platform tool and an active SDK component are both needed to get past the immediate
    // failures tested further down. Only then does the answer come from a later frame.
    QoUtils::qoTool = std::make_shared<QoToolDebug>();
    QoUtils::instance = MakeBootObjects();
    QoUtils::instance->GetSceneObject()->SetActive(true);  // the requests' host, as the launch leaves it
    int answers = 0;
    bool ret = true;
    std::string msg;
    QoGameAnalytics::login([&](bool r, const std::string& m) {
        ++answers;
        ret = r;
        msg = m;
    });
    EXPECT_EQ(answers, 0) << "answered inside the call";
    // Several frames pass, not one, so that a second answer would be counted too.
    Tick(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(ret);
    EXPECT_FALSE(msg.empty());
    EXPECT_EQ(TraceCount("http"), 0);
}

TEST_F(AnalyticsTest, ALoginCallbackThatThrowsIsLogged) {
    // The callback's exception must not leave login or the frame loop; it ends as an error line
    // that names the login and the exception's text. The ticks cover an answer that comes after
    // the call.
    for (const eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Editor}) {
        SCOPED_TRACE(static_cast<int>(platform));
        Configure(platform, "kd-1");
        // A capture per round keeps the second platform from passing on the error line of the
        // first.
        eng::LogCapture log;
        EXPECT_NO_THROW(
            QoGameAnalytics::login([](bool, const std::string&) { throw std::runtime_error("callback broke"); }));
        Tick(2);
        EXPECT_TRUE(log.HasLine({"analytics login", "callback broke"}, eng::LogLevel::Error)) << log.Text();
    }
}

// With the switch off the callback is dropped without an answer, neither success nor failure. Code
// that waits for the login must not rely on being called in this state.
TEST_F(AnalyticsTest, WithTheSwitchOffTheLoginNeverAnswers) {
    Configure(eng::Platform::Editor, "kd-1");
    QoUtils::openAd = false;
    int answers = 0;
    QoGameAnalytics::login([&](bool, const std::string&) { ++answers; });
    Tick(2);
    EXPECT_EQ(answers, 0);
}

// The requests run as routines on the SDK component: with none, or one whose object is inactive (which refuses
// routines), the login still answers, once.
TEST_F(AnalyticsTest, WithoutAnActiveSdkComponentTheLoginFailsAtOnceAndSendsNothing) {
    for (const bool withInactiveComponent : {false, true}) {
        SCOPED_TRACE(withInactiveComponent ? "inactive component" : "no component");
        Configure(eng::Platform::Desktop, "kd-1");
        QoUtils::qoTool = std::make_shared<QoToolDebug>();
        // The boot objects are left inactive here, unlike in the later-frame test above, which
        // activates them before it logs in.
        QoUtils::instance = withInactiveComponent ? MakeBootObjects() : nullptr;
        std::vector<std::pair<bool, std::string>> answers;
        QoGameAnalytics::login([&](bool ret, const std::string& msg) { answers.emplace_back(ret, msg); });
        // The answer is due inside the call; the ticks only show that no second one follows from a
        // routine.
        Tick(3);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].first);
        EXPECT_NE(answers[0].second.find("SDK component"), std::string::npos) << answers[0].second;
        EXPECT_EQ(TraceCount("http"), 0);
    }
}

// This test sets up neither a tool nor a component, and the answer carries the message about
// device information, not the one about the component.
TEST_F(AnalyticsTest, WithoutAPlatformToolTheLoginFailsAtOnceAndSendsNothing) {
    Configure(eng::Platform::Desktop, "kd-1");
    QoUtils::directShowLog = true;
    std::vector<std::pair<bool, std::string>> answers;
    QoGameAnalytics::login([&](bool ret, const std::string& msg) { answers.emplace_back(ret, msg); });
    Tick(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_EQ(answers[0].second, "获取设备信息失败");
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- 获取设备信息失败"));
    EXPECT_EQ(TraceCount("http"), 0);
}

// ---- the level count and the end-of-level ad ---------------------------------------------------------------

// The SDK launched in the editor: ready at once, with its ad manager; the configuration as each test sets it.
class GameOverTest : public AnalyticsTest {
protected:
    // The platform is chosen before the launch, and one tick follows so that the ad manager is
    // there when a test body starts. The launch also makes the models, so these tests do not call
    // Configure.
    GameOverTest() {
        eng::Application::SetPlatform(eng::Platform::Editor);
        MakeBootObjects();
        QoUtils::LaunchAdCompent();
        Tick();
    }

    // Replaces the whole configuration, so a key left out of the text counts as absent and not as
    // its earlier value.
    void UseConfiguration(const char* json) { QoUtils::configJsonData = std::make_shared<eng::Json>(eng::Json::parse(json)); }

    // The "ad" lines written since `from`: "kind@location".
    std::vector<std::string> AdsSince(std::size_t from) const {
        // Callers note the number of ad lines first and pass it as from, which leaves out ads
        // traced before the step under test. If nothing was added, the result is empty.
        std::vector<std::string> ads;
        const auto lines = TraceOf("ad");
        for (std::size_t i = from; i < lines.size(); ++i) {
            ads.push_back(lines[i]["kind"].get<std::string>() + "@" + std::to_string(lines[i]["location"].get<int>()));
        }
        return ads;
    }
};

TEST_F(GameOverTest, AWinCountsWhileTheSwitchIsOnWhetherItIsSentOrNot) {
    QoGameAnalytics::GameWin(1, false);
    QoGameAnalytics::GameWin(2, true);
    QoGameAnalytics::GameFail(2, true);
    QoGameAnalytics::GameStart(3);
    // Two of the four reports are wins, so the stored count is 2: failures and starts leave it
    // alone.
    EXPECT_EQ(QOLocalStorage::getIntItem("levelComplateCount", 0), 2);
    eng::Application::SetPlatform(eng::Platform::Desktop);
    // On the desktop without an app id the win is not sent, yet the count goes on to 3. Once
    // openAd is off it stays at 3.
    QoUtils::config->otherConfig->kd_app_id.clear();
    QoGameAnalytics::GameWin(3, false);
    EXPECT_EQ(QOLocalStorage::getIntItem("levelComplateCount", 0), 3);
    QoUtils::openAd = false;
    QoGameAnalytics::GameWin(4, true);
    EXPECT_EQ(QOLocalStorage::getIntItem("levelComplateCount", 0), 3);
}

TEST_F(GameOverTest, InTheEditorAWinLogsItsLineThenTheAdThenWhyNothingIsSent) {
    const std::size_t ads = TraceOf("ad").size();
    // The capture starts after the launch, so the positions below come from this one win.
    eng::LogCapture capture;
    QoGameAnalytics::GameWin(2, true);
    const std::string log = capture.Text();
    const auto report = log.find("[QoCommon]:GameWin #level=2");
    const auto ad = log.find("[QoCommon]:结算显示插屏广告！");
    const auto reason = log.find("[QoCommon]:[KdAnalytics] --- 测试模式下，不进行服务器上报！");
    // One check for npos is enough: a missing ad line would make ad the largest value and fail the
    // second comparison, and a missing report line would fail the first.
    ASSERT_NE(reason, std::string::npos) << log;
    EXPECT_LT(report, ad);
    EXPECT_LT(ad, reason);
    EXPECT_EQ(AdsSince(ads), std::vector<std::string>{"interstitial@6"});
    // Without showAd there is no ad.
    QoGameAnalytics::GameFail(2, false);
    QoGameAnalytics::GameWin(2, false);
    // Still counted from the first mark, so 1 is the ad of the earlier win and the two calls with
    // showAd false added none.
    EXPECT_EQ(AdsSince(ads).size(), 1u);
}

TEST_F(GameOverTest, AConfigurationValueThatDoesNotParseCostsTheAdNotTheReport) {
    // "every" cannot be read as a number. The error must stay within the choice of the ad: it is
    // logged with the name of the key, and the win is still reported and counted.
    UseConfiguration(R"({"auto_video_interval": "every"})");
    const std::size_t ads = TraceOf("ad").size();
    EXPECT_NO_THROW(QoGameAnalytics::GameWin(2, true));
    EXPECT_TRUE(AdsSince(ads).empty());
    EXPECT_TRUE(m_log.HasLine({"end-of-level ad", "auto_video_interval"}, eng::LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("测试模式下，不进行服务器上报！"));
    EXPECT_EQ(QOLocalStorage::getIntItem("levelComplateCount", 0), 1);
}

struct AdCase {
    const char* name;
    const char* config;
    bool win;
    int level;
    const char* ad;    // the "ad" line's kind@location
    const char* line;  // the SDK's log line
};

void PrintTo(const AdCase& c, std::ostream* out) {
    *out << c.name;
}

class GameOverAdTest : public GameOverTest, public ::testing::WithParamInterface<AdCase> {};

// A video takes the place of the interstitial if the interval is positive, the level is a multiple
// of it and the show type admits the result. With interval "3", level 6 is due; with 2, level 5 is
// not. The level passed in decides, not the stored number of wins: SuccessOnlyWin is due at level
// 4 on the first win of its run.
TEST_P(GameOverAdTest, TheIntervalShowTypeAndVideoTypeChooseTheAd) {
    const AdCase& c = GetParam();
    UseConfiguration(c.config);
    const std::size_t ads = TraceOf("ad").size();
    if (c.win) {
        QoGameAnalytics::GameWin(c.level, true);
    } else {
        QoGameAnalytics::GameFail(c.level, true);
    }
    EXPECT_EQ(AdsSince(ads), std::vector<std::string>{c.ad});
    EXPECT_TRUE(m_log.Contains(std::string("[QoCommon]:") + c.line)) << m_log.Text();
}

// The interstitial is traced with location 6, the value of QoAdLocation::Over, while both kinds of
// video are traced with 0.
constexpr const char* kInterstitial = "interstitial@6";
constexpr const char* kVideo = "interstitial_video@0";
constexpr const char* kReward = "reward@0";
constexpr const char* kInterstitialLine = "结算显示插屏广告！";
constexpr const char* kVideoLine = "结算显示插屏视频广告！";
constexpr const char* kRewardLine = "结算显示激励视频广告！";

// A missing show type works like "all", but the comparison is exact, so "All" admits neither
// result. An unknown video type falls back to the interstitial video. The negative row matters
// because 2 % -2 is 0 in C++: the remainder alone would call that level due.
const AdCase kAdCases[] = {
    {"NoIntervalWin", "{}", true, 2, kInterstitial, kInterstitialLine},
    {"NoIntervalFail", "{}", false, 1, kInterstitial, kInterstitialLine},
    {"EverySecondWinAtTwo", R"({"auto_video_interval": 2})", true, 2, kVideo, kVideoLine},
    {"EverySecondFailAtTwo", R"({"auto_video_interval": 2, "auto_video_show_type": "all"})", false, 2, kVideo,
     kVideoLine},
    {"EverySecondWinAtOne", R"({"auto_video_interval": 2})", true, 1, kInterstitial, kInterstitialLine},
    {"EverySecondFailAtThree", R"({"auto_video_interval": 2})", false, 3, kInterstitial, kInterstitialLine},
    {"EveryLevelAtThree", R"({"auto_video_interval": 1})", false, 3, kVideo, kVideoLine},
    {"IntervalAsText", R"({"auto_video_interval": "3"})", true, 6, kVideo, kVideoLine},
    {"IntervalZero", R"({"auto_video_interval": 0})", true, 2, kInterstitial, kInterstitialLine},
    {"IntervalNegative", R"({"auto_video_interval": -2})", true, 2, kInterstitial, kInterstitialLine},
    {"SuccessOnlyWin", R"({"auto_video_interval": 2, "auto_video_show_type": "success"})", true, 4, kVideo,
     kVideoLine},
    {"SuccessOnlyFail", R"({"auto_video_interval": 2, "auto_video_show_type": "success"})", false, 2, kInterstitial,
     kInterstitialLine},
    {"FailOnlyFail", R"({"auto_video_interval": 2, "auto_video_show_type": "fail"})", false, 2, kVideo, kVideoLine},
    {"FailOnlyWin", R"({"auto_video_interval": 2, "auto_video_show_type": "fail"})", true, 2, kInterstitial,
     kInterstitialLine},
    {"OtherShowType", R"({"auto_video_interval": 1, "auto_video_show_type": "All"})", true, 1, kInterstitial,
     kInterstitialLine},
    {"RewardVideo", R"({"auto_video_interval": 1, "auto_video_type": "reward_video"})", true, 5, kReward, kRewardLine},
    {"RewardVideoNotDue", R"({"auto_video_interval": 2, "auto_video_type": "reward_video"})", true, 5, kInterstitial,
     kInterstitialLine},
    {"FullVideo", R"({"auto_video_interval": 1, "auto_video_type": "full_video"})", false, 1, kVideo, kVideoLine},
    {"OtherVideoType", R"({"auto_video_interval": 1, "auto_video_type": "banner"})", true, 1, kVideo, kVideoLine},
};

INSTANTIATE_TEST_SUITE_P(Table, GameOverAdTest, ::testing::ValuesIn(kAdCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
