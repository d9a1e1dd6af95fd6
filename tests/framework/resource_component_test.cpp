// Framework reads go through the awake resource component; without one they fail at once, never waiting on a
// manager nobody ticks.
#include "framework/resource_component.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "framework/base_component.h"
#include "framework/config_component.h"
#include "framework/event_component.h"
#include "framework/load_events.h"
#include "tests/framework/framework_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The part after Assets/GameMain/ is the path below the data directory, so this names the file
// that SetUp writes.
constexpr const char* kConfig = "Assets/GameMain/Configs/Game.txt";

class ResourceComponentTest : public fw::test::FrameworkTest {
protected:
    // Builds a framework without a ResourceComponent on purpose. The first test needs it absent,
    // and the second adds it late.
    void SetUp() override {
        m_data.Write("Configs/Game.txt", "\tGame.Id\t\tparkour\n");
        eng::Application::SetDataPath(m_data.Path());
        eng::Application::SetPlatform(eng::Platform::Editor);
        m_runtime = std::make_unique<eng::Runtime>();
        eng::Scene& scene = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        m_root = eng::SceneObject::CreateIn(scene, "Framework");
        m_root->AddComponent<fw::BaseComponent>();
        m_events = m_root->AddComponent<fw::EventComponent>();
        m_config = m_root->AddComponent<fw::ConfigComponent>();
        // Returns a handler that appends the asset name to the given vector. It keeps a reference,
        // so the vector must outlive the subscription; here it is a fixture member. The cast is
        // valid because the handler is subscribed under the id of that event type.
        const auto record = [](std::vector<std::string>& into) {
            return fw::EventHandler::FromCallable([&into](const fw::UserData&, const fw::GameEventArgs& e) {
                into.push_back(static_cast<const fw::LoadConfigSuccessEventArgs&>(e).assetName);
            });
        };
        m_events->Subscribe(fw::LoadConfigSuccessEventArgs::EventId(), record(m_loaded));
        m_events->Subscribe(fw::LoadConfigFailureEventArgs::EventId(),
                            fw::EventHandler::FromCallable([this](const fw::UserData&, const fw::GameEventArgs& e) {
                                m_failed.push_back(static_cast<const fw::LoadConfigFailureEventArgs&>(e).errorMessage);
                            }));
    }

    void TearDown() override {
        // The framework is shut down while the runtime and its scene still exist; resetting the
        // runtime first would reverse that order.
        fw::Framework::Shutdown();
        m_runtime.reset();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime->Tick();
    }

    // Declared before the runtime, so the directory is removed after the runtime is gone.
    test_support::TempDir m_data{"fw_resource_component"};
    std::unique_ptr<eng::Runtime> m_runtime;
    eng::SceneObject* m_root = nullptr;
    fw::EventComponent* m_events = nullptr;
    fw::ConfigComponent* m_config = nullptr;
    std::vector<std::string> m_loaded;
    std::vector<std::string> m_failed;
};

TEST_F(ResourceComponentTest, WithoutAResourceComponentAReadFailsAtOnceWithTheReason) {
    Tick();
    ASSERT_EQ(fw::Resources(), nullptr);
    eng::LogCapture log;
    m_config->ReadData(kConfig, {});
    // Checked before the next Tick: the error must be logged inside ReadData itself, with both the
    // asset name and the reason.
    EXPECT_TRUE(log.Contains(kConfig, eng::LogLevel::Error)) << log.Text();
    EXPECT_TRUE(log.Contains(std::string(fw::kNoResourceManager), eng::LogLevel::Error)) << log.Text();
    // The failure event is looked for after one more frame, unlike the log entry above.
    Tick();
    EXPECT_TRUE(m_loaded.empty());
    ASSERT_EQ(m_failed.size(), 1u);
    EXPECT_NE(m_failed[0].find(fw::kNoResourceManager), std::string::npos) << m_failed[0];

    // Direct loads (forms, entities, sounds) fail the same way, inside the call.
    std::vector<std::string> failures;
    fw::LoadAssetCallbacks callbacks;
    // Captures the local vector by reference, which works because the callback runs before
    // LoadThroughResources returns.
    callbacks.failure = [&](const std::string& name, fw::LoadResourceStatus, const std::string& message,
                            const fw::UserData&) { failures.push_back(name + ": " + message); };
    fw::LoadThroughResources("Assets/GameMain/Entities/UI/Form.prefab", typeid(fw::TemplateAsset), 0, callbacks);
    // No Tick comes between the call and this check, so a failure that was queued for later would
    // be missed here.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find(fw::kNoResourceManager), std::string::npos) << failures[0];
}

// The boot scene wakes some readers before the resource component: a reader touched then still reads through
// the resource component once it is awake.
TEST_F(ResourceComponentTest, AReaderUsedBeforeTheResourceComponentWokeReadsThroughIt) {
    Tick();
    // Touches the reader while no resource component exists. If it remembered that absence, the
    // read further down would fail.
    EXPECT_FALSE(m_config->HasConfig("Game.Id"));
    m_root->AddComponent<fw::ResourceComponent>();
    Tick();
    ASSERT_NE(fw::Resources(), nullptr);
    m_config->ReadData(kConfig, {});
    // Gives the read and its success event two frames to come through.
    Tick(2);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(m_failed.empty()) << m_failed.front();
    EXPECT_EQ(m_loaded, std::vector<std::string>{kConfig});
    EXPECT_EQ(m_config->GetString("Game.Id"), "parkour");
}

}  // namespace
