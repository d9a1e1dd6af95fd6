/*
 * Checks how a setting component turns its file name into an open store. A name that is not a
 * plain file name leaves the store closed and requests a quit with exit code 1, while a plain one
 * opens a file in the save folder. The fixture sets up the folders and the runtime, Wake activates
 * a component that already has its name, and the tests then look at the store, the log, the quit
 * state and the disk.
 */
#include "framework/setting_component.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "framework/base_component.h"
#include "tests/framework/framework_test.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string, so a moved victim.json fails the comparison too.
std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// The save folder is <temp>/save; <temp>/victim.json is a corrupt store beside it that only a name reaching out
// of the save folder could move aside.
class SettingComponentTest : public fw::test::FrameworkTest {
protected:
    void SetUp() override {
        m_temp.Write("victim.json", "not json");
        m_temp.Write("save/.keep", "");
        eng::Application::SetPersistentDataPath(m_temp.Path() / "save");
        m_runtime = std::make_unique<eng::Runtime>();
    }

    // The framework shuts down while the runtime still exists; the runtime goes second.
    void TearDown() override {
        fw::Framework::Shutdown();
        m_runtime.reset();
    }

    // Wakes a setting component with `fileName`, set while its object is inactive as a scene loader does.
    fw::SettingComponent* Wake(const std::string& fileName) {
        eng::Scene& scene = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        eng::SceneObject* holder = eng::SceneObject::CreateIn(scene, "Setting");
        holder->SetActive(false);
        auto* settings = holder->AddComponent<fw::SettingComponent>();
        settings->fileName = fileName;
        // Activation wakes the component. The tests query the store right after this call without
        // a tick, so the opening has to happen inside it.
        holder->SetActive(true);
        return settings;
    }

    test_support::TempDir m_temp{"fw_setting_component"};
    std::unique_ptr<eng::Runtime> m_runtime;
};

TEST_F(SettingComponentTest, ANameThatLeavesTheSaveFolderIsRefusedAndTouchesNothing) {
    const std::string outside = (m_temp.Path() / "victim.json").string();
    const std::string refused[] = {"../victim.json", outside,     "/x/y.conf",       "../../", "..", ".", "",
                                   "a/b.json",       "a\\b.json", "line\nbreak.json"};
    for (const std::string& name : refused) {
        SCOPED_TRACE("fileName '" + name + "'");
        // The previous name left a quit request behind, so the application state starts afresh
        // before the next one and the save path is set again.
        eng::Application::Reset();
        eng::Application::SetPersistentDataPath(m_temp.Path() / "save");
        eng::LogCapture log;
        fw::SettingComponent* settings = Wake(name);
        EXPECT_FALSE(settings->Store().IsOpen());
        settings->SetInt("a", 1);
        EXPECT_FALSE(settings->Save());
        EXPECT_TRUE(log.Contains("'" + name + "'", eng::LogLevel::Error)) << log.Text();
        EXPECT_TRUE(eng::Application::QuitRequested());
        EXPECT_EQ(eng::Application::ExitCode(), 1);
        // The corrupt file beside the save folder is neither moved aside nor replaced.
        EXPECT_EQ(ReadFile(m_temp.Path() / "victim.json"), "not json");
        // The iterator does not descend, so save/.keep is not counted. A renamed or new file
        // beside victim.json would make three.
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_temp.Path())) ++entries;
        EXPECT_EQ(entries, 2u) << "only victim.json and save/";
    }
}

TEST_F(SettingComponentTest, APlainNameOpensTheStoreInsideTheSaveFolder) {
    // "..hidden" starts with two dots yet is one file name, so a check on the prefix alone would
    // refuse it wrongly.
    for (const std::string name : {"settings_store.json", "..hidden", "name with spaces.json"}) {
        SCOPED_TRACE(name);
        eng::LogCapture log;
        fw::SettingComponent* settings = Wake(name);
        ASSERT_TRUE(settings->Store().IsOpen()) << log.Text();
        EXPECT_EQ(settings->Store().FilePath(), m_temp.Path() / "save" / name);
        settings->SetString("k", "v");
        ASSERT_TRUE(settings->Save());
        EXPECT_TRUE(fs::exists(m_temp.Path() / "save" / name));
        EXPECT_FALSE(eng::Application::QuitRequested());
    }
}

}  // namespace
