// The analytics login of the desktop program against a server of the test's own on loopback: the one login
// message the start-up sends, the SDK ready after its reply, and a reply later than the frame limit still
// awaited before the run ends.
#include "tests/app/child_process.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::ElementsAre;

namespace {

constexpr const char* kLogin = "/as/login/v2";

// What one run left behind: exit status, log text and parsed trace. The status stays -1 when the
// child is ended by a signal or outlasts the wait, so a check for 0 catches both.
struct LoginRun {
    int status = -1;
    std::string log;
    std::vector<nlohmann::json> trace;

    // The place of the first line of `event` (with `path`, when given) in the trace; the trace's size when none.
    std::size_t IndexOf(const std::string& event, const std::string& path = "") const {
        for (std::size_t i = 0; i < trace.size(); ++i) {
            // The event is compared first, so that "path" is read only from lines of that event:
            // on a const object nlohmann's operator[] requires the key to be present.
            if (trace[i]["event"] == event && (path.empty() || trace[i]["path"] == path)) return i;
        }
        return trace.size();
    }
    // Complements IndexOf, which yields the trace's size for an absent event. That would still
    // satisfy a "comes before" comparison, so the count has to show that the event exists.
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& line : trace) n += line["event"] == event ? 1 : 0;
        return n;
    }
};

class AnalyticsLoginTest : public ::testing::Test {
protected:
    // Starts the program for the given number of frames with its SDK address set to m_server, and
    // gathers the log and trace only after Wait has returned, when a finished child has written
    // everything.
    LoginRun Run(int frames) {
        const fs::path traceFile = m_temp.Path() / "t.jsonl";
        const fs::path logFile = m_temp.Path() / "log.txt";
        test_support::ChildProcess child(
            PARKOUR_PROGRAM,
            {"--headless", "--frames", std::to_string(frames), "--setting",
             "sdk.main_url=http://127.0.0.1:" + std::to_string(m_server.Port()) + "/", "--setting",
             "sdk.allow_loopback_http=true", "--data", PARKOUR_DATA_DIR, "--save-dir",
             (m_temp.Path() / "save").string(), "--trace", traceFile.string()},
            logFile);
        LoginRun run;
        if (const auto exit = child.Wait(90s)) run.status = exit->status;
        std::ifstream log(logFile);
        run.log.assign(std::istreambuf_iterator<char>(log), {});
        std::ifstream trace(traceFile);
        for (std::string line; std::getline(trace, line);) run.trace.push_back(nlohmann::json::parse(line));
        return run;
    }

    // The "data" field of each login the server received, parsed with its keys in order.
    std::vector<nlohmann::ordered_json> Logins() const {
        std::vector<nlohmann::ordered_json> logins;
        for (const auto& post : m_server.Posts()) {
            if (post.path != kLogin) continue;
            // A non-fatal check, so a login with extra fields is reported and its "data" still
            // parsed. One without "data" is left out of the result and so shows up in a check of
            // its size.
            EXPECT_EQ(post.fields.size(), 1u);
            const auto data = post.fields.find("data");
            if (data != post.fields.end()) logins.push_back(nlohmann::ordered_json::parse(data->second));
        }
        return logins;
    }

    test_support::LoopbackHttpServer m_server;
    test_support::TempDir m_temp{"parkour_analytics_login"};
};

// The order counts: ordered_json keeps the keys as they were sent, where plain nlohmann::json
// would sort them and hide a change of order.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) keys.push_back(item.key());
    return keys;
}

TEST_F(AnalyticsLoginTest, TheStartUpSendsOneLoginAndTheSdkIsReadyAfterItsReply) {
    m_server.SetReply(kLogin, 200, R"({"code":0,"data":{"uid":31},"app_data":{"auto_video_show_type":"all"}})");
    const LoginRun run = Run(600);
    ASSERT_EQ(run.status, 0) << run.log;
    const auto logins = Logins();
    ASSERT_EQ(logins.size(), 1u) << run.log;
    const nlohmann::ordered_json& login = logins[0];
    EXPECT_THAT(KeysOf(login), ElementsAre("app_id", "sdk_version", "app_type", "country", "uuid", "uid", "is_aes"));
    // The shipped local configuration's analytics app id.
    EXPECT_EQ(login["app_id"], "kd7f3a91c2e05b");
    EXPECT_EQ(login["sdk_version"], "1.1.2");
    EXPECT_EQ(login["app_type"], 3);
    EXPECT_EQ(login["country"], "CN");
    EXPECT_TRUE(std::regex_match(login["uuid"].get<std::string>(), std::regex("[0-9a-f]{32}"))) << login.dump();
    // The request goes out with -1, and 31 stands only in the scripted reply, so the 31 found in
    // the preferences below has to come from that reply.
    EXPECT_EQ(login["uid"], -1);
    EXPECT_EQ(login["is_aes"], false);

    const std::size_t http = run.IndexOf("http", kLogin);
    // IndexOf returns the trace's size when nothing matched, so this must stop the test before the
    // index is used.
    ASSERT_LT(http, run.trace.size()) << run.log;
    EXPECT_EQ(run.trace[http]["method"], "POST");
    EXPECT_EQ(run.trace[http]["status"], 200);
    EXPECT_EQ(run.Count("sdk_ready"), 1);
    EXPECT_LT(http, run.IndexOf("sdk_ready"));
    // The successful login stored the server's uid.
    std::ifstream preferences(m_temp.Path() / "save" / "sdk_preferences.json");
    EXPECT_EQ(nlohmann::json::parse(preferences)["st_key_uid"], 31);
}

TEST_F(AnalyticsLoginTest, ALoginStillInFlightAtTheFrameLimitIsAwaitedBeforeTheRunEnds) {
    // The reply is held for 1500 ms while the run is limited to 5 frames, so that the login is
    // still open when the limit is reached.
    m_server.SetReply(kLogin, 200, R"({"code":0,"data":{"uid":31}})", 1500ms);
    const LoginRun run = Run(5);
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_NE(run.log.find("Frame limit 5 reached with work in flight"), std::string::npos) << run.log;
    const std::size_t http = run.IndexOf("http", kLogin);
    ASSERT_LT(http, run.trace.size()) << run.log;
    EXPECT_EQ(run.trace[http]["status"], 200);
    // A frame number above 5 shows that frames went on being counted while the reply was awaited.
    EXPECT_GT(run.trace[http]["frame"].get<long>(), 5);
    EXPECT_EQ(run.Count("sdk_ready"), 1);
    EXPECT_LT(http, run.IndexOf("sdk_ready"));
}

}  // namespace
