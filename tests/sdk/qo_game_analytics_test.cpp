// The analytics reporter's least forms: the trace line of every report, the host's level and event calls on
// Android, the report switch elsewhere, and the login's answer.
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_common_config.h"
#include "tests/sdk/sdk_test.h"

#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using sdk_test::SdkTest;

class AnalyticsTest : public SdkTest {
protected:
    // The SDK as the launch leaves it: models made, analytics app id as given.
    void Configure(eng::Platform platform, const std::string& appId) {
        eng::Application::SetPlatform(platform);
        QoUtils::config = std::make_shared<QoCommonConfig>();
        QoUtils::config->otherConfig->kd_app_id = appId;
    }
};

struct ReportCase {
    const char* name;
    std::function<void()> report;
    const char* kind;
    const char* key;
    nlohmann::json value;
    const char* hostMethod;
    std::vector<eng::HostValue> hostArgs;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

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
};

class ReportTest : public AnalyticsTest, public ::testing::WithParamInterface<ReportCase> {
protected:
    void ExpectTraced() const {
        const auto lines = TraceOf("analytics");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["kind"], GetParam().kind);
        EXPECT_EQ(lines[0][GetParam().key], GetParam().value);
    }
};

TEST_P(ReportTest, OnAndroidGoesToTheHostsBridgeClass) {
    Configure(eng::Platform::Android, "");
    eng::HostStandIn& host = UseStandIn();
    GetParam().report();
    ExpectTraced();
    ASSERT_EQ(host.Calls().size(), 1u);
    EXPECT_EQ(host.Calls()[0].method, GetParam().hostMethod);
    EXPECT_EQ(host.Calls()[0].args, GetParam().hostArgs);
}

TEST_P(ReportTest, InTheEditorIsTracedAndNotSent) {
    Configure(eng::Platform::Editor, "kd-1");
    eng::HostStandIn& host = UseStandIn();
    GetParam().report();
    ExpectTraced();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_TRUE(m_log.Contains("[QoCommon]:[KdAnalytics] --- 测试模式下，不进行服务器上报！")) << m_log.Text();
}

TEST_P(ReportTest, OnTheDesktopWithoutAnAppIdIsTracedAndNotSent) {
    Configure(eng::Platform::Desktop, "");
    QoUtils::directShowLog = true;
    GetParam().report();
    ExpectTraced();
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- kd_app_id 未配置，不进行上报！")) << m_log.Text();
    EXPECT_EQ(TraceCount("http"), 0);
}

TEST_P(ReportTest, WithTheSwitchOffIsTracedAndDoesNothingElse) {
    Configure(eng::Platform::Android, "kd-1");
    eng::HostStandIn& host = UseStandIn();
    QoUtils::openAd = false;
    GetParam().report();
    ExpectTraced();
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_EQ(m_log.Text(), "");
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, ReportLinesNameTheLevelOrTheGame) {
    Configure(eng::Platform::Editor, "");
    QoGameAnalytics::GameStart(4);
    QoGameAnalytics::GameWin(5, false, "Tower");
    QoGameAnalytics::EventWithName("ruvk_y");
    EXPECT_TRUE(m_log.Contains("[QoCommon]:GameStart #level=4"));
    EXPECT_TRUE(m_log.Contains("[QoCommon]:GameWin 游戏名: Tower, 关卡数：5"));
    // The event's own line comes before the switch says why nothing is sent.
    const std::string log = m_log.Text();
    EXPECT_LT(log.find("上报自定义事件:ruvk_y"), log.rfind("测试模式下，不进行服务器上报！"));
}

TEST_F(AnalyticsTest, TheEditorsLoginAnswersAtOnce) {
    Configure(eng::Platform::Editor, "kd-1");
    std::optional<std::pair<bool, std::string>> answer;
    QoGameAnalytics::login([&](bool ret, const std::string& msg) { answer.emplace(ret, msg); });
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->first);
    EXPECT_EQ(answer->second, "");
}

TEST_F(AnalyticsTest, ElsewhereTheLoginFailsOnceInALaterFrameSendingNothing) {
    Configure(eng::Platform::Desktop, "kd-1");
    int answers = 0;
    bool ret = true;
    std::string msg;
    QoGameAnalytics::login([&](bool r, const std::string& m) {
        ++answers;
        ret = r;
        msg = m;
    });
    EXPECT_EQ(answers, 0) << "answered inside the call";
    Tick(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(ret);
    EXPECT_FALSE(msg.empty());
    EXPECT_EQ(TraceCount("http"), 0);
}

TEST_F(AnalyticsTest, ALoginCallbackThatThrowsIsLogged) {
    for (const eng::Platform platform : {eng::Platform::Desktop, eng::Platform::Editor}) {
        SCOPED_TRACE(static_cast<int>(platform));
        Configure(platform, "kd-1");
        eng::LogCapture log;
        EXPECT_NO_THROW(
            QoGameAnalytics::login([](bool, const std::string&) { throw std::runtime_error("callback broke"); }));
        Tick(2);
        EXPECT_TRUE(log.HasLine({"analytics login", "callback broke"}, eng::LogLevel::Error)) << log.Text();
    }
}

TEST_F(AnalyticsTest, WithTheSwitchOffTheLoginNeverAnswers) {
    Configure(eng::Platform::Editor, "kd-1");
    QoUtils::openAd = false;
    int answers = 0;
    QoGameAnalytics::login([&](bool, const std::string&) { ++answers; });
    Tick(2);
    EXPECT_EQ(answers, 0);
}

}  // namespace
