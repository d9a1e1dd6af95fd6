#include "engine/net/http_client.h"

#include "engine/core/trace.h"
#include "engine/net/url_policy.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>

namespace eng {
namespace {

void InitCurlOnce() {
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// RFC 3986 unreserved characters stay, every other byte becomes %XX: the form body of
// application/x-www-form-urlencoded as servers read it.
std::string FormEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

std::string EncodeForm(const HttpForm& form) {
    std::string body;
    for (const auto& [name, value] : form) {
        if (!body.empty()) body.push_back('&');
        body += FormEscape(name) + "=" + FormEscape(value);
    }
    return body;
}

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

struct HttpClient::Request {
    bool post = false;
    std::string url;
    std::string body;  // the encoded form of a POST
    std::size_t cap = 0;
    CompletionSource<HttpReply> source;
    int redirects = 0;
    // The total time-out bounds the whole request, redirects included, not each transfer on its own.
    std::chrono::steady_clock::time_point deadline;
    std::optional<std::string> refusal;  // refused before sending: fails at the next Poll

    CURL* easy = nullptr;
    std::string received;
    bool overCap = false;
    char errorText[CURL_ERROR_SIZE] = {};

    const char* Method() const { return post ? "POST" : "GET"; }
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Request>> requests;

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<Request*>(user);
        const std::size_t bytes = size * count;
        if (request->received.size() + bytes > request->cap) {
            request->overCap = true;
            return 0;  // curl aborts the transfer with a write error
        }
        request->received.append(data, bytes);
        return bytes;
    }

    // Sets up and adds the transfer of `request`; false with the reason in `refusal` when curl will not.
    bool Send(Request& request, const HttpSettings& settings) {
        request.received.clear();
        request.overCap = false;
        request.errorText[0] = '\0';
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(request.deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            request.refusal = fmt::format("the request took longer than {} ms", settings.totalTimeout.count());
            return false;
        }
        request.easy = curl_easy_init();
        if (!request.easy) {
            request.refusal = "the HTTP client could not make a transfer";
            return false;
        }
        CURL* easy = request.easy;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.cap));
        // Redirects are followed here, target by target, so each passes the transport rules before it is sent.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Loopback stays on this machine whatever proxy the environment names.
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,::1,localhost");
        if (request.post) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            Release(request);
            request.refusal = "the HTTP client could not start the transfer";
            return false;
        }
        return true;
    }

    void Release(Request& request) {
        if (!request.easy) return;
        curl_multi_remove_handle(multi, request.easy);
        curl_easy_cleanup(request.easy);
        request.easy = nullptr;
    }

    // Writes the trace line of the transfer that ends now and returns its reply status (0 without a reply).
    static long TraceEnd(Request& request) {
        long status = 0;
        curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
        Trace::Write("http", {{"method", request.Method()}, {"path", UrlPath(request.url)}, {"status", status}});
        return status;
    }

    // The transfer of `request` ended with `result`: traces it, then completes the request or follows its
    // redirect. True when the request is done.
    bool Finish(Request& request, CURLcode result, const HttpSettings& settings) {
        std::string location;
        if (const char* target = nullptr;
            curl_easy_getinfo(request.easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target) {
            location = target;
        }
        const long status = TraceEnd(request);
        Release(request);

        HttpReply reply;
        reply.status = static_cast<int>(status);
        // An error status is the answer, whatever became of its body (a large error page overruns the cap).
        if (status >= 400) {
            reply.error = fmt::format("HTTP {}", status);
        } else if (result != CURLE_OK) {
            if (request.overCap || result == CURLE_FILESIZE_EXCEEDED) {
                reply.error = fmt::format("the reply is larger than {} bytes", request.cap);
            } else {
                reply.error = request.errorText[0] ? request.errorText : curl_easy_strerror(result);
            }
        } else if (IsRedirect(status) && !location.empty()) {
            if (request.redirects >= HttpClient::kMaxRedirects) {
                reply.error = fmt::format("more than {} redirects", HttpClient::kMaxRedirects);
            } else if (auto refusal = RedirectRefusalOf(request.url, location, settings.allowLoopbackHttp)) {
                reply.error = "a redirect was refused: " + *refusal;
            } else {
                ++request.redirects;
                request.url = location;
                // As browsers do: 303, and 301 or 302 after a POST, go on as a GET without the body.
                if (status == 303 || (request.post && (status == 301 || status == 302))) {
                    request.post = false;
                    request.body.clear();
                }
                if (Send(request, settings)) return false;
                reply.error = *request.refusal;
            }
        } else {
            reply.body = std::move(request.received);
        }
        request.source.Complete(std::move(reply));
        return true;
    }
};

HttpClient::HttpClient(HttpSettings settings) : m_settings(settings), m_impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    m_impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each request's source cancels its token as the list goes.
    for (auto& request : m_impl->requests) m_impl->Release(*request);
    m_impl->requests.clear();
    if (m_impl->multi) curl_multi_cleanup(m_impl->multi);
}

Completion<HttpReply> HttpClient::Get(std::string url) {
    auto request = std::make_unique<Request>();
    request->url = std::move(url);
    request->cap = m_settings.maxTextBytes;
    return Start(std::move(request));
}

Completion<HttpReply> HttpClient::PostForm(std::string url, const HttpForm& form) {
    auto request = std::make_unique<Request>();
    request->post = true;
    request->url = std::move(url);
    request->body = EncodeForm(form);
    request->cap = m_settings.maxTextBytes;
    return Start(std::move(request));
}

Completion<HttpReply> HttpClient::Download(std::string url) {
    auto request = std::make_unique<Request>();
    request->url = std::move(url);
    request->cap = m_settings.maxDownloadBytes;
    return Start(std::move(request));
}

Completion<HttpReply> HttpClient::Start(std::unique_ptr<Request> request) {
    Completion<HttpReply> token = request->source.Token();
    request->refusal = RefusalOf(request->url, m_settings.allowLoopbackHttp);
    if (!m_impl->multi && !request->refusal) request->refusal = "the HTTP client could not be set up";
    request->deadline = std::chrono::steady_clock::now() + m_settings.totalTimeout;
    if (!request->refusal) m_impl->Send(*request, m_settings);
    // A refused request waits in the list too: it fails at the next Poll, never inside this call.
    m_impl->requests.push_back(std::move(request));
    return token;
}

void HttpClient::Poll() {
    auto& requests = m_impl->requests;
    std::erase_if(requests, [](const std::unique_ptr<Request>& request) {
        if (!request->refusal) return false;
        request->source.Complete(HttpReply{0, {}, *request->refusal});
        return true;
    });
    if (!m_impl->multi || requests.empty()) return;

    int running = 0;
    curl_multi_perform(m_impl->multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_impl->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Request* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        const CURLcode result = message->data.result;
        if (!request || !m_impl->Finish(*request, result, m_settings)) continue;
        std::erase_if(requests, [request](const std::unique_ptr<Request>& r) { return r.get() == request; });
    }
}

void HttpClient::Cancel(const Completion<HttpReply>& token) {
    auto& requests = m_impl->requests;
    const auto it = std::find_if(requests.begin(), requests.end(), [&token](const std::unique_ptr<Request>& r) {
        return r->source.Token().State() == token.State();
    });
    if (it == requests.end()) return;
    Request& request = **it;
    if (request.easy) {
        Impl::TraceEnd(request);
        m_impl->Release(request);
    }
    request.source.Cancel();
    requests.erase(it);
}

bool HttpClient::Busy() const {
    return !m_impl->requests.empty();
}

int HttpClient::InFlight() const {
    return static_cast<int>(m_impl->requests.size());
}

}  // namespace eng
