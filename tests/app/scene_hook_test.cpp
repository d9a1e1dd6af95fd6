// The --scene hook run as a player or CI would run it: the program starts headless in the demo course, skipping
// the loading form and the menu, and the scripted keyboard walks the runner to its first checkpoint.
#include "tests/app/program_run.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using test_support::ProgramRun;

namespace {

const fs::path kDemoCourse = fs::path(__FILE__).parent_path().parent_path() / "fixtures/scenes/DemoCourse.scene.json";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

class SceneHookTest : public ::testing::Test {
protected:
    fs::path SaveDir() const { return m_temp.Path() / "save"; }

    ProgramRun Start(std::vector<std::string> args, const std::string& inputScript = {}) {
        if (!inputScript.empty()) {
            const fs::path script = m_temp.Path() / "walk.txt";
            std::ofstream(script, std::ios::trunc) << inputScript;
            args.insert(args.begin(), {"--input-script", script.string()});
        }
        return test_support::RunHeadless(m_temp.Path(), args);
    }

    nlohmann::json SavedStore() const {
        const std::string text = ReadFile(SaveDir() / "settings_store.json");
        return text.empty() ? nlohmann::json::object() : nlohmann::json::parse(text);
    }

    test_support::TempDir m_temp{"parkour_scene_hook"};
};

TEST_F(SceneHookTest, HoldingWWalksTheRunnerToTheFirstCheckpoint) {
    ProgramRun run = Start({"--frames", "480", "--scene", kDemoCourse.string()}, "0 key_down W\n");
    ASSERT_EQ(run.status, 0) << run.log;
    const std::vector<nlohmann::json> checkpoints = run.Events("checkpoint");
    ASSERT_FALSE(checkpoints.empty()) << run.log;
    EXPECT_EQ(checkpoints.front()["runner"], "Player");
    EXPECT_EQ(checkpoints.front()["index"], 1);
    // Walking at 5 units a second onto a platform that begins 10 units ahead: not before 100 frames.
    EXPECT_GT(checkpoints.front()["frame"].get<long>(), 100);

    // No loading form, no menu: the level comes in beside the boot scene and becomes the active one.
    EXPECT_TRUE(run.Events("form_open").empty()) << run.log;
    bool demoActive = false;
    for (const auto& line : run.Events("scene_active")) demoActive = demoActive || line["name"] == "DemoCourse";
    EXPECT_TRUE(demoActive);
    // The checkpoint was saved for map 1 (a path plays as map 0).
    EXPECT_EQ(SavedStore().value("levelProgress1", nlohmann::json()), checkpoints.back()["index"]);
}

TEST_F(SceneHookTest, StandingStillReachesNoCheckpointAndSavesNoIntroFlags) {
    ProgramRun run = Start({"--frames", "240", "--scene", kDemoCourse.string()});
    ASSERT_EQ(run.status, 0) << run.log;
    // The start-up reaches the load procedure at frame 5; the run is on well within 30 frames.
    const std::size_t started = run.log.find("A run starts in");
    ASSERT_NE(started, std::string::npos) << run.log;
    const std::size_t at = run.log.find("at frame ", started);
    ASSERT_NE(at, std::string::npos) << run.log;
    EXPECT_LE(std::stoi(run.log.substr(at + 9)), 30) << run.log;
    EXPECT_TRUE(run.Events("checkpoint").empty());
    EXPECT_TRUE(run.Events("death").empty());
    // A first launch writes the defaults; the intro and the character choice count as done in memory only.
    const nlohmann::json store = SavedStore();
    EXPECT_EQ(store.value("levelUnlock1", nlohmann::json()), true) << store.dump();
    EXPECT_EQ(store.value("cameraAnimation", nlohmann::json()), false) << store.dump();
    EXPECT_EQ(store.value("selectCharacter", nlohmann::json()), false) << store.dump();
    EXPECT_FALSE(store.contains("isSave"));
}

TEST_F(SceneHookTest, ABadSceneEndsTheStartUpNamingIt) {
    const fs::path notALevel = m_temp.Path() / "Empty.scene.json";
    std::ofstream(notALevel) << R"({"name": "Empty", "objects": [{"name": "Nothing"}]})";
    const fs::path broken = m_temp.Path() / "Broken.scene.json";
    std::ofstream(broken) << R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})";
    struct Case {
        std::string scene;
        std::string named;  // what the message names
    };
    const Case cases[] = {
        {"NoSuchLevel", "Scenes/NoSuchLevel.scene.json"},
        {broken.string(), "Nope"},
        {notALevel.string(), "no level controller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ProgramRun run = Start({"--frames", "120", "--scene", c.scene});
        EXPECT_EQ(run.status, 1) << run.log;
        EXPECT_NE(run.log.find("Start-up stopped"), std::string::npos) << run.log;
        EXPECT_NE(run.log.find(c.named), std::string::npos) << run.log;
        EXPECT_TRUE(run.Events("form_open").empty());
    }
}

}  // namespace
