// QoUtils' utility services on each platform: what reaches the platform tool or the host, the real-name dialog's
// lines, the good-review gate over the stored counters, vibration with the SDK switch on and off, UUIDs, the
// memory size's rounding, and the request starters against a loopback server.
#include "engine/core/random.h"
#include "engine/core/settings.h"
#include "engine/storage/preference_store.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_tool.h"
#include "sdk/system_memory.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/loopback_http_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace sdk_test {
namespace {

// A platform tool that writes down what reaches it.
class RecordingTool : public QoTool {
public:
    // One entry for each call, in order of arrival. Only vibrateToTime adds its argument, as in
    // "vibrateToTime 300"; the other overrides record just their name.
    std::vector<std::string> calls;

    void init(const eng::Json*) override { calls.push_back("init"); }
    void jumpMoreGame() override { calls.push_back("jumpMoreGame"); }
    void jumpPravicy() override { calls.push_back("jumpPravicy"); }
    void exitGame() override { calls.push_back("exitGame"); }
    // The callback is dropped without an answer, so code that waits for device information gets
    // none from this tool.
    void getDeviceInfo(eng::Json&, DeviceInfoCallBack) override { calls.push_back("getDeviceInfo"); }
    void showQoRealNameAuthPanel() override { calls.push_back("showQoRealNameAuthPanel"); }
    void vibrateToTime(int time) override { calls.push_back("vibrateToTime " + std::to_string(time)); }
    void showGoodReview() override { calls.push_back("showGoodReview"); }
    void ReportLevel(const std::string&, int) override { calls.push_back("ReportLevel"); }
    void sendEvent(const std::string&) override { calls.push_back("sendEvent"); }
};

class ServicesTest : public SdkTest {
protected:
    // The members are built before this body runs, so the temporary directory exists by now.
    // Pointing the data path at it gives each test its own stored counters and review grant; with
    // a shared path, a grant left by one test would change the result of another.
    ServicesTest() { eng::Application::SetPersistentDataPath(m_prefs.Path()); }

    // The SDK launched on `platform` with the stand-in as its host, ready (on the desktop once the login has
    // answered); the stand-in's record of the launch is dropped and the SDK's Info lines print everywhere.
    void Launch(eng::Platform platform) {
        eng::Application::SetPlatform(platform);
        UseStandIn();
        MakeBootObjects()->GetSceneObject()->SetActive(true);
        Tick(2);
        // A failed ASSERT leaves only this helper, and the calling test goes on, so the errors
        // that follow it may just be consequences of a failed launch.
        ASSERT_TRUE(QoUtils::commonIsInit);
        TakeHostCalls();
        QoUtils::directShowLog = true;
    }

    // QoUtils::qoTool is left as the only owner. The returned reference is valid until a test
    // resets or replaces that pointer, so calls have to be read before then.
    RecordingTool& UseRecordingTool() {
        auto tool = std::make_shared<RecordingTool>();
        QoUtils::qoTool = tool;
        return *tool;
    }

    // Writes straight into the live configuration, adding the key or replacing its value. The
    // configuration has to exist first, so the tests call this after Launch.
    static void SetConfig(const std::string& key, const eng::Json& value) { (*QoUtils::configJsonData)[key] = value; }

    test_support::TempDir m_prefs{"qo_utils_services"};
};

// ---- forwarding to the tool ----------------------------------------------------------------------------------

TEST_F(ServicesTest, ExitGoesToTheToolOnlyWhileTheSwitchIsOn) {
    Launch(eng::Platform::Android);
    QoUtils::exitGame();
    EXPECT_EQ(TakeHostCalls(), (std::vector<HostCall>{{"gameExit", {}}}));

    QoUtils::openAd = false;
    QoUtils::exitGame();
    EXPECT_THAT(TakeHostCalls(), ::testing::IsEmpty());

    // The switch goes back on before the tool is removed. With it off, the call would stop at that
    // gate and never reach the case of a missing tool.
    QoUtils::openAd = true;
    QoUtils::qoTool.reset();
    EXPECT_NO_THROW(QoUtils::exitGame());
}

// The first asking reaches the host through the real tool. The recording tool then takes its
// place, and each of the two later askings has just one gate closed: the platform first, then the
// switch.
TEST_F(ServicesTest, TheStoreReviewIsAskedForOnlyOnAndroid) {
    Launch(eng::Platform::Android);
    QoUtils::GoToAppShopGoodReview();
    EXPECT_EQ(TakeHostCalls(), (std::vector<HostCall>{{"jumpToHp", {}}}));

    RecordingTool& tool = UseRecordingTool();
    eng::Application::SetPlatform(eng::Platform::Desktop);
    QoUtils::GoToAppShopGoodReview();
    // Back to Android, so that only the switch can refuse the next call.
    eng::Application::SetPlatform(eng::Platform::Android);
    QoUtils::openAd = false;
    QoUtils::GoToAppShopGoodReview();
    EXPECT_THAT(tool.calls, ::testing::IsEmpty());
}

TEST_F(ServicesTest, TheMiniGameEntryPointsOnlyLogOrAnswerAtOnce) {
    Launch(eng::Platform::Editor);
    QoUtils::goMiniGame("g-42");
    EXPECT_TRUE(m_log.Contains("[QoCommon]:跳转到小游戏 #gameId：g-42")) << m_log.Text();

    // No frame passes between the call and the check, so the close action has to run inside the
    // call itself. A null action is accepted too.
    int closed = 0;
    QoUtils::showLoadPageWechatInterstitialAd("load-page", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(m_log.Contains("showLoadPageWechatInterstitialAd: load-page")) << m_log.Text();
    EXPECT_NO_THROW(QoUtils::showLoadPageWechatInterstitialAd("no-action", nullptr));
    EXPECT_EQ(QoUtils::kyxSystemInfo(), "");
}

// ---- the real-name dialog ------------------------------------------------------------------------------------

struct RealNameCase {
    const char* name;
    eng::Platform platform;
    // An absent key is a case of its own: on Android it allows the dialog just as 0 does, and only
    // the row with -1 is refused by the configuration.
    std::optional<int> realName;  // "qo_game_real_name"; nothing: absent
    const char* line;             // the one service line among the three
    bool asksTheHost;
};

void PrintTo(const RealNameCase& c, std::ostream* out) {
    *out << c.name;
}

class RealNameTest : public ServicesTest, public ::testing::WithParamInterface<RealNameCase> {};

TEST_P(RealNameTest, WritesOnlyItsLineAndAsksTheHostWhenAllowed) {
    const RealNameCase& c = GetParam();
    Launch(c.platform);
    if (c.realName) SetConfig("qo_game_real_name", *c.realName);

    // This capture starts after the launch and the configuration, so it holds only what the dialog
    // call writes.
    eng::LogCapture log;
    QoUtils::showQoRealNameAuthPanel();

    // Checks all three lines in every case: the expected one must be there and the other two must
    // not. A call that logged a refusal and still went on to the host would fail here.
    for (const char* line : {"服务器配置不显示实名弹窗！", "当前平台不显示实名弹窗！", "调用原生实名制认证弹窗"}) {
        EXPECT_EQ(log.Contains(std::string("[QoCommon]:") + line), std::string(line) == c.line) << line;
    }
    const std::vector<HostCall> asked = {{"showRealNameAuthPanel", {std::string()}}};
    EXPECT_EQ(TakeHostCalls(), c.asksTheHost ? asked : std::vector<HostCall>{});
}

// The desktop row has a configuration that allows the dialog, which shows that the platform alone
// can refuse it. No row combines -1 with another platform, so the order of the two checks is not
// fixed by this table.
INSTANTIATE_TEST_SUITE_P(
    PlatformsAndConfig, RealNameTest,
    ::testing::Values(RealNameCase{"android_absent", eng::Platform::Android, std::nullopt, "调用原生实名制认证弹窗", true},
                      RealNameCase{"android_0", eng::Platform::Android, 0, "调用原生实名制认证弹窗", true},
                      RealNameCase{"android_minus_1", eng::Platform::Android, -1, "服务器配置不显示实名弹窗！", false},
                      RealNameCase{"editor", eng::Platform::Editor, std::nullopt, "当前平台不显示实名弹窗！", false},
                      RealNameCase{"desktop_0", eng::Platform::Desktop, 0, "当前平台不显示实名弹窗！", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the platform and configuration refusals, which each log a line, the switch stops the call
// before anything is written.
TEST_F(ServicesTest, TheRealNameDialogIsSilentWithTheSwitchOff) {
    Launch(eng::Platform::Android);
    QoUtils::openAd = false;
    eng::LogCapture log;
    QoUtils::showQoRealNameAuthPanel();
    EXPECT_EQ(log.Text(), "");
    EXPECT_THAT(TakeHostCalls(), ::testing::IsEmpty());
}

// ---- the good-review gate ------------------------------------------------------------------------------------

std::string StoredGrant() {
    return QOLocalStorage::getStringItem("can_show_good_review", "");
}

// The interval is a threshold that the level count has to reach: with 3, a count of 2 is refused
// and a count of 3 is granted. The grant is then stored, and every later asking is refused.
TEST_F(ServicesTest, GoodReviewIsGrantedOnceAtTheFirstAskingAfterTheInterval) {
    Launch(eng::Platform::Android);
    SetConfig("show_good_review_interval", 3);

    QOLocalStorage::setIntItem("levelComplateCount", 2);
    EXPECT_FALSE(QoUtils::isShowGoodReview());
    EXPECT_EQ(StoredGrant(), "");

    QOLocalStorage::setIntItem("levelComplateCount", 3);
    EXPECT_TRUE(QoUtils::isShowGoodReview());
    EXPECT_EQ(StoredGrant(), "show_good_review");

    EXPECT_FALSE(QoUtils::isShowGoodReview());
    // 9 is a multiple of the interval and well past it. The refusal shows that the grant does not
    // come round again every three levels.
    QOLocalStorage::setIntItem("levelComplateCount", 9);
    EXPECT_FALSE(QoUtils::isShowGoodReview());

    // Closing the shared store makes the next asking open it again from disk, so the refusal
    // proves that the grant was saved and not just kept in memory.
    eng::PreferenceStore::CloseShared();  // a restarted program
    EXPECT_FALSE(QoUtils::isShowGoodReview()) << "once per installation";
}

TEST_F(ServicesTest, GoodReviewIsNeverGrantedWithoutAPositiveIntervalOffAndroidOrWithTheSwitchOff) {
    struct Case {
        const char* what;
        std::optional<int> interval;
        eng::Platform platform;
        bool openAd;
    };
    // Each row breaks one condition and keeps the others met, so a wrong grant points to the gate
    // that let it through.
    const Case cases[] = {
        {"interval absent", std::nullopt, eng::Platform::Android, true},
        {"interval 0", 0, eng::Platform::Android, true},
        {"desktop", 3, eng::Platform::Desktop, true},
        {"editor", 3, eng::Platform::Editor, true},
        {"switch off", 3, eng::Platform::Android, false},
    };
    Launch(eng::Platform::Android);
    // 50 levels are far past the interval of 3, so the count can never be the reason for a refusal
    // below.
    QOLocalStorage::setIntItem("levelComplateCount", 50);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The configuration outlives each round, so the key is erased first. Otherwise a row
        // without an interval would inherit the one set by the row before it.
        QoUtils::configJsonData->erase("show_good_review_interval");
        if (c.interval) SetConfig("show_good_review_interval", *c.interval);
        eng::Application::SetPlatform(c.platform);
        QoUtils::openAd = c.openAd;
        EXPECT_FALSE(QoUtils::isShowGoodReview());
        // Asked twice because a refusal must leave no trace that would turn the next asking into a
        // grant.
        EXPECT_FALSE(QoUtils::isShowGoodReview());
        EXPECT_EQ(StoredGrant(), "");
    }
}

// ---- vibration -----------------------------------------------------------------------------------------------

TEST_F(ServicesTest, WithTheSwitchOnTheToolVibratesForTheNarrowedDuration) {
    Launch(eng::Platform::Android);
    QoUtils::Vibrate(300);
    EXPECT_EQ(TakeHostCalls(), (std::vector<HostCall>{{"vibrateToTime", {std::int32_t{300}}}}));

    RecordingTool& tool = UseRecordingTool();
    QoUtils::Vibrate(300);
    // The tool takes an int while Vibrate takes 64 bits. 2^32 + 250 is 4294967546; narrowing drops
    // the high bits and leaves 250.
    QoUtils::Vibrate((std::int64_t{1} << 32) + 250);
    EXPECT_EQ(tool.calls, (std::vector<std::string>{"vibrateToTime 300", "vibrateToTime 250"}));

    // With the switch on and no tool the call does nothing. It does not fall back to the host's
    // vibrator, which is the path for the switch being off.
    QoUtils::qoTool.reset();
    QoUtils::Vibrate(300);
    EXPECT_THAT(TakeHostCalls(), ::testing::IsEmpty());
}

// This path goes past the tool: the activity is asked for the vibrator service, and the vibrator
// is then called directly. The duration stays 64 bits wide here, unlike the int that the tool
// gets.
TEST_F(ServicesTest, WithTheSwitchOffAndroidVibratesThroughTheHostActivity) {
    Launch(eng::Platform::Android);
    QoUtils::openAd = false;
    QoUtils::Vibrate(300);

    // Launch has already dropped the start-up calls, so the two expected here are the whole
    // exchange. The full record is read because it also names the class each call was made on.
    const std::vector<eng::HostStandIn::Call>& calls = m_host->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].on, eng::HostStandIn::kActivityClass);
    EXPECT_EQ(calls[0].method, "getSystemService");
    EXPECT_EQ(calls[0].args, std::vector<eng::HostValue>{std::string("vibrator")});
    EXPECT_EQ(calls[1].on, eng::HostStandIn::kVibratorClass);
    EXPECT_EQ(calls[1].method, "vibrate");
    EXPECT_EQ(calls[1].args, std::vector<eng::HostValue>{std::int64_t{300}}) << "a 64-bit duration";
    EXPECT_EQ(m_host->LiveObjects(), 0u) << "the activity and the vibrator are released";
}

TEST_F(ServicesTest, WithTheSwitchOffElsewhereNothingVibrates) {
    Launch(eng::Platform::Desktop);
    RecordingTool& tool = UseRecordingTool();
    QoUtils::openAd = false;
    QoUtils::Vibrate(300);
    EXPECT_THAT(TakeHostCalls(), ::testing::IsEmpty());
    EXPECT_THAT(tool.calls, ::testing::IsEmpty());
}

TEST_F(ServicesTest, AVibrationTheHostCannotGiveIsOnlyAWarning) {
    eng::Application::SetPlatform(eng::Platform::Android);  // no host bridge
    QoUtils::openAd = false;
    EXPECT_NO_THROW(QoUtils::Vibrate(300));
    EXPECT_TRUE(m_log.Contains("No vibration", eng::LogLevel::Warn)) << m_log.Text();
}

// ---- UUIDs ---------------------------------------------------------------------------------------------------

TEST_F(ServicesTest, UuidsAreDistinctVersion4LowercaseHexAndOutsideTheGamesSeededGenerator) {
    // 32 hex digits; digit 12 is the version (4), digit 16 holds the variant bits 10 (8, 9, a or b).
    const std::regex form("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    std::set<std::string> seen;
    // One set for each of the 32 positions, collecting the different digits seen there.
    std::vector<std::set<char>> digits(32);
    for (int i = 0; i < 2000; ++i) {
        const std::string uuid = QoUtils::agenerteUUID();
        ASSERT_TRUE(std::regex_match(uuid, form)) << uuid;
        seen.insert(uuid);
        // The match above is an ASSERT, so a string of another length ends the test before this
        // loop could index past the 32 sets.
        for (std::size_t d = 0; d < uuid.size(); ++d) digits[d].insert(uuid[d]);
    }
    EXPECT_EQ(seen.size(), 2000u);
    // Every bit but the six fixed ones is random: each free digit takes all 16 values, the variant digit all 4.
    for (std::size_t d = 0; d < digits.size(); ++d) {
        // Over 2000 UUIDs a random digit is practically certain to take all of its values.
        // Position 12 must show one value, position 16 four and each of the others sixteen.
        EXPECT_EQ(digits[d].size(), d == 12 ? 1u : d == 16 ? 4u : 16u) << "digit " << d;
    }

    // The same seed twice: the game's draws repeat, the UUIDs do not, and making one takes no draw of the game's.
    eng::Random::InitState(7);
    // The first round draws right after seeding; the second makes a UUID between the seeding and
    // the draw. Equal draws therefore mean that the UUID took nothing from the seeded sequence.
    const float firstDraw = eng::Random::Value();
    const std::string first = QoUtils::agenerteUUID();
    eng::Random::InitState(7);
    const std::string second = QoUtils::agenerteUUID();
    EXPECT_EQ(eng::Random::Value(), firstDraw);
    EXPECT_NE(first, second);
}

// ---- memory size ---------------------------------------------------------------------------------------------

TEST(SystemMemoryTest, GigabytesAreRoundedToTwoDecimals) {
    struct Case {
        std::int64_t megabytes;
        float gigabytes;
    };
    // The divisor is 1024: 5724 / 1024 is 5.5898 and gives 5.59. At the low end 3 MB is 0.0029 and
    // rounds to 0, while 6 MB is 0.0059 and rounds up to 0.01.
    const Case cases[] = {
        {5724, 5.59f}, {1024, 1.0f}, {0, 0.0f}, {1535, 1.5f},  // 1.49902 rounds up
        {8191, 8.0f},  {3, 0.0f},    {6, 0.01f}, {16384, 16.0f},
    };
    for (const Case& c : cases) {
        // The comparison is exact, so the result has to be the very float that the two-decimal
        // literal stands for, not just a value close to it.
        EXPECT_EQ(SystemMemory::Gigabytes(c.megabytes), c.gigabytes) << c.megabytes << " MB";
    }
}

TEST_F(ServicesTest, TheMemorySizeIsTheSystemsOwn) {
    // The loop below reads the first word of a line and skips the rest until it meets MemTotal:,
    // so the next number read is the total in kB. Without that entry the read fails and the ASSERT
    // ends the test.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kilobytes = 0;
    while (meminfo >> key && key != "MemTotal:") meminfo.ignore(256, '\n');
    ASSERT_TRUE(meminfo >> kilobytes) << "no MemTotal in /proc/meminfo";

    const float gigabytes = QoUtils::GetSystemTotalMemorySize();
    // Integer division turns kB into whole MB before the rounding: 5861376 kB is 5724 MB, which
    // gives 5.59.
    EXPECT_EQ(gigabytes, SystemMemory::Gigabytes(kilobytes / 1024));
    EXPECT_GT(gigabytes, 0.0f);
}

// ---- requests ------------------------------------------------------------------------------------------------

class RequestServicesTest : public ServicesTest {
protected:
    // The override that allows plain HTTP to the loopback server is set before the launch, so it
    // is already in force when the SDK starts and for every request after that.
    RequestServicesTest() {
        eng::Settings::Current().Override("sdk.allow_loopback_http", "true");
        Launch(eng::Platform::Editor);
    }

    test_support::LoopbackHttpServer m_server;
};

TEST_F(RequestServicesTest, GetAndPostReturnAtOnceAndAnswerInALaterFrame) {
    // The frame number at sending time. Each outcome carries the frame it arrived in, which has to
    // be a later one.
    const std::int64_t sent = eng::Time::FrameCount();
    QoUtils::sendGetRequest(m_server.Url("/text"), Record());
    QoUtils::sendGetRequest(m_server.Url("/missing"), Record());
    QoUtils::sendPostRequest(m_server.Url("/echo"), {{"data", R"({"k":1})"}}, Record());
    // No frame has run since the three calls, so an outcome here would mean that a starter had
    // waited for its answer or called back at once.
    EXPECT_TRUE(m_outcomes.empty());
    TickUntilIdle();

    ASSERT_EQ(m_outcomes.size(), 3u);
    // The three requests may finish in any order, so the outcomes are compared as a multiset and
    // not as a sequence.
    std::multiset<std::pair<std::string, std::string>> got;
    for (const Outcome& o : m_outcomes) {
        got.emplace(o.action, o.text);
        EXPECT_GT(o.frame, sent);
    }
    // A 404 goes to the fail action with its status as the text. The POST field arrives
    // form-encoded: in {"k":1} the braces become %7B and %7D, the quotes %22 and the colon %3A.
    EXPECT_EQ(got, (std::multiset<std::pair<std::string, std::string>>{
                       {"success", "hello"},
                       {"fail", "HTTP 404"},
                       {"success", "application/x-www-form-urlencoded|data=%7B%22k%22%3A1%7D"}}));
}

TEST_F(RequestServicesTest, TheStartersIgnoreTheSwitch) {
    QoUtils::openAd = false;
    QoUtils::sendGetRequest(m_server.Url("/text"), Record());
    TickUntilIdle();
    ASSERT_EQ(m_outcomes.size(), 1u);
    EXPECT_EQ(m_outcomes[0].text, "hello");
}

// The slow answer keeps the request in flight for the two frames before its owner is destroyed.
// After that the HTTP layer must be idle, and neither the success nor the fail action may run.
TEST_F(RequestServicesTest, ARequestRunsOnTheSdkComponentAndEndsWithIt) {
    QoUtils::sendGetRequest(m_server.Url("/slow"), Record());
    Tick(2);
    EXPECT_TRUE(eng::Http::Busy());
    eng::Destroy(QoUtils::instance->GetSceneObject());
    Tick(3);
    EXPECT_FALSE(eng::Http::Busy()) << "the request was abandoned with its host";
    EXPECT_TRUE(m_outcomes.empty());
}

TEST_F(RequestServicesTest, WithoutTheSdkComponentNothingIsSent) {
    // Only the static reference is cleared, which is enough for the starter to refuse. The
    // server's hit count shows that nothing went out, and the error names both the request and the
    // missing component.
    QoUtils::instance.Reset();
    QoUtils::sendGetRequest(m_server.Url("/text"), Record());
    Tick(3);
    EXPECT_EQ(m_server.Hits("/text"), 0);
    EXPECT_TRUE(m_outcomes.empty());
    EXPECT_TRUE(m_log.HasLine({"GetRequest", "SDK component"}, eng::LogLevel::Error)) << m_log.Text();
}

}  // namespace
}  // namespace sdk_test
