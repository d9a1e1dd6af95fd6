#pragma once
// The base of the SDK's tests: the engine's and the SDK's process-wide state reset around each test, a runtime
// with one scene, a private data folder holding the local configuration and the SDK's preferences, a quiet log
// capture and the trace lines as JSON. MakeBootObjects builds the boot scene's "QoUtilsPar" with its inactive
// child "QoUtils"; UseStandIn makes the phone host's stand-in the bridge in use (for the Android platform),
// TakeHostCalls reads what it received; Record and TickUntilIdle follow the SDK's HTTP requests to their outcome.
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/host/host_stand_in.h"
#include "engine/net/http.h"
#include "engine/runtime/engine_state.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "sdk/qo_host_stand_in.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_state.h"
#include "tests/support/fresh_state.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace sdk_test {

// One static call the host stand-in received, comparable with an expected one (argument types included).
struct HostCall {
    std::string method;
    std::vector<eng::HostValue> args;

    friend bool operator==(const HostCall&, const HostCall&) = default;
    // "method(1, 2L, 0.5f, "text")": the suffixes tell the argument types apart.
    friend void PrintTo(const HostCall& call, std::ostream* out) {
        *out << call.method << "(";
        for (std::size_t i = 0; i < call.args.size(); ++i) {
            if (i > 0) *out << ", ";
            const eng::HostValue& value = call.args[i];
            if (std::holds_alternative<std::string>(value)) {
                *out << '"' << std::get<std::string>(value) << '"';
            } else {
                *out << eng::HostValueText(value)
                     << (std::holds_alternative<std::int64_t>(value) ? "L" : std::holds_alternative<float>(value) ? "f" : "");
            }
        }
        *out << ")";
    }
};

inline void ResetAll() {
    eng::ResetEngineState();
    ResetSdkState();
}

// A local configuration with every key at its default and an analytics app id.
inline const char* const kLocalConfig = R"({
  "other": {"kd_app_id": "kd-test-1"},
  "test": {"is_privacy": false, "banner_refresh_time": -1, "auto_video_show_type": "all"}
})";

// The host's configuration text for the Android platform.
inline const char* const kAndroidConfig =
    R"({"app_id": "android-app-7", "version": "2.0.1", "channel": "ch-9", "is_privacy": true})";

class SdkTest : public test_support::FreshState<&ResetAll> {
protected:
    static constexpr std::int64_t kClock = 1'700'000'000'000;  // the pinned wall clock, epoch ms

    SdkTest() {
        eng::Application::SetDataPath(m_data.Path());
        // The SDK's preferences go to the test's own folder, so no test sees another's stored values.
        eng::Application::SetPersistentDataPath(m_data.Path());
        eng::Application::SetPlatform(eng::Platform::Editor);
        m_data.Write("QoConfig/configs.json", kLocalConfig);
        m_data.Write("host_config.json", kAndroidConfig);
        m_runtime = std::make_unique<eng::Runtime>();
        m_runtime->Scenes().CreateScene("Boot");
        eng::Time::SetClockForTests(kClock);
        m_traceListener = eng::Trace::AddListener(
            [this](const std::string& line) { m_trace.push_back(nlohmann::json::parse(line)); });
    }

    ~SdkTest() override {
        m_traceListener.Disconnect();
        m_hostMessages.Disconnect();
        m_hostBinding.Reset();
        m_runtime.reset();
    }

    // "QoUtilsPar" at the root of the active scene with the inactive child "QoUtils" carrying the component.
    QoUtils* MakeBootObjects() {
        eng::SceneObject* par = eng::SceneObject::Create("QoUtilsPar");
        eng::SceneObject* child = eng::SceneObject::Create("QoUtils", par);
        child->SetActive(false);
        return child->AddComponent<QoUtils>();
    }

    // The SDK's stand-in becomes the host bridge, its messages delivered in the input phase.
    eng::HostStandIn& UseStandIn() {
        m_host = MakeQoHostStandIn();
        m_hostBinding = eng::Subsystems::Provide<eng::HostBridge>(*m_host);
        m_hostMessages = m_runtime->AddStep({"host messages",
                                             eng::FramePhase::Input,
                                             eng::HostBridge::kMessageOrder,
                                             [this] { m_host->DeliverMessages(); },
                                             {}});
        return *m_host;
    }

    // The calls the stand-in received since the last look.
    std::vector<HostCall> TakeHostCalls() {
        std::vector<HostCall> out;
        for (const auto& call : m_host->Calls()) out.push_back({call.method, call.args});
        m_host->ClearCalls();
        return out;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime->Tick();
    }

    // One result of an SDK request, as Record's callback writes it into m_outcomes.
    struct Outcome {
        std::string action;  // "success" or "fail"
        std::string text;
        std::int64_t frame;
    };

    HttpRequestCallBack Record() {
        return HttpRequestCallBack(
            [this](const std::string& text) { m_outcomes.push_back({"success", text, eng::Time::FrameCount()}); },
            [this](const std::string& text) { m_outcomes.push_back({"fail", text, eng::Time::FrameCount()}); });
    }

    // Ticks (with a little wall time between frames for the loopback server) until nothing is in flight.
    void TickUntilIdle() {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        do {
            Tick();
            std::this_thread::sleep_for(1ms);
        } while (eng::Http::Busy() && std::chrono::steady_clock::now() < deadline);
        Tick();
        EXPECT_FALSE(eng::Http::Busy());
    }

    int TraceCount(const std::string& event) const {
        int n = 0;
        for (const auto& line : m_trace) n += line["event"] == event ? 1 : 0;
        return n;
    }

    std::vector<nlohmann::json> TraceOf(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : m_trace) {
            if (line["event"] == event) out.push_back(line);
        }
        return out;
    }

    static bool PointTheStandInAtTheTestsFile() {
        eng::LogCapture quiet;
        eng::Settings::Current().Override("host.local_config", "host_config.json");
        return true;
    }

    test_support::TempDir m_data{"parkour_sdk"};
    bool m_settings = PointTheStandInAtTheTestsFile();  // before m_log: the override logs itself
    eng::LogCapture m_log;
    std::unique_ptr<eng::HostStandIn> m_host;  // before the runtime: it goes after the runtime's steps
    std::unique_ptr<eng::Runtime> m_runtime;
    eng::Subsystems::Binding m_hostBinding;
    eng::Connection m_hostMessages;
    eng::Connection m_traceListener;
    std::vector<nlohmann::json> m_trace;
    std::vector<Outcome> m_outcomes;
};

}  // namespace sdk_test
