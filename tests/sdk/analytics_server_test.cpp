// The analytics reporter against a server of the test's own on loopback, with the SDK launched as the desktop
// program launches it: the messages' paths and bodies (the one form field "data", its keys in order), what the
// login's replies change, the ad-event queue's batches, and where the report switch lets reports go.
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "sdk/ad_event_parameter.h"
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_timer.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/loopback_http_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace sdk_test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// These paths serve both to set the server's replies and to pick out received messages, so they
// have to equal the ones the reporter posts to.
constexpr const char* kLogin = "/as/login/v2";
constexpr const char* kLevel = "/ae/glevel";
constexpr const char* kEvent = "/ae/event";
constexpr const char* kAd = "/ae/ad";

// The two app_data values differ from what the tests read under the local configuration ("all" and
// the default false), so a replaced configuration can be told from a kept one.
constexpr const char* kLoginOk =
    R"({"code":0,"msg":"ok","data":{"uid":4711},"app_data":{"auto_video_show_type":"fail","is_more_game":true}})";
constexpr const char* kCodeZero = R"({"code":0})";

// One message the server received: its form fields' names and its "data" parsed, keys in order.
struct Message {
    std::string contentType;
    std::vector<std::string> fields;
    // Stays null when the message has no "data" field.
    eng::Json data;
};

// Walks the object in its stored order, so a match with ElementsAre proves the order of the keys
// as well as their presence.
std::vector<std::string> KeysOf(const eng::Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

// Exactly 32 lower-case hexadecimal digits, without dashes. The type is tested first because
// reading a non-text value as a string would throw.
bool IsFreshUuid(const eng::Json& value) {
    static const std::regex kShape("[0-9a-f]{32}");
    return value.is_string() && std::regex_match(value.get<std::string>(), kShape);
}

// The common fields as every message ends with them, with `uuid` as the message had it.
eng::Json CommonFields(const std::string& appId, int uid, const eng::Json& uuid) {
    // Keys are added in the order the messages must show, since the tests compare dumped text;
    // moving a line here changes the expected body.
    eng::Json common = eng::Json::object();
    common["app_id"] = appId;
    common["sdk_version"] = "1.1.2";
    common["app_type"] = 3;
    common["country"] = "CN";
    common["uuid"] = uuid;
    common["uid"] = uid;
    common["is_aes"] = false;
    return common;
}

// `head` followed by the common fields.
eng::Json Body(eng::Json head, const std::string& appId, int uid, const eng::Json& uuid) {
    const eng::Json common = CommonFields(appId, uid, uuid);
    for (const auto& item : common.items()) head[item.key()] = item.value();
    return head;
}

// A test sets the server's replies, calls Launch, makes its reports, ticks until the requests are
// done and then reads what arrived through Messages. Replies to the login have to be set before
// Launch, because the login goes out during it.
class AnalyticsServerTest : public SdkTest {
protected:
    AnalyticsServerTest() {
        // The launch contacts the server, so both settings are in place before any test body runs;
        // a test that wants another address overrides it again before Launch.
        eng::Settings::Current().Override("sdk.main_url", m_server.Url("/"));
        eng::Settings::Current().Override("sdk.allow_loopback_http", "true");
        m_server.SetReply(kLogin, 200, kLoginOk);
        // Reports succeed unless a test sets another reply for their path.
        for (const char* path : {kLevel, kEvent, kAd}) m_server.SetReply(path, 200, kCodeZero);
    }

    // The SDK launched on `platform`, its login (when one is sent) answered.
    void Launch(eng::Platform platform = eng::Platform::Desktop) {
        // Set ahead of the launch, since the platform decides whether a login is sent at all: the
        // editor sends none.
        eng::Application::SetPlatform(platform);
        QoUtils::directShowLog = true;
        MakeBootObjects();
        QoUtils::LaunchAdCompent();
        // The login's reply is handled while frames run, so without this wait the uid, the queue
        // timer and the configuration would not be settled when Launch returns.
        TickUntilIdle();
    }

    // Runs `seconds` of game time (the queue timer's period is 10 s), then lets the requests finish.
    void Advance(float seconds) {
        // Rounds up and adds one frame, so that a timer due exactly at the end has fired: 10 s
        // gives 601 frames, 9 s gives 541.
        Tick(static_cast<int>(std::ceil(seconds * 60)) + 1);
        TickUntilIdle();
    }

    // Builds a new list from everything received so far on that path, in the order the server
    // holds it; a list taken earlier does not grow.
    std::vector<Message> Messages(const std::string& path) const {
        std::vector<Message> messages;
        for (const auto& post : m_server.Posts()) {
            if (post.path != path) continue;
            Message message{post.contentType, {}, eng::Json()};
            for (const auto& [name, value] : post.fields) {
                // Every field name is kept, not just "data", so the checks for a single field
                // would notice an extra one.
                message.fields.push_back(name);
                if (name == "data") message.data = eng::Json::parse(value);
            }
            messages.push_back(std::move(message));
        }
        return messages;
    }

    // Counts posts on all paths, so 0 also rules out a message to an unexpected one.
    int Posts() const { return static_cast<int>(m_server.Posts().size()); }

    // Repeating 10 s timers: the ad-event queue's task.
    static int QueueTimers() {
        int n = 0;
        // The sum's condition covers both tests, period and count: a one-shot timer of 10 s has a
        // positive count and adds nothing.
        for (const auto& timer : QoTimer::_components) n += timer.life == 10 && timer.count <= 0 ? 1 : 0;
        return n;
    }

    // Gives the trace's size when nothing matches. That value is larger than any real index, so a
    // caller must check separately that the line it orders against was found.
    std::size_t TraceIndex(const std::function<bool(const nlohmann::json&)>& match) const {
        for (std::size_t i = 0; i < m_trace.size(); ++i) {
            if (match(m_trace[i])) return i;
        }
        return m_trace.size();
    }

    // Exists before the constructor's body asks for its address, and is destroyed before the
    // SdkTest base is.
    test_support::LoopbackHttpServer m_server;
};

// ---- login ------------------------------------------------------------------------------------------------

TEST_F(AnalyticsServerTest, TheLoginSendsTheCommonFieldsInOrderAndTheSdkIsReadyAfterIt) {
    Launch();
    const auto logins = Messages(kLogin);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_THAT(logins[0].fields, ElementsAre("data"));
    const eng::Json& data = logins[0].data;
    EXPECT_THAT(KeysOf(data), ElementsAre("app_id", "sdk_version", "app_type", "country", "uuid", "uid", "is_aes"));
    // The uuid is random, so its shape is checked by itself and the received value is then put
    // into the expected body, which lets the rest be compared as one text.
    EXPECT_TRUE(IsFreshUuid(data.at("uuid"))) << data.dump();
    // The uid is -1 because nothing has been stored before the first login.
    EXPECT_EQ(data.dump(), CommonFields("kd-test-1", -1, data.at("uuid")).dump());

    // The event is compared first, so that only http lines are asked for a path: operator[] on a
    // const object requires the key to exist.
    const std::size_t http = TraceIndex([](const auto& l) { return l["event"] == "http" && l["path"] == kLogin; });
    const std::size_t ready = TraceIndex([](const auto& l) { return l["event"] == "sdk_ready"; });
    ASSERT_LT(http, m_trace.size());
    EXPECT_EQ(m_trace[http]["status"], 200);
    EXPECT_EQ(m_trace[http]["method"], "POST");
    // This would also hold if no ready line existed, as the index would then be the trace's size;
    // the count below closes that gap.
    EXPECT_LT(http, ready);
    EXPECT_EQ(TraceCount("sdk_ready"), 1);
}

struct LoginCase {
    const char* name;
    int status;
    std::string reply;
    bool requestSucceeds;  // what the login's callback hears
    bool loggedIn;         // uid stored and queue timer started
    // True only where the login succeeded and app_data is a JSON object.
    bool replacesConfig;
};

// Lets the test framework print a failing case by its name; without it the parameter would be
// shown as raw bytes.
void PrintTo(const LoginCase& c, std::ostream* out) {
    *out << c.name;
}

class LoginReplyTest : public AnalyticsServerTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginReplyTest, OnlyASuccessStoresTheUidAndOnlyAnObjectReplacesTheConfiguration) {
    const LoginCase& c = GetParam();
    // Replaces the fixture's reply before Launch sends the login.
    m_server.SetReply(kLogin, c.status, c.reply);
    Launch();
    ASSERT_EQ(Messages(kLogin).size(), 1u);
    // The default of -1 tells a uid that was never stored from the 4711 of the replies.
    EXPECT_EQ(QOLocalStorage::getIntItem("st_key_uid", -1), c.loggedIn ? 4711 : -1);
    EXPECT_EQ(QueueTimers(), c.loggedIn ? 1 : 0);
    // The local configuration says "all"; the server's says "fail".
    EXPECT_EQ(QoUtils::getConfigStrValue("auto_video_show_type", "?"), c.replacesConfig ? "fail" : "all");
    EXPECT_EQ(QoUtils::getConfigBooleanValue("is_more_game", false), c.replacesConfig);
    // The callback ran once: the SDK is ready once, on whichever configuration is active.
    EXPECT_EQ(TraceCount("sdk_ready"), 1);
    // The two configuration lines follow the request, not the reply's code. With status 200 and
    // code 1 the success line is logged although no uid is stored; only the 500 case logs the
    // failure line.
    EXPECT_EQ(m_log.Contains("测试模式拉取配置成功"), c.requestSucceeds) << m_log.Text();
    EXPECT_EQ(m_log.Contains("测试模式拉取配置失败"), !c.requestSucceeds) << m_log.Text();
    EXPECT_EQ(m_log.Contains("登录成功! >>result:"), c.loggedIn);
}

// Whole numbers may come as text, so "0" and "4711" pass, while 0.5, "zero" and "u-1" do not.
// 4294967296 is 2 to the power 32 and does not fit a 32-bit int. An app_data that is null, absent,
// an array or a text leaves the local configuration active without failing the login; JSON inside
// a text is not unpacked. Where the code or uid is bad, even a proper app_data is ignored, and
// status 500 discards a body that would otherwise succeed.
const LoginCase kLoginCases[] = {
    {"Success", 200, kLoginOk, true, true, true},
    {"CodeAndUidAsTexts", 200, R"({"code":"0","data":{"uid":"4711"},"app_data":{"auto_video_show_type":"fail",)"
                                R"("is_more_game":true}})", true, true, true},
    {"AppDataNull", 200, R"({"code":0,"data":{"uid":4711},"app_data":null})", true, true, false},
    {"AppDataAbsent", 200, R"({"code":0,"data":{"uid":4711}})", true, true, false},
    {"AppDataAnArray", 200, R"({"code":0,"data":{"uid":4711},"app_data":[{"auto_video_show_type":"fail"}]})", true,
     true, false},
    {"AppDataAText", 200, R"({"code":0,"data":{"uid":4711},"app_data":"{\"auto_video_show_type\":\"fail\"}"})", true,
     true, false},
    {"NonZeroCode", 200, R"({"code":1,"data":{"uid":4711},"app_data":{"auto_video_show_type":"fail"}})", true, false,
     false},
    {"NoCode", 200, R"({"data":{"uid":4711},"app_data":{"auto_video_show_type":"fail"}})", true, false, false},
    {"CodeNotAWholeNumber", 200, R"({"code":0.5,"data":{"uid":4711},"app_data":{"auto_video_show_type":"fail"}})",
     true, false, false},
    {"CodeAWord", 200, R"({"code":"zero","data":{"uid":4711},"app_data":{"auto_video_show_type":"fail"}})", true,
     false, false},
    {"NoData", 200, R"({"code":0,"app_data":{"auto_video_show_type":"fail"}})", true, false, false},
    {"NoUid", 200, R"({"code":0,"data":{},"app_data":{"auto_video_show_type":"fail"}})", true, false, false},
    {"UidNotAWholeNumber", 200, R"({"code":0,"data":{"uid":"u-1"},"app_data":{"auto_video_show_type":"fail"}})", true,
     false, false},
    {"UidOutOfRange", 200, R"({"code":0,"data":{"uid":4294967296},"app_data":{"auto_video_show_type":"fail"}})",
     true, false, false},
    {"NotJson", 200, "<html>busy</html>", true, false, false},
    {"AnArray", 200, R"([{"code":0,"data":{"uid":4711}}])", true, false, false},
    {"EmptyBody", 200, "", true, false, false},
    {"ServerError", 500, kLoginOk, false, false, false},
};

// The case's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, LoginReplyTest, ::testing::ValuesIn(kLoginCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsServerTest, TheLogsNeverShowTheIdentifiers) {
    // Stored before the launch, so that the login already carries this identifier and its log
    // lines could contain it.
    QOLocalStorage::setStringItem("st_key_uuid", "device-7f3a");
    Launch();
    QoGameAnalytics::GameStart(1);
    TickUntilIdle();
    // The searches below prove something only if the login succeeded and was logged, so this stops
    // the test otherwise.
    ASSERT_TRUE(m_log.Contains("登录成功! >>result:")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains(" #uid=***"));
    EXPECT_TRUE(m_log.Contains("connect: #url"));
    const std::string log = m_log.Text();
    // The uid, the device's uuid and the app id are searched for in the complete log, whichever
    // line they might be on.
    EXPECT_EQ(log.find("4711"), std::string::npos) << log;
    EXPECT_EQ(log.find("device-7f3a"), std::string::npos) << log;
    EXPECT_EQ(log.find("kd-test-1"), std::string::npos) << log;
}

TEST_F(AnalyticsServerTest, ALoginThatTimesOutLeavesEverythingAndStillMakesTheSdkReadyOnce) {
    // Starts from the client's present settings and changes the total timeout alone. The reply
    // takes 5 s against a limit of 300 ms, so the request always ends by the timeout.
    eng::HttpSettings quick = eng::Http::Client().Settings();
    quick.totalTimeout = 300ms;
    eng::Http::Client().SetSettings(quick);
    m_server.SetReply(kLogin, 200, kLoginOk, 5s);
    Launch();
    // The message did reach the server; it is the reply that came too late.
    EXPECT_EQ(Messages(kLogin).size(), 1u);
    EXPECT_EQ(QOLocalStorage::getIntItem("st_key_uid", -1), -1);
    EXPECT_EQ(QueueTimers(), 0);
    EXPECT_EQ(QoUtils::getConfigStrValue("auto_video_show_type", "?"), "all");
    EXPECT_EQ(TraceCount("sdk_ready"), 1);
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- 登录失败!")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("测试模式拉取配置失败"));
}

TEST_F(AnalyticsServerTest, WithoutAServerAddressNothingIsSentAndTheSdkIsReadyOnceOnItsOwnConfiguration) {
    // Undoes the address set by the fixture, and must come before Launch for the login to see it.
    eng::Settings::Current().Override("sdk.main_url", "");
    Launch();
    EXPECT_EQ(Posts(), 0);
    // No http line in the trace means that no request was made, which is more than the server
    // having received none.
    EXPECT_EQ(TraceCount("http"), 0);
    EXPECT_EQ(TraceCount("sdk_ready"), 1);
    EXPECT_EQ(QoUtils::getConfigStrValue("auto_video_show_type", "?"), "all");
    // A report made later takes the same route: it is logged as failed and not sent.
    QoGameAnalytics::GameStart(1);
    TickUntilIdle();
    EXPECT_EQ(Posts(), 0);
    EXPECT_TRUE(m_log.Contains("上报关卡事件失败:")) << m_log.Text();
}

// ---- reports ----------------------------------------------------------------------------------------------

struct ReportBodyCase {
    const char* name;
    // A function rather than a finished call, so the report is made after Launch and not while the
    // table is built.
    std::function<void()> report;
    const char* path;
    eng::Json head;  // the body before the common fields
};

void PrintTo(const ReportBodyCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportBodyTest : public AnalyticsServerTest, public ::testing::WithParamInterface<ReportBodyCase> {};

TEST_P(ReportBodyTest, AReportPostsItsFieldsThenTheCommonOnes) {
    const ReportBodyCase& c = GetParam();
    Launch();
    // The clock moves with the frames; a level event is stamped in the frame of its call.
    eng::Json head = c.head;
    // Only level events carry a time; the table holds 0 for it, and it is filled in here because
    // the launch has moved the clock. Assigning to a key that exists keeps its place, which the
    // text comparison needs. No frame may run between this line and the report.
    if (head.contains("time")) head["time"] = QoUtils::ConvertDateTimeToLong();
    c.report();
    TickUntilIdle();
    const auto messages = Messages(c.path);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].fields, ElementsAre("data"));
    const eng::Json& data = messages[0].data;
    EXPECT_TRUE(IsFreshUuid(data.at("uuid"))) << data.dump();
    // The uid the login stored.
    EXPECT_EQ(data.dump(), Body(head, "kd-test-1", 4711, data.at("uuid")).dump());
    // Level events and custom events have different success lines, and the path tells which one to
    // expect.
    const bool level = std::string(c.path) == kLevel;
    EXPECT_TRUE(m_log.Contains(level ? "[KdAnalytics] --- 上报关卡事件成功:" : "[KdAnalytics] --- 上报自定义事件成功:"))
        << m_log.Text();
}

// Adds the pairs one at a time, so the object's keys stand in the order they are written in the
// table.
eng::Json Head(std::initializer_list<std::pair<const char*, eng::Json>> fields) {
    eng::Json head = eng::Json::object();
    for (const auto& [key, value] : fields) head[key] = value;
    return head;
}

// The level calls' flag and the game name "Tower" leave no trace in the body. For custom events
// event_value_type follows the kind of value: 0 for none, in which case event_value is absent, 1
// for a number, 2 for a text and 3 for JSON.
const ReportBodyCase kReportBodies[] = {
    {"Start", [] { QoGameAnalytics::GameStart(2); }, kLevel,
     Head({{"level_id", 2}, {"status", 1}, {"time", 0}})},
    {"Win", [] { QoGameAnalytics::GameWin(3, false); }, kLevel,
     Head({{"level_id", 3}, {"status", 2}, {"time", 0}})},
    {"FailWithAGameName", [] { QoGameAnalytics::GameFail(4, true, "Tower"); }, kLevel,
     Head({{"level_id", 4}, {"status", 3}, {"time", 0}})},
    {"Event", [] { QoGameAnalytics::EventWithName("ruvk_开始"); }, kEvent,
     Head({{"event_key", "ruvk_开始"}, {"event_type", 2}, {"event_value_type", 0}})},
    {"EventWithText", [] { QoGameAnalytics::EventWithNameAndstringValue("ruvk_t", "v 1"); }, kEvent,
     Head({{"event_key", "ruvk_t"}, {"event_type", 2}, {"event_value", "v 1"}, {"event_value_type", 2}})},
    // The float widened to double precision, as it is.
    {"EventWithNumber", [] { QoGameAnalytics::EventWithNameAndIntValue("ruvk_n", 0.1f); }, kEvent,
     Head({{"event_key", "ruvk_n"}, {"event_type", 2}, {"event_value", static_cast<double>(0.1f)},
           {"event_value_type", 1}})},
    // The value as JSON text, not a nested object.
    {"EventWithJson", [] { QoGameAnalytics::EventWithNameAndJsonValue("ruvk_j", eng::Json{{"b", 1}, {"a", "x"}}); },
     kEvent,
     Head({{"event_key", "ruvk_j"}, {"event_type", 2}, {"event_value", R"({"b":1,"a":"x"})"},
           {"event_value_type", 3}})},
};

INSTANTIATE_TEST_SUITE_P(Reports, ReportBodyTest, ::testing::ValuesIn(kReportBodies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsServerTest, EachMessageHasAFreshUuidUnlessTheDeviceHasOneStored) {
    Launch();
    QoGameAnalytics::EventWithName("ruvk_a");
    QoGameAnalytics::EventWithName("ruvk_b");
    TickUntilIdle();
    // Stored only after the first two events have finished, so they cannot pick it up.
    QOLocalStorage::setStringItem("st_key_uuid", "device-1");
    QoGameAnalytics::EventWithName("ruvk_c");
    TickUntilIdle();
    const auto events = Messages(kEvent);
    // The first two may arrive in either order, as their checks treat them alike; the third was
    // sent after both were done and is therefore last.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(IsFreshUuid(events[0].data.at("uuid")));
    EXPECT_TRUE(IsFreshUuid(events[1].data.at("uuid")));
    EXPECT_NE(events[0].data.at("uuid"), events[1].data.at("uuid"));
    EXPECT_NE(events[0].data.at("uuid"), Messages(kLogin)[0].data.at("uuid"));
    EXPECT_EQ(events[2].data.at("uuid"), "device-1");
    // A fresh one is never stored.
    EXPECT_EQ(QOLocalStorage::getStringItem("st_key_uuid", ""), "device-1");
}

TEST_F(AnalyticsServerTest, AFailedReportIsLoggedAndNotSentAgain) {
    // The login keeps its good reply, so the failures below belong to the reports alone.
    m_server.SetReply(kLevel, 500, "down");
    m_server.SetReply(kEvent, 503, "down");
    Launch();
    QoGameAnalytics::GameStart(1);
    QoGameAnalytics::EventWithName("ruvk_a");
    TickUntilIdle();
    // Runs past a tick of the queue timer, so a report sent again by then would appear as a second
    // message.
    Advance(11);
    EXPECT_EQ(Messages(kLevel).size(), 1u);
    EXPECT_EQ(Messages(kEvent).size(), 1u);
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- 上报关卡事件失败:HTTP 500")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- 上报自定义事件失败:HTTP 503")) << m_log.Text();
}

// Where reports go: nowhere in the editor, to the server on the desktop only with an analytics app id (the login
// goes either way).
struct SwitchCase {
    const char* name;
    eng::Platform platform;
    const char* appId;
    int logins;
    int reports;         // level and custom-event messages from the eight calls below
    const char* reason;  // the switch's line, once per report; empty for none
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportSwitchTest : public AnalyticsServerTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ReportSwitchTest, SendsOnlyWhereTheSwitchAllows) {
    const SwitchCase& c = GetParam();
    // Written before Launch, which reads the app id from it; the login carries that id even when
    // it is empty.
    m_data.Write("QoConfig/configs.json",
                 std::string(R"({"other": {"kd_app_id": ")") + c.appId + R"("}, "test": {}})");
    Launch(c.platform);
    EXPECT_EQ(static_cast<int>(Messages(kLogin).size()), c.logins);
    if (c.logins == 1) {
        EXPECT_EQ(Messages(kLogin)[0].data["app_id"], c.appId);
    }
    // A capture begun after the launch, so the count of reason lines below covers the eight calls
    // and nothing the login logged.
    eng::LogCapture log;
    QoGameAnalytics::GameStart(1);
    QoGameAnalytics::GameWin(1, false);
    QoGameAnalytics::GameFail(1, false);
    QoGameAnalytics::EventWithName("ruvk_a");
    QoGameAnalytics::EventWithNameAndstringValue("ruvk_b", "v");
    QoGameAnalytics::EventWithNameAndIntValue("ruvk_c", 1);
    QoGameAnalytics::EventWithNameAndJsonValue("ruvk_d", eng::Json::object());
    // The only one of the eight that sends nothing itself: it puts an event in the queue, and only
    // where reports are allowed.
    QoGameAnalytics::EventAd(KdAdType::BANNER, KdAdStatus::REQUEST);
    // Before any frame: the queue timer of a login may send the queue while the reports' requests finish.
    EXPECT_EQ(QoGameAnalytics::eventAdList.size(), c.reports > 0 ? 1u : 0u);
    TickUntilIdle();
    EXPECT_EQ(static_cast<int>(Messages(kLevel).size() + Messages(kEvent).size()), c.reports);
    // Seven on every platform: the direct reports are traced even when the switch stops them, and
    // the queued ad event adds no line.
    EXPECT_EQ(TraceCount("analytics"), 7);
    int reasons = 0;
    const std::string text = log.Text();
    const std::string line = std::string("[QoCommon]:[KdAnalytics] --- ") + c.reason;
    // An empty reason skips the search, since the bare prefix would match any analytics line. Each
    // search resumes one character after the last hit.
    for (auto at = text.find(line); *c.reason && at != std::string::npos; at = text.find(line, at + 1)) ++reasons;
    // Eight and not seven, because the ad event is stopped by the switch as well.
    EXPECT_EQ(reasons, *c.reason ? 8 : 0) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, ReportSwitchTest,
    ::testing::Values(SwitchCase{"Editor", eng::Platform::Editor, "kd-9", 0, 0, "测试模式下，不进行服务器上报！"},
                      SwitchCase{"DesktopWithoutAnAppId", eng::Platform::Desktop, "", 1, 0,
                                 "kd_app_id 未配置，不进行上报！"},
                      SwitchCase{"DesktopWithAnAppId", eng::Platform::Desktop, "kd-9", 1, 7, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the ad-event queue -----------------------------------------------------------------------------------

class AdQueueTest : public AnalyticsServerTest {
protected:
    // The JSON text of the events' array, as the batch carries it in "ad_data".
    static std::vector<eng::Json> BatchOf(const Message& message) {
        EXPECT_TRUE(message.data["ad_data"].is_string()) << message.data.dump();
        std::vector<eng::Json> events;
        // The array travels as a text inside the already parsed body, so it needs a second parse.
        for (const auto& event : eng::Json::parse(message.data["ad_data"].get<std::string>())) events.push_back(event);
        return events;
    }
};

TEST_F(AdQueueTest, TheTimerPostsTheWholeQueueAsOneBatchAndASuccessEmptiesIt) {
    Launch();
    // Read with no frame between it and the two events, so both carry exactly this time.
    const std::int64_t time = QoUtils::ConvertDateTimeToLong();
    QoGameAnalytics::EventAd(KdAdType::BANNER, KdAdStatus::REQUEST);
    QoGameAnalytics::EventAdWithObj(KdAdType::REWARD_VIDEO, KdAdStatus::SHOW_FAIL,
                                    AdEventParameter("pos-3", 5, "no fill", "t"));
    ASSERT_EQ(QoGameAnalytics::eventAdList.size(), 2u);
    // 541 frames, short of the timer's 600; the 61 frames of the next Advance take it past the
    // mark.
    Advance(9);
    EXPECT_TRUE(Messages(kAd).empty()) << "before the timer's first 10 s";
    Advance(1);
    const auto batches = Messages(kAd);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_THAT(batches[0].fields, ElementsAre("data"));
    const eng::Json& data = batches[0].data;
    // Unlike the other reports, a batch has its own field after the common ones.
    EXPECT_THAT(KeysOf(data),
                ElementsAre("app_id", "sdk_version", "app_type", "country", "uuid", "uid", "is_aes", "ad_data"));
    EXPECT_EQ(data["uid"], 4711);
    const auto events = BatchOf(batches[0]);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].dump(), R"({"ad_type":1,"ad_status":0,"time":)" + std::to_string(time) + "}");
    EXPECT_EQ(events[1].dump(), R"({"ad_type":3,"ad_status":4,"ad_id":"pos-3","ad_info":{"adId":"pos-3","code":5,)"
                                R"("msg":"no fill","tag":"t"},"time":)" + std::to_string(time) + "}");
    EXPECT_TRUE(QoGameAnalytics::eventAdList.empty());
    // Cleared once the reply is handled; while it is set, a tick sends nothing.
    EXPECT_FALSE(QoGameAnalytics::isProcessQueue);
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- 处理广告事件队列：#length=2 #isProcessQueue=False"));
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- 上报广告事件队列成功!"));
    // An empty queue sends nothing on the next tick.
    Advance(10);
    EXPECT_EQ(Messages(kAd).size(), 1u);
    // The timer does keep running, as this line shows; it is the empty queue that holds the
    // message back.
    EXPECT_TRUE(m_log.Contains("#length=0 #isProcessQueue=False"));
}

TEST_F(AdQueueTest, AFailedBatchStaysAndGoesAgainWholeWithWhatCameAfterIt) {
    struct Case {
        const char* what;
        int status;
        const char* reply;
    };
    // A reply with status 200 still fails the batch unless it is an object whose code is 0, and
    // status 500 fails it even with such a body.
    const Case failures[] = {
        {"a non-zero code", 200, R"({"code":1})"},
        {"a code that is no integer", 200, R"({"code":"ok"})"},
        {"no code", 200, R"({"msg":"ok"})"},
        {"no JSON object", 200, "[0]"},
        {"a server error", 500, kCodeZero},
    };
    Launch();
    QoGameAnalytics::EventAd(KdAdType::BANNER, KdAdStatus::REQUEST);
    // Each round sends the queue as it stands, fails, and adds one event: the five failures carry
    // 1, 2, 3, 4 and 5 events, and the successful batch at the end carries 6.
    std::size_t expected = 1;
    for (const Case& c : failures) {
        SCOPED_TRACE(c.what);
        m_server.SetReply(kAd, c.status, c.reply);
        const std::size_t sent = Messages(kAd).size();
        Advance(10);
        const auto batches = Messages(kAd);
        ASSERT_EQ(batches.size(), sent + 1);
        EXPECT_EQ(BatchOf(batches.back()).size(), expected);
        EXPECT_EQ(QoGameAnalytics::eventAdList.size(), expected);
        // Were the flag left set after a failure, the next round's tick would send nothing.
        EXPECT_FALSE(QoGameAnalytics::isProcessQueue);
        QoGameAnalytics::EventAd(KdAdType::INTERSTITIAL, KdAdStatus::CLICK);
        ++expected;
    }
    EXPECT_TRUE(m_log.Contains("[KdAnalytics] --- 上报广告事件队列失败！"));
    m_server.SetReply(kAd, 200, kCodeZero);
    Advance(10);
    const auto batches = Messages(kAd);
    const auto last = BatchOf(batches.back());
    ASSERT_EQ(last.size(), expected);
    EXPECT_EQ(last.front()["ad_type"], 1) << "the oldest first";
    EXPECT_TRUE(QoGameAnalytics::eventAdList.empty());
}

TEST_F(AdQueueTest, EventsQueuedWhileABatchIsOutGoWithTheNextOne) {
    // The delay runs in real time, not game time: the 1201 frames below are about 20 s of game
    // time and have to be through before the 3 s are over.
    m_server.SetReply(kAd, 200, kCodeZero, 3s);
    Launch();
    QoGameAnalytics::EventAd(KdAdType::BANNER, KdAdStatus::REQUEST);
    Tick(601);  // the batch is out and its reply is late
    ASSERT_TRUE(QoGameAnalytics::isProcessQueue);
    QoGameAnalytics::EventAd(KdAdType::SPLASH, KdAdStatus::CLICK);
    QoGameAnalytics::EventAd(KdAdType::NATIVE, KdAdStatus::CLICK);
    Tick(600);  // a tick while the batch is out sends nothing
    // The event being sent still counts: it leaves the queue only when its batch succeeds, so one
    // out and two new make 3.
    EXPECT_TRUE(m_log.Contains("#length=3 #isProcessQueue=True")) << m_log.Text();
    TickUntilIdle();
    ASSERT_EQ(Messages(kAd).size(), 1u);
    // The success removes just the event that was in the batch, 3 - 1 = 2. Emptying the whole
    // queue here would lose the two added meanwhile.
    ASSERT_EQ(QoGameAnalytics::eventAdList.size(), 2u);
    EXPECT_EQ(QoGameAnalytics::eventAdList[0].adType, KdAdType::SPLASH);
    // Takes the delay away, so the second batch is answered at once.
    m_server.SetReply(kAd, 200, kCodeZero);
    Advance(10);
    const auto batches = Messages(kAd);
    ASSERT_EQ(batches.size(), 2u);
    const auto second = BatchOf(batches[1]);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0]["ad_type"], 4);
    EXPECT_EQ(second[1]["ad_type"], 9);
    EXPECT_TRUE(QoGameAnalytics::eventAdList.empty());
}

TEST_F(AdQueueTest, WithoutASuccessfulLoginTheQueueIsNeverSent) {
    // The request itself succeeds, but a non-zero code means no login, and so no queue timer is
    // started.
    m_server.SetReply(kLogin, 200, R"({"code":3})");
    Launch();
    QoGameAnalytics::EventAd(KdAdType::BANNER, KdAdStatus::REQUEST);
    // Long enough for two ticks of a 10 s timer, had there been one.
    Advance(25);
    EXPECT_TRUE(Messages(kAd).empty());
    // The event is still accepted and waits in the queue: queueing depends on the report switch,
    // sending on the login.
    EXPECT_EQ(QoGameAnalytics::eventAdList.size(), 1u);
}

}  // namespace
}  // namespace sdk_test
