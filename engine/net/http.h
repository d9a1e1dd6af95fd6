#pragma once
// eng::Http: the process's HTTP client (engine/net/http_client.h), for code that holds no client of its own.
// The runtime polls it in the frame's Network phase and reports it busy while a request is in flight, so a
// headless run does not end in the middle of one.
//
// The client is made at first use with the default HttpSettings; `allowLoopbackHttp` follows the setting
// "sdk.allow_loopback_http" (default false), read at every Client call. Reset aborts everything in flight and forgets
// the client; between runs only. Main thread only.
#include "engine/net/http_client.h"

#include <chrono>
#include <utility>

namespace eng {

class Http {
public:
    static HttpClient& Client();
    // The frame step: polls the client when one has been made.
    static void Step();
    static bool Busy();
    // The longest any request of the process's client can stay in flight: its total time-out, redirects
    // included (the default settings' when no client has been made yet).
    static std::chrono::milliseconds LongestRequest();
    // HttpClient::Cancel on the process's client, when one has been made.
    static void Cancel(const Completion<HttpReply>& token);
    static void Reset();
};

// Cancels a request of the process's client when it goes out of scope before its reply came: a routine awaiting
// a reply holds one, so a routine stopped early (its host destroyed) aborts the transfer instead of leaving it to
// run out.
class HttpCancelOnExit {
public:
    explicit HttpCancelOnExit(Completion<HttpReply> token) : m_token(std::move(token)) {}
    ~HttpCancelOnExit() {
        if (m_token.Pending()) Http::Cancel(m_token);
    }
    HttpCancelOnExit(const HttpCancelOnExit&) = delete;
    HttpCancelOnExit& operator=(const HttpCancelOnExit&) = delete;

private:
    Completion<HttpReply> m_token;
};

}  // namespace eng
