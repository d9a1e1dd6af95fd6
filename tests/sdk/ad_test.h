#pragma once
// Test support for the ad side of the SDK. AdTest is a UI test (1280 x 720, a runtime with a fixed 1/60 s step)
// with the SDK's statics put back before and after it, the wall clock pinned, and helpers that stand in for the
// SDK's launch: a configuration given as JSON text, an ad manager made ready, the SDK component with the
// placeholder templates, the SDK's canvas, and the "ad" trace lines collected. RecordingAgent is a back-end that
// writes down what reaches it, for the manager's gates.
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/host/host_bridge.h"
#include "sdk/ad_agent.h"
#include "sdk/qo_ad_agent_native_android.h"
#include "sdk/qo_ad_manager.h"
#include "sdk/qo_timer.h"
#include "sdk/qo_utils.h"
#include "sdk/sdk_registration.h"
#include "sdk/sdk_state.h"
#include "tests/engine/ui_fixture.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ad_test {

// The SDK's statics as at program start. A base placed before the runtime's fixture, so it runs before the
// runtime is made and after it is gone.
class SdkStateReset {
protected:
    SdkStateReset() { Reset(); }
    ~SdkStateReset() { Reset(); }

private:
    static void Reset() {
        ResetSdkState();
    }
};

// A back-end that writes down what reaches it ("bannerTask 0", "interstitial", "reward with callback", ...) and
// answers `shows` to every show. The placement switches and the refresh timers are the shared ones of AdAgent.
class RecordingAgent : public AdAgent {
public:
    RecordingAgent() : AdAgent({"banner refresh ", "icon refresh "}) {}

    std::vector<std::string> calls;
    bool shows = true;

    void init() override { calls.push_back("init"); }
    void hideBannerAd() override { calls.push_back("hideBanner"); }
    bool showReardVideo(const RewardVideoCallBack* callBack) override {
        return Note(callBack ? "reward with callback" : "reward without callback");
    }
    void hideNativeIcon() override { calls.push_back("hideIcon"); }
    bool showIntersititialVideoAd() override { return Note("video"); }
    void initAdConfig() override { calls.push_back("initAdConfig"); }
    bool showBannerTimerTask(int location, bool refresh) override {
        return Note((refresh ? "bannerRefresh " : "bannerTask ") + std::to_string(location));
    }

protected:
    bool presentIntersititial() override { return Note("interstitial"); }
    bool presentNativeIcon(const QoAdParame& param) override { return Note("icon " + std::to_string(param.location)); }

private:
    bool Note(std::string call) {
        calls.push_back(std::move(call));
        return shows;
    }
};

// One "ad" trace line.
struct AdLine {
    std::int64_t frame = 0;
    std::string kind;
    int location = 0;
    bool shown = false;

    friend bool operator==(const AdLine&, const AdLine&) = default;
    friend std::ostream& operator<<(std::ostream& out, const AdLine& line) {
        return out << "{frame " << line.frame << ", " << line.kind << ", location " << line.location << ", shown "
                   << line.shown << "}";
    }
};

class AdTest : public SdkStateReset, public eng::test::UITest {
protected:
    static constexpr std::int64_t kLaunchMs = 1'767'000'000'000;  // the pinned wall clock at the test's start

    AdTest() {
        eng::Application::SetDataPath(PARKOUR_BINARY_DIR "/GameMain");
        RegisterSdkTypes();
        eng::Time::SetClockForTests(kLaunchMs);
        m_traceListener = eng::Trace::AddListener([this](const std::string& text) {
            const nlohmann::json line = nlohmann::json::parse(text);
            if (line["event"] != "ad") return;
            adLines.push_back({line["frame"].get<std::int64_t>(), line["kind"].get<std::string>(),
                               line["location"].get<int>(), line["shown"].get<bool>()});
        });
    }

    // The active configuration, as the SDK's start-up would leave it.
    static void Configure(std::string_view json) {
        QoUtils::configJsonData = std::make_shared<eng::Json>(eng::Json::parse(json));
    }

    // A manager as the SDK's launch makes it, the launch time now; `ready` as after the server-init event.
    QoAdManager& Launch(bool ready = true) {
        QoUtils::luanch_time = QoUtils::ConvertDateTimeToLong();
        QoUtils::adManager = std::make_shared<QoAdManager>();
        QoUtils::commonIsInit = ready;
        return *QoUtils::adManager;
    }

    // Launch with a RecordingAgent in place of the platform's back-end.
    RecordingAgent& LaunchRecording(bool ready = true) {
        QoAdManager& manager = Launch(ready);
        auto agent = std::make_unique<RecordingAgent>();
        RecordingAgent& recording = *agent;
        manager.adAgent = std::move(agent);
        return recording;
    }

    // Moves the wall clock on without running frames (the manager's gates read only the clock).
    static void AdvanceClockMs(std::int64_t ms) { eng::Time::SetClockForTests(eng::Time::EpochMilliseconds() + ms); }

    // Runs frames for about `seconds` of game time (timers advance with the frames).
    void RunSeconds(double seconds) { Tick(static_cast<int>(std::lround(seconds * 60))); }

    // The SDK component, on an inactive holder so it never initialises itself, with the shipped templates; and
    // the SDK's canvas (sorted above everything) with an event system.
    QoUtils& MakeSdkScene() {
        MakeEventSystem();
        canvas = MakeCanvas("Canvas", 30000);
        eng::SceneObject* holder = Make("QoUtilsPar");
        holder->SetActive(false);
        QoUtils* utils = holder->AddComponent<QoUtils>();
        utils->nativeBannerAdTemplate = "Assets/GameMain/Res/Sdk/NativeBannerAd.prefab";
        utils->nativeIntersitialAdTemplate = "Assets/GameMain/Res/Sdk/NativeIntersititialAd.prefab";
        utils->nativeIconAdTemplate = "Assets/GameMain/Res/Sdk/NativeIconAd.prefab";
        QoUtils::instance = utils;
        return *utils;
    }

    std::vector<AdLine> TakeAdLines() { return std::exchange(adLines, {}); }

    std::vector<AdLine> adLines;
    eng::SceneObject* canvas = nullptr;

private:
    eng::Connection m_traceListener;
};

}  // namespace ad_test
