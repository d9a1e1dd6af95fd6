/*
 * Runs the HTTP client against a loopback server and checks replies, size caps, time-outs,
 * redirects, refusals and cancelling. A request returns a Completion token at once; the client
 * must then be polled for the token to finish, which Wait does for the client tests and Tick for
 * the routine tests. The trace holds one line per transfer sent, so the tests read it, with the
 * server's hit counts, to tell requests that went out from those refused beforehand. The first
 * group makes its own clients; the second uses the process's client through Http::Client and
 * coroutines.
 */
#include "engine/net/http_client.h"

#include "engine/core/settings.h"
#include "engine/core/trace.h"
#include "engine/net/http.h"
#include "tests/engine/scene_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace eng::test {
namespace {

using namespace std::chrono_literals;

// The trace's http lines as JSON, for the test to read.
class HttpTraceLines {
public:
    HttpTraceLines()
        : m_listener(Trace::AddListener([this](const std::string& line) {
              const auto json = nlohmann::json::parse(line);
              if (json["event"] == "http") m_lines.push_back(json);
          })) {}
    const std::vector<nlohmann::json>& Lines() const { return m_lines; }

private:
    std::vector<nlohmann::json> m_lines;
    // Declared after m_lines so that it is destroyed first; the callback appends to m_lines
    // through this and must not outlive it.
    Connection m_listener;
};

class HttpClientTest : public EngineTest {
protected:
    HttpClientTest() : m_client(Loopback()) {}

    static HttpSettings Loopback() {
        HttpSettings settings;
        // The test server speaks plain http on loopback, which the default settings refuse.
        settings.allowLoopbackHttp = true;
        return settings;
    }

    // Polls until the token finishes (at most a few seconds of wall time); the reply.
    HttpReply Wait(const Completion<HttpReply>& token) {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (token.Pending() && std::chrono::steady_clock::now() < deadline) {
            m_client.Poll();
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_EQ(token.Status(), CompletionStatus::Completed);
        // A token without a value gives status -1, which no test expects, so the test fails and
        // goes on without dereferencing nothing.
        return token.Value() ? *token.Value() : HttpReply{-1, {}, "not completed"};
    }

    LogCapture m_log;
    test_support::LoopbackHttpServer m_server;
    HttpTraceLines m_trace;
    // Declared last and so destroyed first, while the server and the trace listener are still
    // there for requests it has to cancel.
    HttpClient m_client;
};

TEST_F(HttpClientTest, RepliesReachTheirTokenWithStatusBodyOrError) {
    struct Case {
        const char* path;
        int status;
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"/text?uid=1", 200, "hello", ""},
        {"/missing", 404, "", "HTTP 404"},
        {"/redirect/%2Ftext", 200, "hello", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpReply reply = Wait(m_client.Get(m_server.Url(c.path)));
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.body);
        EXPECT_EQ(reply.error, c.error);
        EXPECT_EQ(reply.Succeeded(), std::string(c.error).empty());
    }
    // One line each for the first two requests and two for the redirect: its 302 and the /text
    // that follows.
    ASSERT_EQ(m_trace.Lines().size(), 4u) << "one line per transfer sent, the redirect's two included";
    EXPECT_EQ(m_trace.Lines()[0]["method"], "GET");
    EXPECT_EQ(m_trace.Lines()[0]["path"], "/text") << "no query in the trace";
    EXPECT_EQ(m_trace.Lines()[0]["status"], 200);
    EXPECT_EQ(m_trace.Lines()[1]["status"], 404);
    EXPECT_EQ(m_trace.Lines()[2]["status"], 302);
    EXPECT_EQ(m_trace.Lines()[3]["path"], "/text");
}

TEST_F(HttpClientTest, AFormPostIsSentFormEncoded) {
    const HttpReply reply = Wait(m_client.PostForm(m_server.Url("/echo"), {{"data", R"({"a":"b c&d"})"}, {"n", "1"}}));
    EXPECT_EQ(reply.error, "");
    // The & inside the value is sent as %26, so the one bare & separates the two fields.
    EXPECT_EQ(reply.body, "application/x-www-form-urlencoded|data=%7B%22a%22%3A%22b%20c%26d%22%7D&n=1");
    ASSERT_EQ(m_trace.Lines().size(), 1u);
    EXPECT_EQ(m_trace.Lines()[0]["method"], "POST");
    EXPECT_EQ(m_trace.Lines()[0]["path"], "/echo");
}

TEST_F(HttpClientTest, NoReplyFailsWithTheClientsErrorAndStatusZero) {
    HttpSettings settings = Loopback();
    settings.totalTimeout = 300ms;
    m_client.SetSettings(settings);
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(test_support::RefusedPort()) + "/text";
    // No reply comes in two ways: a port that refuses the connection, and a page slower than the
    // 300 ms allowed.
    for (const std::string& url : {refusedUrl, m_server.Url("/slow")}) {
        SCOPED_TRACE(url);
        const auto started = std::chrono::steady_clock::now();
        const HttpReply reply = Wait(m_client.Get(url));
        EXPECT_EQ(reply.status, 0);
        EXPECT_FALSE(reply.error.empty());
        EXPECT_EQ(reply.body, "");
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s) << "the shortened time-out holds";
    }
    ASSERT_EQ(m_trace.Lines().size(), 2u) << "both were sent";
    EXPECT_EQ(m_trace.Lines()[0]["status"], 0);
    EXPECT_EQ(m_trace.Lines()[1]["status"], 0);
    EXPECT_EQ(m_server.Hits("/slow"), 1);
}

TEST_F(HttpClientTest, TheTotalTimeOutBoundsTheWholeRequestRedirectsIncluded) {
    HttpSettings settings = Loopback();
    settings.totalTimeout = 500ms;
    m_client.SetSettings(settings);
    // Three hops of 200 ms each: every one alone is well inside the time-out, together they are not.
    const auto started = std::chrono::steady_clock::now();
    // The chain needs 3 * 200 = 600 ms, so it is still under way when the 500 ms are up; a limit
    // applied to each hop would let it finish.
    const HttpReply reply = Wait(m_client.Get(m_server.Url("/chain/3")));
    EXPECT_FALSE(reply.Succeeded()) << reply.body;
    EXPECT_EQ(reply.body, "");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << "it ends near the time-out";
    EXPECT_LE(m_server.Hits("/chain"), 3);

    settings.totalTimeout = 2s;
    // New settings hold for the requests started after this: two hops take 400 ms of the 2 s.
    m_client.SetSettings(settings);
    EXPECT_EQ(Wait(m_client.Get(m_server.Url("/chain/2"))).body, "hello") << "a chain inside the time-out succeeds";
}

TEST_F(HttpClientTest, RepliesAreCappedTextAtItsLimitDownloadsAtTheirs) {
    HttpSettings settings = Loopback();
    settings.maxTextBytes = 1000;
    settings.maxDownloadBytes = 4000;
    m_client.SetSettings(settings);
    // The cap is inclusive: 1000 bytes pass, 1001 fail, and a reply over it gives an empty body,
    // not a cut one.
    EXPECT_EQ(Wait(m_client.Get(m_server.Url("/big/1000"))).body.size(), 1000u);
    const HttpReply tooLong = Wait(m_client.Get(m_server.Url("/big/1001")));
    EXPECT_EQ(tooLong.error, "the reply is larger than 1000 bytes");
    EXPECT_EQ(tooLong.body, "");
    EXPECT_EQ(Wait(m_client.Download(m_server.Url("/big/4000"))).body, std::string(4000, 'x'));
    EXPECT_EQ(Wait(m_client.Download(m_server.Url("/big/4001"))).error, "the reply is larger than 4000 bytes");
    // An error status past the cap still fails as that status.
    const HttpReply errorPage = Wait(m_client.Get(m_server.Url("/big-missing/5000")));
    EXPECT_EQ(errorPage.error, "HTTP 404");
    EXPECT_EQ(errorPage.status, 404);
    EXPECT_EQ(errorPage.body, "");
}

TEST_F(HttpClientTest, TheDefaultCapsAreOneMebibyteOfTextAndEightOfBytes) {
    const HttpSettings defaults;
    EXPECT_EQ(defaults.maxTextBytes, 1u << 20);
    EXPECT_EQ(defaults.maxDownloadBytes, 8u << 20);
    EXPECT_EQ(defaults.connectTimeout, 10s);
    EXPECT_EQ(defaults.totalTimeout, 30s);
    EXPECT_FALSE(defaults.allowLoopbackHttp);
    // 1048577 is one byte more than 1 << 20 = 1048576, so the text limit refuses what the download
    // limit of 8388608 takes.
    EXPECT_FALSE(Wait(m_client.Get(m_server.Url("/big/1048577"))).Succeeded());
    EXPECT_TRUE(Wait(m_client.Download(m_server.Url("/big/1048577"))).Succeeded());
}

TEST_F(HttpClientTest, ARefusedRequestSendsNothingAndFailsAtTheNextPollNotInTheCall) {
    HttpClient strict;  // no loopback http
    // Each is refused for a reason of its own: http to loopback without leave, an empty address,
    // another scheme, no scheme.
    const std::string urls[] = {m_server.Url("/text"), "", "ftp://127.0.0.1/x", "127.0.0.1/text"};
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        const Completion<HttpReply> token = strict.Get(url);
        // The failure waits for Poll, so a caller gets its token before the outcome, as with a
        // request that is sent, and Busy counts it meanwhile.
        EXPECT_TRUE(token.Pending()) << "never inside the starting call";
        EXPECT_TRUE(strict.Busy());
        strict.Poll();
        ASSERT_EQ(token.Status(), CompletionStatus::Completed);
        EXPECT_EQ(token.Value()->status, 0);
        EXPECT_FALSE(token.Value()->error.empty());
        EXPECT_FALSE(strict.Busy());
    }
    EXPECT_EQ(m_server.Hits("/text"), 0);
    EXPECT_THAT(m_trace.Lines(), ::testing::IsEmpty()) << "a refused request writes no http line";
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToAllowedTargetsAndOnlySoOften) {
    // The encoded target is plain http to a host that is not loopback, which stays refused even
    // with loopback http allowed.
    const HttpReply weaker = Wait(m_client.Get(m_server.Url("/redirect/http%3A%2F%2F192.0.2.1%2Ftext")));
    EXPECT_THAT(weaker.error, ::testing::StartsWith("a redirect was refused"));
    const HttpReply otherScheme = Wait(m_client.Get(m_server.Url("/redirect/ftp%3A%2F%2F127.0.0.1%2Ftext")));
    EXPECT_THAT(otherScheme.error, ::testing::StartsWith("a redirect was refused"));
    EXPECT_EQ(m_trace.Lines().size(), 2u) << "nothing was sent to the refused targets";

    const HttpReply loop = Wait(m_client.Get(m_server.Url("/loop")));
    EXPECT_EQ(loop.error, "more than 5 redirects");
    // The first request and five followed redirects make 6 hits; the sixth redirect is the one
    // refused.
    EXPECT_EQ(m_server.Hits("/loop"), HttpClient::kMaxRedirects + 1);
}

TEST_F(HttpClientTest, CancellingOrDestroyingTheClientEndsARequestWithACancelledToken) {
    const Completion<HttpReply> slow = m_client.Get(m_server.Url("/slow"));
    // Gets the transfer under way, so that there is one to abort.
    m_client.Poll();
    m_client.Cancel(slow);
    EXPECT_EQ(slow.Status(), CompletionStatus::Cancelled);
    EXPECT_FALSE(m_client.Busy());
    for (int i = 0; i < 50; ++i) {
        m_client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(slow.Status(), CompletionStatus::Cancelled) << "nothing completes a cancelled request later";
    ASSERT_EQ(m_trace.Lines().size(), 1u) << "the transfer under way wrote its line once, when cancelled";
    EXPECT_EQ(m_trace.Lines()[0]["path"], "/slow");
    EXPECT_EQ(m_trace.Lines()[0]["status"], 0);

    // Declared outside the block, so the token outlives its client and still tells how the request
    // ended.
    Completion<HttpReply> pending;
    {
        HttpClient shortLived(Loopback());
        pending = shortLived.Get(m_server.Url("/slow"));
        shortLived.Poll();
    }
    EXPECT_EQ(pending.Status(), CompletionStatus::Cancelled);
}

// The runtime's Network step polls the process's client and answers for it in the busy query.
class HttpFrameTest : public SceneTest {};

// The url is taken by value because the coroutine keeps its parameters across the co_await; reply
// and frame are references, so the caller's variables must outlive the routine.
Routine Fetch(std::string url, std::optional<HttpReply>& reply, std::int64_t& frame) {
    reply = co_await Http::Client().Get(std::move(url));
    frame = Time::FrameCount();
}

TEST_F(HttpFrameTest, TheRuntimeCompletesRequestsInLaterFramesAndIsBusyMeanwhile) {
    test_support::LoopbackHttpServer server;
    // The process's client takes its leave for loopback http from this setting, not from an
    // HttpSettings of the test.
    Settings::Current().Override("sdk.allow_loopback_http", "true");
    Plain* host = Make("Host")->AddComponent<Plain>();
    std::optional<HttpReply> reply;
    std::int64_t frame = -1;
    Tick();
    const std::int64_t started = Time::FrameCount();
    host->StartRoutine(Fetch(server.Url("/text"), reply, frame));
    // StartRoutine runs Fetch as far as its co_await, so the request already counts before the
    // next Tick.
    EXPECT_EQ(m_runtime.BusySteps(), std::vector<std::string>{"http: finished requests"});
    // Each pass sleeps at least 1 ms, so a reply that never comes ends the loop after 5 s or more.
    for (int i = 0; i < 5000 && !reply; ++i) {
        Tick();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "hello");
    EXPECT_GT(frame, started);
    EXPECT_FALSE(m_runtime.Busy());
}

// Awaits a reply while holding the guard that cancels it should the routine stop first.
Routine FetchGuarded(std::string url, bool& replied) {
    const Completion<HttpReply> token = Http::Client().Get(std::move(url));
    // Lives in the coroutine's frame: stopping the routine destroys the frame, and the guard then
    // cancels the token. It has to stand before the co_await, where the routine is suspended.
    const HttpCancelOnExit guard(token);
    co_await token;
    replied = true;
}

TEST_F(HttpFrameTest, ARoutineStoppedWhileItsRequestIsInFlightAbortsTheTransfer) {
    test_support::LoopbackHttpServer server;
    Settings::Current().Override("sdk.allow_loopback_http", "true");
    HttpTraceLines trace;
    bool replied = false;
    Plain* host = Make("Host")->AddComponent<Plain>();
    host->StartRoutine(FetchGuarded(server.Url("/slow"), replied));
    for (int i = 0; i < 20; ++i) {
        Tick();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(m_runtime.Busy()) << "the slow reply is still to come";
    host->StopAllRoutines();
    EXPECT_FALSE(m_runtime.Busy()) << "stopping the routine cancelled its request";
    ASSERT_EQ(trace.Lines().size(), 1u);
    EXPECT_EQ(trace.Lines()[0]["path"], "/slow");
    EXPECT_EQ(trace.Lines()[0]["status"], 0);
    // One more frame shows that nothing resumes the stopped routine.
    Tick();
    EXPECT_FALSE(replied);
}

}  // namespace
}  // namespace eng::test
