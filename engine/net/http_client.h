#pragma once
// eng::HttpClient: HTTP requests that run beside the frame and finish through completion tokens
// (engine/routine/completion.h), so a routine simply awaits the reply. Transfers are driven without threads:
// Poll, called once per frame (the runtime's Network step), moves every transfer on and completes the finished
// ones. A token never completes inside the call that started its request, not even for a request refused at
// once: the earliest is the next Poll.
//
// Transport rules, checked before anything is sent (RefusalOf, engine/net/url_policy.h): only https:// with the
// peer's certificate and host name verified; http:// only when the settings allow loopback and the host is
// literally 127.0.0.1, ::1 or localhost; any other scheme, or a URL without one, is refused. Redirects are
// followed by the client itself, at most kMaxRedirects; each target must pass the same rules and none may step
// down from https:// to http:// (RedirectRefusalOf), so a redirect to a weaker scheme sends nothing. A reply
// status of 400 or more fails with "HTTP <status>"; a reply larger than its cap fails as well.
//
// Every transfer sent writes one `http` trace line when it ends: `method` ("GET", "POST"), `path` (the URL's
// path, without host or query) and `status` (0 when no reply came). A refused request sends nothing and writes
// none.
//
// Lifetime: destroying the client aborts its transfers and cancels their tokens. Main thread only.
#include "engine/routine/completion.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct HttpSettings {
    std::chrono::milliseconds connectTimeout{10'000};  // to set up the connection (> 0; default 10 s)
    std::chrono::milliseconds totalTimeout{30'000};    // for the whole request, redirects included (> 0; 30 s)
    std::size_t maxTextBytes = 1u << 20;               // cap of a text reply (bytes; default 1 MiB)
    std::size_t maxDownloadBytes = 8u << 20;           // cap of a byte download such as an image (default 8 MiB)
    bool allowLoopbackHttp = false;                    // plain http:// to 127.0.0.1, ::1 or localhost only
};

// How a request ended. `error` empty means success: a reply with a status below 400, its body in `body`.
struct HttpReply {
    int status = 0;     // the last reply's status; 0 when no reply came
    std::string body;   // the reply's body (text or bytes); empty on failure
    std::string error;  // why it failed: the client's error text, "HTTP <status>", a refusal; empty on success
    bool Succeeded() const { return error.empty(); }
};

// Form fields, in order, sent form-encoded ("a=1&b=x%20y") as a POST body.
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpClient {
public:
    static constexpr int kMaxRedirects = 5;

    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const HttpSettings& Settings() const { return m_settings; }
    // Applies to requests started afterwards.
    void SetSettings(const HttpSettings& settings) { m_settings = settings; }

    // A text GET; the reply is capped at maxTextBytes.
    Completion<HttpReply> Get(std::string url);
    // A form-encoded POST; the reply is capped at maxTextBytes.
    Completion<HttpReply> PostForm(std::string url, const HttpForm& form);
    // A GET of bytes (an image); the reply is capped at maxDownloadBytes.
    Completion<HttpReply> Download(std::string url);

    // Aborts the request of `token` if it is still in flight (a transfer under way still writes its trace line)
    // and cancels the token; a finished or unknown token is left alone.
    void Cancel(const Completion<HttpReply>& token);

    // Moves every transfer on without blocking and completes the finished and refused requests.
    void Poll();
    // True while a request has not completed yet (a refused one until the Poll that fails it).
    bool Busy() const;
    int InFlight() const;

private:
    struct Impl;
    struct Request;

    Completion<HttpReply> Start(std::unique_ptr<Request> request);

    HttpSettings m_settings;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng
