#pragma once
// A running framework with the UI and the form table (the shell's UI fixture), the gameplay components
// registered, the 14 skins in GameResources, a HUD double published and an empty active "Level" scene for the
// course builder. Time runs at a fixed 60 frames per second.
#include "engine/audio/audio_device.h"
#include "engine/core/signal.h"
#include "engine/core/subsystems.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/runtime/frame_step.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "framework/sound_component.h"
#include "gameplay/character_collider.h"
#include "gameplay/game_data.h"
#include "gameplay/game_hud.h"
#include "gameplay/gameplay_registration.h"
#include "gameplay/player.h"
#include "shell/game_mgr.h"
#include "shell/game_resources.h"
#include "shell/save_data.h"
#include "tests/gameplay/course_builder.h"
#include "tests/gameplay/hud_double.h"
#include "tests/shell/ui_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LevelFixture : public UIFixture {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_audio.Open({.driver = eng::AudioDriver::Dummy}, &error)) << error;
        UIFixture::SetUp();
        AddSoundEffects();
        RegisterGameplayComponents();
        eng::SceneManager& scenes = eng::Subsystems::Get<eng::SceneManager>();
        m_level = &scenes.CreateScene("Level");
        scenes.SetActiveScene(m_level);
        for (int n = 1; n <= SaveData::kSkinCount; ++n) {
            auto skin = eng::LoadTemplateFile(
                fmt::format(PARKOUR_BINARY_DIR "/GameMain/Res/Skin/Character_{}_Prefab.prefab", n));
            ASSERT_TRUE(skin) << skin.Error();
            GameResources::Instance().AddSkin(std::make_shared<const eng::Template>(std::move(skin.Value())));
        }
        m_hudObject = eng::SceneObject::CreateIn(*m_level, "GameForm");
        m_hud = m_hudObject->AddComponent<HudDouble>();
        GameHud::SetInstance(m_hud);
        m_course.emplace(m_level);
    }

    void TearDown() override {
        m_keyStep.Disconnect();
        GameHud::SetInstance(nullptr);
        GameMgr::isGame = false;
        UIFixture::TearDown();
        m_audio.Close();
    }

    // The ids of the sounds played so far, in order.
    std::vector<int> SoundIds() const {
        std::vector<int> ids;
        for (const auto& line : Events("sound")) ids.push_back(line["id"].get<int>());
        return ids;
    }

    // The player and the level controller over the checkpoints built so far; the controller starts (gathers the
    // checkpoints) at the next tick.
    void AddPlayerAndController(const course::PlayerDesc& desc = {}, const std::vector<std::string>& skinsAd = {}) {
        m_rig = m_course->AddPlayer(desc);
        m_player = m_rig.player;
        m_controller = m_course->AddLevelController(m_player, skinsAd);
        Tick();
    }

    // What the play procedure does to start a run: isGame, then the controller's run start; the player starts on
    // the next tick.
    void StartRun() {
        GameMgr::isGame = true;
        m_controller->GameLuanch();
        Tick();
    }

    void TickSeconds(float seconds) { Tick(static_cast<int>(std::lround(seconds / kFrame))); }

    // Holds or releases a key from the next frame on, as the scripted input would (in the frame's input phase).
    void Hold(eng::KeyCode key, bool down = true) {
        m_keyChanges.push_back({key, down});
        if (!m_keyStep.Connected()) {
            m_keyStep = m_runtime->AddStep({"test keys",
                                            eng::FramePhase::Input,
                                            200,
                                            [this] {
                                                for (const auto& [changed, isDown] : m_keyChanges)
                                                    eng::Input::SetKeyState(changed, isDown);
                                                m_keyChanges.clear();
                                            },
                                            {}});
        }
    }
    void Release(eng::KeyCode key) { Hold(key, false); }

    eng::Vector3 BodyPosition() const { return m_player->GetTransform()->Position(); }

    std::vector<nlohmann::json> Events(const std::string& event) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : m_trace) {
            if (line["event"] == event) out.push_back(line);
        }
        return out;
    }

    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> out;
        for (const auto& line : Events("analytics")) {
            if (line["kind"] == "event") out.push_back(line["name"].get<std::string>());
        }
        return out;
    }

    eng::Scene* m_level = nullptr;
    eng::SceneObject* m_hudObject = nullptr;
    HudDouble* m_hud = nullptr;
    std::optional<course::CourseBuilder> m_course;
    course::PlayerRig m_rig;
    Player* m_player = nullptr;
    GameData* m_controller = nullptr;

private:
    // The effects group of the boot scene and the "Sound" table, so the runners' effects play and are traced.
    void AddSoundEffects() {
        std::filesystem::copy(PARKOUR_BINARY_DIR "/GameMain/Mp3", m_data.Path() / "Mp3",
                              std::filesystem::copy_options::recursive);
        eng::SceneObject* framework = eng::Subsystems::Get<eng::SceneManager>().FindObject("Framework");
        ASSERT_NE(framework, nullptr);
        eng::SceneObject* holder = eng::SceneObject::Create("Sound", framework);
        holder->SetActive(false);
        holder->AddComponent<fw::SoundComponent>()->soundGroups = {{"Sfx", 4, 1.0f, false}};
        holder->SetActive(true);
        Vostrel::GameEntry::InitBuiltinComponents();
        Vostrel::DataTableExtension::LoadDataTable(Vostrel::GameEntry::DataTable(), "Sound",
                                                   Vostrel::AssetUtility::GetDataTableAsset("Sound", false), {});
        Tick(2);
        ASSERT_NE(Vostrel::GameEntry::DataTable()->GetDataTable<Vostrel::DRSound>(), nullptr);
    }

    eng::AudioDevice m_audio;
    std::vector<std::pair<eng::KeyCode, bool>> m_keyChanges;
    eng::Connection m_keyStep;
};
