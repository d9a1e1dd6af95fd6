/*
 * Decides whether a URL may be requested or redirected to, using curl's URL parser instead of
 * string searches. RefusalOf parses the text and checks host and scheme; RedirectRefusalOf runs it
 * on the target, then compares both schemes. An empty optional means permission, so callers must
 * treat a value as the refusal's reason.
 */
#include "engine/net/url_policy.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace eng {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// The parsed URL, or null when curl refuses it. Only URLs that name their scheme count: curl would otherwise
// guess one.
UrlHandle Parse(std::string_view text) {
    UrlHandle url(curl_url());
    if (!url) return nullptr;
    const std::string owned(text);
    // Flags of 0 keep curl from guessing a scheme, so "localhost/a" fails here. The owned copy
    // supplies the terminating null that a string_view may lack.
    if (curl_url_set(url.get(), CURLUPART_URL, owned.c_str(), 0) != CURLUE_OK) return nullptr;
    return url;
}

std::string Part(const UrlHandle& url, CURLUPart part) {
    char* value = nullptr;
    // A part the URL lacks reads as an empty string, the same as a failed lookup.
    if (curl_url_get(url.get(), part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::optional<std::string> RefusalOf(std::string_view text, bool allowLoopbackHttp) {
    if (text.empty()) return std::string("the URL is empty");
    const UrlHandle url = Parse(text);
    if (!url) return std::string("the URL does not parse or names no scheme");
    const std::string scheme = Lower(Part(url, CURLUPART_SCHEME));
    // The host as written, brackets of an IPv6 literal stripped, so "[::1]" reads "::1".
    std::string host = Lower(Part(url, CURLUPART_HOST));
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return fmt::format("the {} URL names no host", scheme);
    if (scheme == "https") return std::nullopt;
    if (scheme == "http") {
        if (!allowLoopbackHttp) {
            return fmt::format("plain http to '{}' is refused (only https, or loopback with sdk.allow_loopback_http)",
                               host);
        }
        if (host == "127.0.0.1" || host == "::1" || host == "localhost") return std::nullopt;
        return fmt::format("plain http is allowed to loopback only, not to '{}'", host);
    }
    return fmt::format("the scheme '{}' is refused (only https)", scheme);
}

std::optional<std::string> RedirectRefusalOf(std::string_view from, std::string_view to, bool allowLoopbackHttp) {
    // Must come first: it also establishes that the target parses, which the unchecked use of
    // `target` below relies on.
    if (auto refusal = RefusalOf(to, allowLoopbackHttp)) return refusal;
    const UrlHandle origin = Parse(from);
    const UrlHandle target = Parse(to);
    // With loopback allowed, a redirect from https to http on localhost passes RefusalOf and is
    // stopped only here; http to http goes on.
    if (origin && Lower(Part(origin, CURLUPART_SCHEME)) == "https" && Lower(Part(target, CURLUPART_SCHEME)) == "http") {
        return std::string("it steps down from https to plain http");
    }
    return std::nullopt;
}

std::string UrlPath(std::string_view text) {
    const UrlHandle url = Parse(text);
    const std::string path = url ? Part(url, CURLUPART_PATH) : std::string();
    // A URL that does not parse also gives "/".
    return path.empty() ? "/" : path;
}

}  // namespace eng
