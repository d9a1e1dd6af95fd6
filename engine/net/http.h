#pragma once
// eng::Http: the process's HTTP client (engine/net/http_client.h), for code that holds no client of its own.
// The runtime polls it in the frame's Network phase and reports it busy while a request is in flight, so a
// headless run does not end in the middle of one.
//
// The client is made at first use with the default HttpSettings; `allowLoopbackHttp` follows the setting
// "sdk.allow_loopback_http" (default false), read at every Client call. Reset aborts everything in flight and forgets
// the client; between runs only. Main thread only.
#include "engine/net/http_client.h"

namespace eng {

class Http {
public:
    static HttpClient& Client();
    // The frame step: polls the client when one has been made.
    static void Step();
    static bool Busy();
    // HttpClient::Cancel on the process's client, when one has been made.
    static void Cancel(const Completion<HttpReply>& token);
    static void Reset();
};

}  // namespace eng
