/*
 * Holds one process-wide HttpClient behind a lazily filled pointer and forwards to it. Only Client
 * fills the pointer; the other calls test it first, so polling or asking while it is null creates
 * nothing. LongestRequest then answers from default settings.
 */
#include "engine/net/http.h"

#include "engine/core/settings.h"

#include <memory>

namespace eng {
namespace {

std::unique_ptr<HttpClient>& SharedClient() {
    static std::unique_ptr<HttpClient> s_client;
    return s_client;
}

}  // namespace

HttpClient& Http::Client() {
    std::unique_ptr<HttpClient>& client = SharedClient();
    if (!client) client = std::make_unique<HttpClient>();
    // The setting is read at every use, so a deployment change made after start-up (a test's override) holds.
    HttpSettings settings = client->Settings();
    // Changes one field of a copy, so time-outs and size caps set on the client earlier survive.
    settings.allowLoopbackHttp = Settings::Current().GetBool("sdk.allow_loopback_http", false);
    client->SetSettings(settings);
    return *client;
}

void Http::Step() {
    if (const auto& client = SharedClient()) client->Poll();
}

bool Http::Busy() {
    const auto& client = SharedClient();
    return client && client->Busy();
}

std::chrono::milliseconds Http::LongestRequest() {
    const auto& client = SharedClient();
    return client ? client->Settings().totalTimeout : HttpSettings{}.totalTimeout;
}

void Http::Cancel(const Completion<HttpReply>& token) {
    if (const auto& client = SharedClient()) client->Cancel(token);
}

void Http::Reset() {
    // Leaves the pointer null, so the next Client call starts over with default settings.
    SharedClient().reset();
}

}  // namespace eng
