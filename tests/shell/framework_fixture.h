#pragma once
// A running runtime with the framework components the shell needs, made in code, data from the built
// GameMain and a fresh save folder per test. GameEntry is filled after the first frame.
#include "engine/core/application.h"
#include "engine/core/subsystems.h"
#include "engine/core/trace.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "framework/base_component.h"
#include "framework/config_component.h"
#include "framework/data_table_component.h"
#include "framework/event_component.h"
#include "framework/fsm_component.h"
#include "framework/localization_component.h"
#include "framework/resource_component.h"
#include "framework/setting_component.h"
#include "shell/game_entry.h"
#include "shell/shell_registration.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class FrameworkFixture : public ::testing::Test {
protected:
    // The editor loads straight from the data folder; the other platforms wait for resource initialisation.
    virtual eng::Platform RunningPlatform() const { return eng::Platform::Editor; }

    void SetUp() override {
        m_saveDir = m_tempDir.Path();
        eng::Application::Reset();
        eng::Application::SetPlatform(RunningPlatform());
        eng::Application::SetDataPath(PARKOUR_BINARY_DIR "/GameMain");
        eng::Application::SetPersistentDataPath(m_saveDir);
        m_runtime = std::make_unique<eng::Runtime>();
        Vostrel::RegisterShell();
        m_traceListener = eng::Trace::AddListener([this](const std::string& line) {
            m_trace.push_back(nlohmann::json::parse(line));
        });
        StartFramework();
    }

    void TearDown() override {
        m_traceListener.Disconnect();
        fw::Framework::Shutdown();
        m_runtime.reset();
    }

    // Drops the framework and makes it again over the same save folder (a relaunch).
    void Relaunch() {
        fw::Framework::Shutdown();
        m_runtime.reset();
        m_runtime = std::make_unique<eng::Runtime>();
        StartFramework();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime->Tick();
    }

    std::vector<std::string> TraceValues(const std::string& event, const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& line : m_trace) {
            if (line["event"] == event) out.push_back(line[key].get<std::string>());
        }
        return out;
    }

    test_support::TempDir m_tempDir{"parkour_shell"};
    std::filesystem::path m_saveDir;
    std::unique_ptr<eng::Runtime> m_runtime;
    std::vector<nlohmann::json> m_trace;

private:
    void StartFramework() {
        eng::Scene& scene = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Boot");
        eng::SceneObject* root = eng::SceneObject::CreateIn(scene, "Framework");
        root->AddComponent<fw::BaseComponent>();
        root->AddComponent<fw::EventComponent>();
        root->AddComponent<fw::FsmComponent>();
        root->AddComponent<fw::ResourceComponent>();
        root->AddComponent<fw::ConfigComponent>();
        root->AddComponent<fw::DataTableComponent>();
        root->AddComponent<fw::LocalizationComponent>();
        root->AddComponent<fw::SettingComponent>();
        Tick();
        // A test scene carries only some framework components, so GameEntry is filled directly rather than by
        // FrameworkInit, which insists on a complete boot scene.
        Vostrel::GameEntry::InitBuiltinComponents();
    }

    eng::Connection m_traceListener;
};
