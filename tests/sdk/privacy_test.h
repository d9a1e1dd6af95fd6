#pragma once
// Test support for the SDK's privacy side: PrivacyTest is an AdTest (1280 x 720, the SDK's canvas and event
// system, the SDK component on an inactive holder) with the shipped privacy templates set, the SDK ready on a
// configuration given as JSON text, the debug platform tool, a private save folder for the stored consent, and a
// loopback server the agreement's pictures are downloaded from (the image folder points at its /files/).
#include "engine/core/settings.h"
#include "engine/net/http.h"
#include "engine/render/image_file.h"
#include "engine/ui/ui_path.h"
#include "sdk/privacy_panel.h"
#include "sdk/qo_constant.h"
#include "sdk/qo_local_storage.h"
#include "sdk/qo_tool_debug.h"
#include "tests/sdk/ad_test.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace privacy_test {

class PrivacyTest : public ad_test::AdTest {
protected:
    PrivacyTest() {
        eng::Application::SetPlatform(eng::Platform::Editor);  // the SDK's own lines print in the editor
        eng::Application::SetPersistentDataPath(m_save.Path());
        eng::Settings::Current().Override("sdk.allow_loopback_http", "true");
        eng::Settings::Current().Override("sdk.privacy_image_url", server.Url("/files/"));
        sdk = &MakeSdkScene();
        sdk->privacyPanelTemplate = "Assets/GameMain/Res/Sdk/PrivacyPanel.prefab";
        sdk->privacyWidgetTemplate = "Assets/GameMain/Res/Sdk/PrivacyWidget.prefab";
        sdk->moreGamesWidgetTemplate = "Assets/GameMain/Res/Sdk/MoreGameWidget.prefab";
        Configure(R"({"is_privacy": true, "is_more_game": true})");
        QoUtils::qoTool = std::make_shared<QoToolDebug>();
        QoUtils::commonIsInit = true;
        m_events = eng::Trace::AddListener(
            [this](const std::string& line) { m_traceEvents.push_back(nlohmann::json::parse(line)["event"]); });
    }

    // How many trace lines of that event were written.
    int TraceCountOf(const std::string& event) const {
        return static_cast<int>(std::count(m_traceEvents.begin(), m_traceEvents.end(), event));
    }

    static int StoredConsent() { return QOLocalStorage::getIntItem(QoConstant::ST_KEY_PRIVACY_PANEL, -1); }
    static void StoreConsent() { QOLocalStorage::setIntItem(QoConstant::ST_KEY_PRIVACY_PANEL, 1); }

    // The bytes of a PNG of width x height pixels.
    std::string Png(int width, int height) {
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
        const auto file = m_save.Path() / "picture.png";
        std::string error;
        EXPECT_TRUE(eng::ImageFile::SavePng(file, width, height, rgba, &error)) << error;
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Serves "<prefix><i>.png" for i = 1 to count, picture i being 10 x i pixels.
    void ServePictures(const std::string& prefix, int count) {
        for (int i = 1; i <= count; ++i) server.Serve(prefix + std::to_string(i) + ".png", Png(10, i));
    }

    // Runs frames until `done` holds or about 5 s of wall time have passed; false on the time-out.
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs a frame (a new panel starts in it), then frames until no download is in flight: the panel's pictures
    // have all arrived or failed.
    bool RunUntilDownloadsEnd() {
        Tick();
        return RunUntil([] { return !eng::Http::Busy(); });
    }

    // Clicks the element at `path`, pressing on one frame and releasing on the next.
    void ClickPath(const std::string& path) {
        const std::optional<eng::Vector2> centre = eng::UIPath::ScreenCenter(path);
        ASSERT_TRUE(centre) << path;
        Click(*centre);
    }

    // The names of the children of `object`, in order.
    static std::vector<std::string> ChildNames(const eng::SceneObject& object) {
        std::vector<std::string> names;
        for (const auto& child : object.Children()) names.push_back(child->Name());
        return names;
    }

    test_support::LoopbackHttpServer server;
    QoUtils* sdk = nullptr;

private:
    test_support::TempDir m_save{"privacy_test"};
    std::vector<std::string> m_traceEvents;
    eng::Connection m_events;
};

}  // namespace privacy_test
