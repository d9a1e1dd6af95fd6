// The start-scene hook of the load procedure: no loading form, the save's load-or-defaults, the level loaded by
// the scene loader and released at once, the map chosen by name, and the run started once the level controller
// and all 14 skins are in.
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loading.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "framework/core/procedure_manager.h"
#include "framework/fsm_component.h"
#include "gameplay/game_data.h"
#include "gameplay/gameplay_registration.h"
#include "screens/game_procedures.h"
#include "shell/game_mgr.h"
#include "shell/game_resources.h"
#include "shell/save_data.h"
#include "shell/scene_mgr.h"
#include "tests/shell/ui_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A level as small as the hook needs: the controller and three checkpoint platforms, no runner.
std::string LevelScene(const std::string& name) {
    nlohmann::json checkpoints = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        checkpoints.push_back({{"name", fmt::format("Checkpoint{}", i)},
                               {"children",
                                {{{"name", "PlatformStart"},
                                  {"pos", {0, -0.5, 12 * i}},
                                  {"components", {{{"type", "BoxCollider"}, {"size", {6, 1, 4}}}}}}}}});
    }
    return nlohmann::json{
        {"name", name},
        {"objects",
         {{{"name", "Checkpoints"}, {"id", 1}, {"children", checkpoints}},
          {{"name", "GameData"}, {"components", {{{"type", "GameData"}, {"checkPointParent", {{"ref", 1}}}}}}}}}}
        .dump();
}

class StartSceneTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        RegisterGameplayComponents();
        eng::Application::SetDataPath(m_data.Path());
        m_data.Write("Scenes/NewPrisonTower.scene.json", LevelScene("NewPrisonTower"));
        m_data.Write("Levels/Course.scene.json", LevelScene("Course Of Tests"));
        eng::SceneObject::Create("SceneMgr")->AddComponent<SceneMgr>();
        std::vector<std::unique_ptr<fw::ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureGameLoad>());
        ASSERT_TRUE(m_procedures.Initialize(Vostrel::GameEntry::Fsm()->Manager(), std::move(procedures)));
        Tick();
    }

    void TearDown() override {
        SetStartScene({});
        m_procedures.Shutdown();
        UIFixture::TearDown();
    }

    void AddSkins(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = fmt::format("Character_{}_Prefab", ++m_skins);
            eng::Result<eng::Template> skin = eng::ParseTemplate(fmt::format(R"({{"name": "{}"}})", name), name);
            ASSERT_TRUE(skin.Ok()) << skin.Error();
            GameResources::Instance().AddSkin(std::make_shared<const eng::Template>(skin.Value()));
        }
    }

    // Frames ticked until a run is on, at most `limit`; -1 when none started.
    int FramesUntilTheRun(int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            Tick();
            if (GameMgr::isGame) return frame;
        }
        return -1;
    }

    fw::SettingComponent& Store() const { return *Vostrel::GameEntry::Setting(); }

    fw::ProcedureManager m_procedures;
    eng::LogCapture m_log;
    int m_skins = 0;
};

TEST_F(StartSceneTest, AReturningPlayerOnAMapStartsOnItsSavedCheckpointOnceTheSkinsAreIn) {
    Store().SetBool("isSave", true);
    Store().SetInt("levelProgress2", 1);
    Store().SetBool("cameraAnimation", false);
    AddSkins(13);
    SetStartScene("NewPrisonTower");
    m_procedures.StartProcedure<ProcedureGameLoad>();

    // The save is loaded at once; the intro and the choice count as done in memory, not in the store.
    const SaveData& save = SaveData::Instance();
    EXPECT_TRUE(save.isSave);
    EXPECT_EQ(save.levelProgress[1], 1);
    EXPECT_TRUE(save.isCameraAnimation);
    EXPECT_TRUE(save.isSelectCharacter);
    EXPECT_FALSE(Store().GetBool("cameraAnimation", true));
    EXPECT_FALSE(Store().HasSetting("selectCharacter"));
    EXPECT_EQ(GameMgr::level, 1);
    EXPECT_EQ(GameMgr::sceneName, "NewPrisonTower");

    // The level comes in and is the active scene, but without the 14th skin no run starts.
    EXPECT_EQ(FramesUntilTheRun(20), -1);
    ASSERT_NE(GameData::instance.Get(), nullptr);
    EXPECT_EQ(eng::GetActiveScene()->Name(), "NewPrisonTower");
    EXPECT_TRUE(SceneMgr::instance->isActiveScene);

    AddSkins(1);
    EXPECT_EQ(FramesUntilTheRun(2), 1);
    EXPECT_EQ(GameData::instance->curPlatformStartIndex, 1);
    ASSERT_NE(GameData::instance->curPlatformStartObj.Get(), nullptr);
    EXPECT_EQ(GameData::instance->curPlatformStartObj->GetTransform(),
              GameData::instance->platformStartObjs.at(1).Get());
    EXPECT_TRUE(TraceValues("form_open", "asset").empty());
    EXPECT_FALSE(m_ui->HasUIForm(FormAsset("LoadForm")));
    EXPECT_TRUE(m_log.Contains("A run starts in 'NewPrisonTower' (map 2)")) << m_log.Text();
}

TEST_F(StartSceneTest, AFirstLaunchByPathWritesTheDefaultsAndPlaysAsMapOneUnderTheScenesName) {
    Store().SetInt("levelProgress1", 2);  // a leftover that the defaults overwrite
    AddSkins(14);
    SetStartScene((m_data.Path() / "Levels/Course.scene.json").string());
    m_procedures.StartProcedure<ProcedureGameLoad>();

    EXPECT_FALSE(SaveData::Instance().isSave);
    EXPECT_FALSE(Store().HasSetting("isSave"));
    EXPECT_TRUE(Store().GetBool("levelUnlock1", false));
    EXPECT_EQ(Store().GetInt("levelProgress1", -1), 0);
    EXPECT_FALSE(Store().GetBool("cameraAnimation", true));
    EXPECT_TRUE(SaveData::Instance().isCameraAnimation);
    EXPECT_EQ(GameMgr::level, 0);
    EXPECT_EQ(GameMgr::sceneName, "Course Of Tests");

    const int frames = FramesUntilTheRun(30);
    EXPECT_GT(frames, 0) << m_log.Text();
    ASSERT_NE(GameData::instance.Get(), nullptr);
    EXPECT_EQ(GameData::instance->curPlatformStartIndex, 0);
    EXPECT_EQ(GameData::instance->platformStartObjs.size(), 3u);
    EXPECT_TRUE(TraceValues("form_open", "asset").empty());
}

TEST_F(StartSceneTest, WithoutAStartSceneTheLoadingFormOpensAsBefore) {
    AddSkins(14);
    m_procedures.StartProcedure<ProcedureGameLoad>();
    Tick(3);
    EXPECT_EQ(TraceValues("form_open", "asset"), std::vector<std::string>{"LoadForm"});
    EXPECT_FALSE(GameMgr::isGame);
    EXPECT_FALSE(SaveData::Instance().isCameraAnimation);
}

struct UnusableLevel {
    const char* scene;
    const char* named;  // what the error names
};

void PrintTo(const UnusableLevel& c, std::ostream* out) {
    *out << c.scene;
}

class UnusableLevelTest : public StartSceneTest, public ::testing::WithParamInterface<UnusableLevel> {};

// A level that can not be played ends the start-up with status 1 and a message, as a broken start-up file does,
// rather than leaving a run that never starts.
TEST_P(UnusableLevelTest, EndsTheStartUpNamingIt) {
    m_data.Write("Scenes/Broken.scene.json",
                 R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    m_data.Write("Scenes/Empty.scene.json", R"({"name": "Empty", "objects": [{"name": "Nothing"}]})");
    AddSkins(14);
    SetStartScene(GetParam().scene);
    m_procedures.StartProcedure<ProcedureGameLoad>();
    Tick(5);
    EXPECT_TRUE(eng::Application::QuitRequested());
    EXPECT_EQ(eng::Application::ExitCode(), 1);
    EXPECT_TRUE(m_log.Contains("Start-up stopped", eng::LogLevel::Error)) << m_log.Text();
    EXPECT_TRUE(m_log.Contains(GetParam().named, eng::LogLevel::Error)) << m_log.Text();
    EXPECT_FALSE(GameMgr::isGame);
    EXPECT_TRUE(TraceValues("form_open", "asset").empty());
    // Only a scene that reads touches the save: a bad name or file leaves a first launch's store empty.
    EXPECT_EQ(Store().HasSetting("levelUnlock1"), GetParam().scene == std::string("Empty"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableLevelTest,
                         ::testing::Values(UnusableLevel{"Missing", "Scenes/Missing.scene.json"},
                                           UnusableLevel{"Broken", "Nope"},
                                           UnusableLevel{"Empty", "the scene has no level controller"}),
                         [](const ::testing::TestParamInfo<UnusableLevel>& info) {
                             return std::string(info.param.scene);
                         });

}  // namespace
