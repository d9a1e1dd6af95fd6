/*
 * Checks the rules that decide whether a URL may be requested, and the text given when it may not.
 * RefusalOf and RedirectRefusalOf return an optional reason, where no value means the request may
 * go ahead; UrlPath gives what is left of a URL without host, query and fragment. Tables pair
 * inputs with their expected outcome.
 */
#include "engine/net/url_policy.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::test {
namespace {

TEST(UrlPolicyTest, OnlyHttpsOrAllowedLoopbackHttpMaySend) {
    struct Case {
        const char* url;
        bool allowLoopbackHttp;
        bool sent;
    };
    // Scheme and host match in any case. Plain http needs both the flag and one of the exact
    // loopback hosts, so a longer name that begins like one is refused even with the flag set.
    const Case cases[] = {
        {"https://analytics.example.com/api/login?x=1", false, true},
        {"HTTPS://Example.com/", false, true},
        {"http://example.com/api", false, false},
        {"http://example.com/api", true, false},
        {"http://127.0.0.1:8080/a", false, false},
        {"http://127.0.0.1:8080/a", true, true},
        {"http://[::1]:8080/a", true, true},
        {"http://localhost/a", true, true},
        {"http://LOCALHOST/a", true, true},
        // Look-alikes of loopback are other hosts.
        {"http://127.0.0.1.example.com/a", true, false},
        {"http://localhost.example.com/a", true, false},
        {"http://127.0.0.2/a", true, false},
        {"ftp://127.0.0.1/a", true, false},
        {"file:///etc/passwd", true, false},
        {"javascript:alert(1)", true, false},
        {"", true, false},
        {"example.com/api", true, false},
        {"https://", false, false},
        {"not a url at all", true, false},
    };
    for (const Case& c : cases) {
        const auto refusal = RefusalOf(c.url, c.allowLoopbackHttp);
        EXPECT_EQ(!refusal.has_value(), c.sent)
            << c.url << " (loopback http " << c.allowLoopbackHttp << "): " << refusal.value_or("sent");
        // A refusal has to say why: an empty reason would still block the request but tell the
        // caller nothing.
        if (refusal) {
            EXPECT_FALSE(refusal->empty()) << c.url;
        }
    }
}

TEST(UrlPolicyTest, ARedirectPassesTheSameRulesAndNeverStepsDownFromHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool followed;
    };
    // Loopback http is allowed throughout: only the step down refuses the https cases.
    const Case cases[] = {
        {"https://example.com/a", "https://other.example.com/b", true},
        {"http://127.0.0.1:8080/a", "http://localhost/b", true},
        {"http://127.0.0.1:8080/a", "https://example.com/b", true},
        {"https://example.com/a", "http://127.0.0.1:8080/b", false},
        {"HTTPS://example.com/a", "HTTP://localhost/b", false},
        {"https://example.com/a", "http://[::1]/b", false},
        {"http://127.0.0.1:8080/a", "http://192.0.2.1/b", false},
        {"http://127.0.0.1:8080/a", "ftp://127.0.0.1/b", false},
    };
    for (const Case& c : cases) {
        // With true passed throughout, http to localhost is followed from http and refused from
        // https: the answer depends on where the redirect came from as well as where it goes.
        const auto refusal = RedirectRefusalOf(c.from, c.to, true);
        EXPECT_EQ(!refusal.has_value(), c.followed) << c.from << " -> " << c.to << ": " << refusal.value_or("followed");
    }
}

TEST(UrlPolicyTest, ARefusalNamesTheSchemeOrHostButNeverTheQuery) {
    const auto refusal = RefusalOf("http://example.com/login?uid=4711&token=secret", false);
    // Stops the test if nothing was refused, as the lines below dereference the reason.
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("example.com"), std::string::npos) << *refusal;
    EXPECT_EQ(refusal->find("4711"), std::string::npos) << *refusal;
    EXPECT_EQ(refusal->find("secret"), std::string::npos) << *refusal;
}

TEST(UrlPolicyTest, ThePathLeavesOutHostAndQuery) {
    // A URL without a path and an empty string both give "/"; escapes such as %20 stay as written,
    // not decoded.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.com/api/v1/login?uid=1#top", "/api/v1/login"},
        {"https://example.com", "/"},
        {"http://127.0.0.1:9/a%20b", "/a%20b"},
        {"", "/"},
    };
    for (const auto& [url, path] : cases) EXPECT_EQ(UrlPath(url), path) << url;
}

}  // namespace
}  // namespace eng::test
