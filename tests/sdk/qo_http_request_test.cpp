/*
 * Drives GET and POST routines against a loopback HTTP server and checks which action of the
 * callback runs, in which frame and with what text. A test puts a routine on a Host component,
 * ticks frames until the work is done, then reads the outcomes in m_outcomes, the log in m_log and
 * the http trace lines. The fixture allows loopback HTTP before any request; with that setting
 * off, the same URLs are refused.
 */
#include "sdk/qo_http_request.h"

#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "engine/scene/component.h"
#include "tests/sdk/sdk_test.h"
#include "tests/support/loopback_http_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sdk_test {
namespace {

using namespace std::chrono_literals;

// Hosts the request routines; `startNext` is started from its next Update, so a request begins inside a frame.
class Host : public eng::Component {
public:
    // Update moves this out when it starts the routine, so one assignment starts one request.
    eng::Routine startNext;
    // Frame number in which Update last started a routine, -1 before the first; outcome frames are
    // compared with it.
    std::int64_t startedIn = -1;

protected:
    void Update() override {
        if (!startNext.Valid()) return;
        startedIn = eng::Time::FrameCount();
        StartRoutine(std::move(startNext));
    }
};

class QoHttpRequestTest : public SdkTest {
protected:
    QoHttpRequestTest() {
        eng::Settings::Current().Override("sdk.allow_loopback_http", "true");
        m_host = eng::SceneObject::Create("QoUtils")->AddComponent<Host>();
        // Runs one frame while startNext is still empty, so Update returns early and startedIn
        // stays -1.
        Tick();
    }

    // Starts a GET of `url` on the host during a frame's updates and waits for it; the frame it was started in.
    std::int64_t Get(const std::string& url) {
        // Nothing starts on this line; Host::Update picks the routine up during the ticks below
        // and fills in the frame returned.
        m_host->startNext = QoHttpRequest::GetRequest(url, Record());
        TickUntilIdle();
        return m_host->startedIn;
    }

    test_support::LoopbackHttpServer m_server;
    Host* m_host = nullptr;
};

TEST_F(QoHttpRequestTest, EachOutcomeReachesTheRightActionOnceAFrameLater) {
    struct Case {
        const char* what;
        std::string url;
        const char* action;
        std::string text;  // empty: any non-empty error text
    };
    // Rows with an empty text are failures whose wording is left open. The 404 row shows that an
    // HTTP error status runs the fail action although a reply did arrive.
    const Case cases[] = {
        {"success", m_server.Url("/text"), "success", "hello"},
        {"not found", m_server.Url("/missing"), "fail", "HTTP 404"},
        {"refused connection", "http://127.0.0.1:" + std::to_string(test_support::RefusedPort()) + "/text", "fail", ""},
        {"shortened time-out", m_server.Url("/slow"), "fail", ""},
    };
    // A copy with just the total time-out changed, so /slow is cut off after 300 ms and the other
    // settings stay as they were.
    eng::HttpSettings shortened = eng::Http::Client().Settings();
    shortened.totalTimeout = 300ms;
    eng::Http::Client().SetSettings(shortened);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_outcomes.clear();
        const std::int64_t started = Get(c.url);
        // Has to stop the test on failure, because the lines below index m_outcomes[0].
        ASSERT_EQ(m_outcomes.size(), 1u);
        EXPECT_EQ(m_outcomes[0].action, c.action);
        if (!c.text.empty()) {
            EXPECT_EQ(m_outcomes[0].text, c.text);
        } else {
            EXPECT_FALSE(m_outcomes[0].text.empty());
        }
        EXPECT_GT(m_outcomes[0].frame, started) << "never inside the starting frame";
    }
    // Four cases give four lines, so the refused connection and the time-out are traced as well as
    // the two requests that got a reply.
    EXPECT_EQ(TraceOf("http").size(), 4u) << "one http line per request sent";
    EXPECT_TRUE(m_log.Contains("GetRequest success result:hello")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains("GetRequest #url=" + m_server.Url("/missing") + " #erro:HTTP 404")) << m_log.Text();
}

// Tries an empty URL, another scheme, plain http to a host that is not loopback, and an address
// without a scheme. Each still runs the fail action in a later frame, so a caller can handle a
// refusal like any other failure.
TEST_F(QoHttpRequestTest, ARefusedUrlSendsNothingAndFailsInALaterFrame) {
    const std::string urls[] = {"", "ftp://127.0.0.1/x", "http://192.0.2.1/api", "127.0.0.1/text"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        m_outcomes.clear();
        const std::int64_t started = Get(url);
        ASSERT_EQ(m_outcomes.size(), 1u);
        EXPECT_EQ(m_outcomes[0].action, "fail");
        EXPECT_FALSE(m_outcomes[0].text.empty());
        EXPECT_GT(m_outcomes[0].frame, started);
    }
    // Without the setting even loopback is refused.
    eng::Settings::Current().Override("sdk.allow_loopback_http", "false");
    m_outcomes.clear();
    Get(m_server.Url("/text"));
    ASSERT_EQ(m_outcomes.size(), 1u);
    EXPECT_EQ(m_outcomes[0].action, "fail");
    // No hit on the server and no http line for any of the five URLs show that the refusal comes
    // before sending.
    EXPECT_EQ(m_server.Hits("/text"), 0);
    EXPECT_THAT(TraceOf("http"), ::testing::IsEmpty());
}

TEST_F(QoHttpRequestTest, APostSendsItsFormAndLogsOnlyItsOutcome) {
    m_host->startNext = QoHttpRequest::PostRequest(m_server.Url("/echo"), {{"data", "{\"k\":1}"}}, Record());
    // A single frame, enough for Host::Update to start the request, so that the log can be checked
    // before the wait for the reply.
    Tick();
    const std::int64_t started = m_host->startedIn;
    EXPECT_FALSE(m_log.Contains("PostRequest")) << "nothing is logged before sending";
    TickUntilIdle();
    ASSERT_EQ(m_outcomes.size(), 1u);
    EXPECT_EQ(m_outcomes[0].action, "success");
    // The reply holds the content type, a bar and the body. In the value {"k":1} the brace becomes
    // %7B, each quote %22, the colon %3A and the closing brace %7D, while k and 1 stay as they
    // are.
    EXPECT_EQ(m_outcomes[0].text, "application/x-www-form-urlencoded|data=%7B%22k%22%3A1%7D");
    EXPECT_GT(m_outcomes[0].frame, started);
    EXPECT_TRUE(m_log.Contains("PostRequest success result:application/x-www-form-urlencoded")) << m_log.Text();
    ASSERT_EQ(TraceOf("http").size(), 1u);
    EXPECT_EQ(TraceOf("http")[0]["method"], "POST");
    EXPECT_EQ(TraceOf("http")[0]["path"], "/echo");
}

TEST_F(QoHttpRequestTest, WithoutACallbackARequestOnlyLogsAndLoggedRepliesHideIdentifiers) {
    m_host->StartRoutine(QoHttpRequest::GetRequest(m_server.Url("/json")));
    TickUntilIdle();
    EXPECT_TRUE(m_log.Contains("GetRequest #url=" + m_server.Url("/json"))) << m_log.Text();
    EXPECT_TRUE(m_log.Contains(R"(GetRequest success result:{"code":1,"uid":"***","uuid":"***","app_id":"***")"))
        << m_log.Text();
    // These search the whole log, so an identifier in a line other than the success line fails the
    // test too.
    EXPECT_FALSE(m_log.Contains("4711")) << m_log.Text();
    EXPECT_FALSE(m_log.Contains("d1e2")) << m_log.Text();
    EXPECT_FALSE(m_log.Contains("a-99")) << m_log.Text();
}

TEST_F(QoHttpRequestTest, NothingIsSentUntilTheRoutineStarts) {
    eng::Routine request = QoHttpRequest::GetRequest(m_server.Url("/text"), Record());
    Tick(3);
    EXPECT_FALSE(eng::Http::Busy());
    EXPECT_FALSE(m_log.Contains("GetRequest"));
    m_host->StartRoutine(std::move(request));
    // True with no tick in between: StartRoutine runs the routine's first step within the call,
    // and that step sends the request.
    EXPECT_TRUE(eng::Http::Busy());
    TickUntilIdle();
    EXPECT_EQ(m_server.Hits("/text"), 1);
    ASSERT_EQ(m_outcomes.size(), 1u);
}

TEST_F(QoHttpRequestTest, AnActionThatThrowsIsLoggedAndEndsOnlyItsRequest) {
    // The success action throws and nothing here records an outcome, so the single outcome found
    // below must come from the /missing request that runs beside it.
    m_host->StartRoutine(QoHttpRequest::GetRequest(
        m_server.Url("/text"), HttpRequestCallBack([](const std::string&) { throw std::runtime_error("bad action"); },
                                                   [](const std::string&) {})));
    m_host->StartRoutine(QoHttpRequest::GetRequest(m_server.Url("/missing"), Record()));
    TickUntilIdle();
    EXPECT_TRUE(m_log.HasLine({"GetRequest", "bad action"}, eng::LogLevel::Error)) << m_log.Text();
    ASSERT_EQ(m_outcomes.size(), 1u);
    EXPECT_EQ(m_outcomes[0].text, "HTTP 404");
}

TEST_F(QoHttpRequestTest, StoppingTheRoutineAbortsItsRequestAndRunsNoAction) {
    const eng::RoutineHandle handle = m_host->StartRoutine(QoHttpRequest::GetRequest(m_server.Url("/slow"), Record()));
    Tick(3);
    EXPECT_TRUE(eng::Http::Busy());
    m_host->StopRoutine(handle);
    // Checked before the next tick, so the abort has to happen inside StopRoutine. The ticks that
    // follow give a late action the chance to show itself.
    EXPECT_FALSE(eng::Http::Busy());
    Tick(3);
    EXPECT_TRUE(m_outcomes.empty());
}

}  // namespace
}  // namespace sdk_test
