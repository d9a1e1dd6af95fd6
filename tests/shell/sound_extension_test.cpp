/*
 * Plays sounds by table id through the game's sound helpers and checks what arrives at the
 * framework's sound component and at an audio device on the dummy driver. A request goes from a
 * row of the "Sound" table to a sound group, then to an agent of that group and a device voice.
 * Effects pass through SfxExtend, which also obeys the saved sfx setting, while music goes
 * straight to SoundExtension. Most checks compare three views: the agents, the device's voices and
 * the trace lines. A Tick between request and check lets the sound start.
 */
#include "shell/sound_extension.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "framework/sound_component.h"
#include "shell/asset_utility.h"
#include "shell/data_rows.h"
#include "shell/data_table_extension.h"
#include "shell/save_data.h"
#include "shell/sfx_extend.h"
#include "tests/shell/framework_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Vostrel::SoundExtension;

// The sound groups exactly as the boot scene sets them up.
std::vector<fw::SoundGroupDesc> BootSceneSoundGroups() {
    std::ifstream in(PARKOUR_BINARY_DIR "/GameMain/Scenes/Boot.scene.json");
    const auto scene = nlohmann::json::parse(in);
    // Walks the object tree with an explicit stack, so sound components on nested children are
    // found as well as those on top-level objects.
    std::vector<nlohmann::json> stack(scene["objects"].begin(), scene["objects"].end());
    std::vector<fw::SoundGroupDesc> groups;
    while (!stack.empty()) {
        // A copy, because the pop on the next line would leave a reference dangling.
        const nlohmann::json node = stack.back();
        stack.pop_back();
        for (const auto& c : node.value("components", nlohmann::json::array())) {
            if (c["type"] != "SoundComponent") continue;
            for (const auto& g : c["soundGroups"]) {
                // The values fill SoundGroupDesc by position, so their order must follow the order
                // of its fields.
                groups.push_back({g["name"], g["agentCount"], g["volume"], g["mute"]});
            }
        }
        for (const auto& child : node.value("children", nlohmann::json::array())) stack.push_back(child);
    }
    return groups;
}

// The framework fixture with an audio device on the dummy driver (the runtime updates it), a sound component with the boot scene's
// groups, and the game's "Sound" table loaded.
class SoundExtensionTest : public FrameworkFixture {
protected:
    void SetUp() override {
        std::string error;
        // The device opens before the framework starts and closes after it is torn down, so it is
        // there for as long as the sound component may use it.
        ASSERT_TRUE(m_device.Open({.driver = eng::AudioDriver::Dummy}, &error)) << error;
        FrameworkFixture::SetUp();
        eng::SceneObject* holder =
            eng::SceneObject::CreateIn(*eng::Subsystems::Get<eng::SceneManager>().GetSceneByName("Boot"), "Sound");
        // An inactive holder keeps the component from waking when it is added, so its groups are
        // in place before it starts.
        holder->SetActive(false);
        m_sound = holder->AddComponent<fw::SoundComponent>();
        m_sound->soundGroups = BootSceneSoundGroups();
        holder->SetActive(true);
        // Runs once the sound component exists, so that GameEntry::Sound() can hand it out; the
        // next line confirms it.
        Vostrel::GameEntry::InitBuiltinComponents();
        ASSERT_EQ(Vostrel::GameEntry::Sound(), m_sound);

        Vostrel::DataTableExtension::LoadDataTable(Vostrel::GameEntry::DataTable(), "Sound",
                                                   Vostrel::AssetUtility::GetDataTableAsset("Sound", false), {});
        Tick(2);
        ASSERT_NE(Vostrel::GameEntry::DataTable()->GetDataTable<Vostrel::DRSound>(), nullptr);
        // SaveData is shared by the whole process. TearDown puts this value back, so a test may
        // switch effects off freely.
        m_savedSfx = SaveData::Instance().sfx;
        // Drops whatever set-up traced, so the tests can count lines from zero.
        m_trace.clear();
    }

    void TearDown() override {
        SaveData::Instance().sfx = m_savedSfx;
        FrameworkFixture::TearDown();
        m_device.Close();
    }

    // The device's current volume for a sound's serial id; -1 when it is not playing.
    float VolumeOf(int serialId) const {
        const fw::SoundAgent* agent = m_sound->GetSoundAgent(serialId);
        return agent ? m_device.FindVoice(agent->voiceId)->effectiveVolume : -1.0f;
    }

    std::vector<nlohmann::json> SoundTraceLines() const {
        std::vector<nlohmann::json> lines;
        for (const auto& line : m_trace) {
            if (line["event"] == "sound") lines.push_back(line);
        }
        return lines;
    }

    // Captures from the fixture's construction on, set-up included. Tests that expect no warnings
    // at all open a capture of their own.
    eng::LogCapture m_log;
    eng::AudioDevice m_device;
    fw::SoundComponent* m_sound = nullptr;
    bool m_savedSfx = true;
};

// 17 ids. 101 is left out because the table has no such row, which a later test relies on.
const int kEffectIds[] = {100, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 200};

TEST_F(SoundExtensionTest, WithEffectsOffEffectIdsPlayNothingWhileTheMusicStillPlays) {
    SaveData::Instance().sfx = false;
    for (int id : kEffectIds) SfxExtend::NewPlaySound(m_sound, id, "Sfx");
    const auto menu = SoundExtension::PlaySound(m_sound, 0, "Backg");
    ASSERT_TRUE(menu);
    Tick();
    EXPECT_TRUE(m_sound->IsPlayingSound(*menu));
    EXPECT_NEAR(VolumeOf(*menu), 0.6f, 1e-5f) << "the group's volume 1 x the row's 0.6";
    ASSERT_EQ(m_device.Voices().size(), 1u) << "no effect reached the device";
    // The one line belongs to the menu music: an effect that is switched off leaves no trace line
    // either.
    EXPECT_EQ(SoundTraceLines().size(), 1u);

    // The second track takes over the group's only agent, which ends the menu music without an
    // explicit stop.
    const auto tower = SoundExtension::PlaySound(m_sound, 1, "Backg");
    ASSERT_TRUE(tower);
    Tick();
    EXPECT_TRUE(m_sound->IsPlayingSound(*tower));
    EXPECT_FALSE(m_sound->IsPlayingSound(*menu)) << "the music group has one agent";

    SaveData::Instance().sfx = true;
    for (int id : kEffectIds) SfxExtend::NewPlaySound(m_sound, id, "Sfx");
    Tick();
    // 8 effect voices and 1 music voice make 9.
    EXPECT_EQ(m_device.Voices().size(), 9u) << "every effect id plays again, up to the group's 8 agents";
    // 2 music requests and 17 effects make 19 lines. A line stands for a request that was passed
    // on, so it counts effects that found no free agent or were replaced.
    EXPECT_EQ(SoundTraceLines().size(), 2u + std::size(kEffectIds));
}

TEST_F(SoundExtensionTest, SwitchingEffectsOffLeavesAPlayingEffectAlone) {
    SfxExtend::NewPlaySound(m_sound, 100, "Sfx");
    Tick();
    ASSERT_EQ(m_device.Voices().size(), 1u);
    // The setting is consulted when a sound is requested. Id 102 below is dropped, while the voice
    // started by id 100 stays.
    SaveData::Instance().sfx = false;
    SfxExtend::NewPlaySound(m_sound, 102, "Sfx");
    Tick();
    const auto voices = m_device.Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NE(voices[0].clipName.find("sfx_death.ogg"), std::string::npos) << voices[0].clipName;
}

TEST_F(SoundExtensionTest, ARowBecomesAPlayRequestForItsAssetWithItsValues) {
    const auto music = SoundExtension::PlaySound(m_sound, 0, "Backg");
    const auto jump = SoundExtension::PlaySound(m_sound, 102, "Sfx");
    // The two sounds go to different groups, so neither takes the other's agent.
    ASSERT_TRUE(music && jump);
    Tick();
    const fw::SoundAgent* agent = m_sound->GetSoundAgent(*music);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->assetName, "Assets/GameMain/Mp3/music_menu.ogg");
    EXPECT_EQ(agent->params.priority, 1);
    EXPECT_TRUE(agent->params.loop);
    EXPECT_FLOAT_EQ(agent->params.volumeInSoundGroup, 0.6f);
    EXPECT_FLOAT_EQ(agent->params.spatialBlend, 0.0f);
    EXPECT_TRUE(m_device.FindVoice(agent->voiceId)->loop);
    agent = m_sound->GetSoundAgent(*jump);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->assetName, "Assets/GameMain/Mp3/sfx_jump.ogg");
    EXPECT_EQ(agent->params.priority, 2);
    EXPECT_FALSE(agent->params.loop);
}

TEST_F(SoundExtensionTest, TheTraceLineCarriesTheTableIdAndTheGroup) {
    // The effect goes first and uses up serial id 1. The music then gets serial id 2 for table id
    // 1, so the two kinds of id can't be confused in the check.
    SoundExtension::PlaySound(m_sound, 200, "Sfx");
    SoundExtension::PlaySound(m_sound, 1, "Backg");
    // Read without a Tick: the line is written during the PlaySound call itself.
    const auto lines = SoundTraceLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["id"], 200);
    EXPECT_EQ(lines[0]["group"], "Sfx");
    EXPECT_EQ(lines[1]["id"], 1) << "the table id, not the framework's serial id 2";
    EXPECT_EQ(lines[1]["group"], "Backg");
}

TEST_F(SoundExtensionTest, AMissingRowPlaysNothingAndReportsNothing) {
    // Opened after set-up, so the zero count below covers only the two requests for missing rows.
    const eng::LogCapture log;
    EXPECT_FALSE(SoundExtension::PlaySound(m_sound, 101, "Sfx"));
    SfxExtend::NewPlaySound(m_sound, 999, "Sfx");
    Tick(2);
    EXPECT_TRUE(m_device.Voices().empty());
    EXPECT_TRUE(SoundTraceLines().empty());
    EXPECT_EQ(log.Count(eng::LogLevel::Warn) + log.Count(eng::LogLevel::Error), 0) << log.Text();
}

TEST_F(SoundExtensionTest, AnUnknownGroupIsPassedOnAndTheFrameworkRefusesIt) {
    // Row 104 exists, so the request gets past the table lookup and fails only at the group name.
    EXPECT_FALSE(SoundExtension::PlaySound(m_sound, 104, "Music"));
    EXPECT_TRUE(m_log.Contains("no sound group 'Music'", eng::LogLevel::Error));
    Tick();
    EXPECT_TRUE(m_device.Voices().empty());
    EXPECT_TRUE(SoundTraceLines().empty());
}

TEST_F(SoundExtensionTest, GroupHelpersIgnoreEmptyAndUnknownNames) {
    const eng::LogCapture log;
    struct Case {
        const char* group;
        bool muted;
        float volume;
    };
    // Each case holds the state before any change. An empty or unknown group reads as muted with
    // volume 0, a real one as unmuted at full volume.
    const Case cases[] = {{"", true, 0.0f}, {"Ambience", true, 0.0f}, {"Backg", false, 1.0f}, {"Sfx", false, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(SoundExtension::IsMuted(m_sound, c.group), c.muted) << "'" << c.group << "'";
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(m_sound, c.group), c.volume) << "'" << c.group << "'";
        SoundExtension::Mute(m_sound, c.group, true);
        SoundExtension::SetVolume(m_sound, c.group, 0.25f);
        EXPECT_TRUE(SoundExtension::IsMuted(m_sound, c.group)) << "'" << c.group << "'";
        // Setting 0.25 on an empty or unknown group has no effect, so it still reads 0. A real
        // group returns 0.25 although it is muted at this point, so muting does not alter the
        // stored volume.
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(m_sound, c.group), c.muted ? 0.0f : 0.25f) << "'" << c.group << "'";
    }
    EXPECT_EQ(m_sound->SoundGroupCount(), 2) << "no helper makes a group";
    EXPECT_EQ(log.Count(eng::LogLevel::Warn) + log.Count(eng::LogLevel::Error), 0) << log.Text();

    // A missing component also reads as muted, but this time with an error. It comes after the
    // zero count above, which it would otherwise spoil.
    EXPECT_TRUE(SoundExtension::IsMuted(nullptr, "Backg"));
    EXPECT_TRUE(m_log.Contains("no sound component", eng::LogLevel::Error));
}

TEST_F(SoundExtensionTest, MusicAtVolumeZeroPlaysOnAndIsHeardAgainAtOne) {
    const auto music = SoundExtension::PlaySound(m_sound, 0, "Backg");
    ASSERT_TRUE(music);
    Tick();
    SoundExtension::SetVolume(m_sound, "Backg", 0.0f);
    // No Tick is needed: a change to the group's volume reaches the playing voice within the call.
    EXPECT_FLOAT_EQ(VolumeOf(*music), 0.0f);
    // 300 frames of 1/60 s are 5 s of silence, during which the voice must stay alive.
    Tick(300);
    EXPECT_TRUE(m_sound->IsPlayingSound(*music)) << "the music loops on at volume 0";
    SoundExtension::SetVolume(m_sound, "Backg", 1.0f);
    EXPECT_NEAR(VolumeOf(*music), 0.6f, 1e-5f);

    SoundExtension::Mute(m_sound, "Backg", true);
    EXPECT_FLOAT_EQ(VolumeOf(*music), 0.0f);
    // Unmuting brings back 1 x 0.6 without another SetVolume, since the group kept its volume
    // while muted.
    SoundExtension::Mute(m_sound, "Backg", false);
    EXPECT_NEAR(VolumeOf(*music), 0.6f, 1e-5f);
}

TEST_F(SoundExtensionTest, StopMusicWithNoMusicRememberedStopsNothing) {
    const auto music = SoundExtension::PlaySound(m_sound, 0, "Backg");
    Tick();
    // The music was started through SoundExtension alone, so no music id was remembered for
    // StopMusic to act on. The 90 frames after it, 1.5 s, leave time for a stop that is not
    // immediate.
    SoundExtension::StopMusic(m_sound);
    Tick(90);
    EXPECT_TRUE(m_sound->IsPlayingSound(*music));
}

}  // namespace
