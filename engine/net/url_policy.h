#pragma once
// The transport rules for outgoing requests, and the parts of a URL the trace may show. Kept apart from the
// client so the rules read in one place and are tested without a network.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Why the client must not send to `url`, or nothing when it may: https:// to any host; http:// only with
// `allowLoopbackHttp` and the host literally 127.0.0.1, ::1 or localhost. Any other scheme, a URL without a
// scheme or host (an empty text) and a URL that does not parse are refused. The reason names the URL's scheme
// and host, never its query.
std::optional<std::string> RefusalOf(std::string_view url, bool allowLoopbackHttp);

// Why the client must not follow a redirect from `from` to `to`, or nothing when it may: `to` must pass RefusalOf,
// and a step down from https:// to plain http:// is refused even to loopback, so an encrypted request never goes
// on in the clear.
std::optional<std::string> RedirectRefusalOf(std::string_view from, std::string_view to, bool allowLoopbackHttp);

// The path of `url` without scheme, host or query ("/api/login"); "/" when it has none.
std::string UrlPath(std::string_view url);

}  // namespace eng
