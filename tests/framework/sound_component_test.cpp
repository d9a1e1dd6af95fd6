/*
 * Plays generated clips through a dummy audio device and steps the runtime frame by frame to check
 * groups, volumes, priorities and stopping. PlaySound returns a serial id at once; the clip loads
 * in a later Tick and takes an agent in its group, and that agent's voice id leads to the voice on
 * the device. The tests compare both ends of this chain, the component's answers and the device's
 * voices. The device is opened before the runtime is made and outlives it.
 */
#include "framework/sound_component.h"

#include "engine/audio/audio_device.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "engine/core/trace.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "framework/base_component.h"
#include "framework/resource_component.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture writes these clips to Sounds/ in the data folder, which the component addresses
// through the Assets/GameMain/ prefix.
constexpr const char* kShort = "Assets/GameMain/Sounds/short.wav";  // 0.2 s
constexpr const char* kLong = "Assets/GameMain/Sounds/long.wav";    // 3 s

class SoundComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.Write("Sounds/short.wav", test_support::MakeWav(0.2));
        m_data.Write("Sounds/long.wav", test_support::MakeWav(3.0));
        eng::Application::Reset();
        eng::Application::SetDataPath(m_data.Path());
        eng::Application::SetPlatform(eng::Platform::Editor);
        std::string error;
        // The dummy driver needs no sound hardware, so the tests also run on a machine without
        // any.
        ASSERT_TRUE(m_device.Open({.driver = eng::AudioDriver::Dummy}, &error)) << error;
        m_runtime = std::make_unique<eng::Runtime>();

        eng::Scene& scene = eng::Subsystems::Get<eng::SceneManager>().CreateScene("Test");
        eng::SceneObject* root = eng::SceneObject::CreateIn(scene, "Framework");
        root->AddComponent<fw::BaseComponent>();
        root->AddComponent<fw::ResourceComponent>();
        // Inactive while its fields are set, as a scene file's loader does it: the component reads them on waking.
        eng::SceneObject* holder = eng::SceneObject::CreateIn(scene, "Sound");
        holder->SetActive(false);
        m_sound = holder->AddComponent<fw::SoundComponent>();
        // Name, agent count, volume and mute. Later tests build on these numbers: Music has one
        // agent at half volume, Effects has two at full volume.
        m_sound->soundGroups = {{"Music", 1, 0.5f, false}, {"Effects", 2, 1.0f, false}};
        holder->SetActive(true);
        Tick();
    }

    // Shutting the framework down first lets its components go while the runtime and the device
    // are still there.
    void TearDown() override {
        fw::Framework::Shutdown();
        m_runtime.reset();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) m_runtime->Tick();
    }

    // Gives -1 for a sound without an agent. No real volume is negative, so a check for silence
    // can't pass on a sound that has ended. An agent's voice must exist on the device, as the
    // result is used without a null check.
    float VolumeOf(int serialId) const {
        const fw::SoundAgent* agent = m_sound->GetSoundAgent(serialId);
        if (!agent) return -1.0f;
        return m_device.FindVoice(agent->voiceId)->effectiveVolume;
    }

    eng::LogCapture m_log;
    test_support::TempDir m_data{"parkour_sound"};
    // Declared before m_runtime, so it is destroyed after it even when a test ends early.
    eng::AudioDevice m_device;
    std::unique_ptr<eng::Runtime> m_runtime;
    fw::SoundComponent* m_sound = nullptr;
};

TEST_F(SoundComponentTest, MakesItsGroupsFromItsFields) {
    ASSERT_EQ(m_sound->SoundGroupCount(), 2);
    const fw::SoundGroup* music = m_sound->GetSoundGroup("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->AgentCount(), 1);
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    EXPECT_FALSE(music->Mute());
    EXPECT_EQ(m_sound->GetSoundGroup("Effects")->AgentCount(), 2);
    EXPECT_EQ(m_sound->GetSoundGroup("music"), nullptr) << "names match exactly";
    EXPECT_FALSE(m_sound->HasSoundGroup(""));

    // The three refusals are a name already in use, an agent count of 33, and an empty name. The
    // fourth call passes and keeps its mute flag.
    EXPECT_FALSE(m_sound->AddSoundGroup({"Music", 1, 1.0f, false}));
    EXPECT_FALSE(m_sound->AddSoundGroup({"Huge", 33, 1.0f, false}));
    EXPECT_FALSE(m_sound->AddSoundGroup({"", 1, 1.0f, false}));
    EXPECT_TRUE(m_sound->AddSoundGroup({"Voice", 1, 1.0f, true}));
    EXPECT_TRUE(m_sound->GetSoundGroup("Voice")->Mute());
    EXPECT_TRUE(m_log.Contains("agent count 33", eng::LogLevel::Error));
}

TEST_F(SoundComponentTest, PlaysInALaterFrameAtTheGroupVolumeTimesItsOwn) {
    const int first = m_sound->PlaySound(kLong, "Music", 0, {.loop = true, .volumeInSoundGroup = 0.6f});
    const int second = m_sound->PlaySound(kShort, "Effects");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_TRUE(m_sound->IsLoadingSound(first));
    EXPECT_FALSE(m_sound->IsPlayingSound(first)) << "the clip loads in a later frame";

    Tick();
    EXPECT_FALSE(m_sound->IsLoadingSound(first));
    ASSERT_TRUE(m_sound->IsPlayingSound(first));
    // Music's 0.5 times the sound's own 0.6 gives 0.3.
    EXPECT_NEAR(VolumeOf(first), 0.3f, 1e-5f);
    EXPECT_NEAR(VolumeOf(second), 1.0f, 1e-5f);
    const fw::SoundAgent* agent = m_sound->GetSoundAgent(first);
    EXPECT_EQ(agent->assetName, kLong);
    EXPECT_TRUE(m_device.FindVoice(agent->voiceId)->loop);

    // With the tick above this makes 21 frames, or 0.35 s at 60 frames a second: past the 0.2 s
    // clip but well within the 3 s one. The ended sound also gives its agent back.
    Tick(20);
    EXPECT_FALSE(m_sound->IsPlayingSound(second)) << "a 0.2 s sound has ended after 21 frames";
    EXPECT_TRUE(m_sound->GetSoundGroup("Effects")->Agents().empty());
    EXPECT_TRUE(m_sound->IsPlayingSound(first));
}

TEST_F(SoundComponentTest, GroupVolumeAndMuteApplyAtOnceToPlayingSounds) {
    const int music = m_sound->PlaySound(kLong, "Music", 0, {.volumeInSoundGroup = 0.5f});
    const int quiet = m_sound->PlaySound(kLong, "Effects", 0, {.mute = true});
    Tick();
    fw::SoundGroup* group = m_sound->GetSoundGroup("Music");
    // No tick follows, so the new volume has to reach the voice inside the call: 1.0 * 0.5 = 0.5,
    // up from 0.25.
    group->SetVolume(1.0f);
    EXPECT_NEAR(VolumeOf(music), 0.5f, 1e-5f);
    group->SetMute(true);
    EXPECT_FLOAT_EQ(VolumeOf(music), 0.0f);
    EXPECT_TRUE(m_sound->IsPlayingSound(music)) << "muted sounds play on";
    group->SetMute(false);
    // Volumes above 1 are cut to 1, which leaves the sound at the 0.5 it had before the mute.
    group->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(group->Volume(), 1.0f);
    EXPECT_NEAR(VolumeOf(music), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(VolumeOf(quiet), 0.0f) << "a sound muted in its group stays silent";
}

TEST_F(SoundComponentTest, AFullGroupReplacesItsLowestPriorityThenOldestSound) {
    const int a = m_sound->PlaySound(kLong, "Effects", 0, {.priority = 1});
    const int b = m_sound->PlaySound(kLong, "Effects", 0, {.priority = 0});
    Tick();
    // Both Effects agents are taken, by a with priority 1 and b with priority 0, so the newcomer
    // displaces b.
    const int c = m_sound->PlaySound(kLong, "Effects", 0, {.priority = 0});
    Tick();
    EXPECT_TRUE(m_sound->IsPlayingSound(a));
    EXPECT_FALSE(m_sound->IsPlayingSound(b));
    EXPECT_TRUE(m_sound->IsPlayingSound(c));
    // The group now holds a (1) and c (0). Priority decides before age: c goes although a is
    // older.
    const int d = m_sound->PlaySound(kLong, "Effects", 0, {.priority = 1});
    Tick();
    EXPECT_FALSE(m_sound->IsPlayingSound(c));
    // Now a and d share priority 1, so age decides and a, started first, makes room.
    const int e = m_sound->PlaySound(kLong, "Effects", 0, {.priority = 1});
    Tick();
    EXPECT_FALSE(m_sound->IsPlayingSound(a)) << "among equal priorities the oldest goes";
    EXPECT_TRUE(m_sound->IsPlayingSound(d));
    EXPECT_TRUE(m_sound->IsPlayingSound(e));
    EXPECT_EQ(m_sound->GetSoundGroup("Effects")->Agents().size(), 2u);
    EXPECT_EQ(m_device.Voices().size(), 2u) << "a replaced sound stops on the device";

    // With a single agent and equal priorities, a new sound simply takes over from the one
    // playing.
    const int music1 = m_sound->PlaySound(kLong, "Music");
    Tick();
    const int music2 = m_sound->PlaySound(kLong, "Music");
    Tick();
    EXPECT_FALSE(m_sound->IsPlayingSound(music1));
    EXPECT_TRUE(m_sound->IsPlayingSound(music2));
}

TEST_F(SoundComponentTest, ARequestForAnUnknownGroupIsRefusedAndLogged) {
    // 0 means refused. Ids handed out start at 1, so 0 can't be taken for a sound.
    EXPECT_EQ(m_sound->PlaySound(kShort, "Ambience"), 0);
    EXPECT_TRUE(m_log.Contains("no sound group 'Ambience'", eng::LogLevel::Error));
    Tick();
    EXPECT_TRUE(m_device.Voices().empty());
    EXPECT_EQ(m_sound->PlaySound(kShort, "Effects"), 1) << "a refused request takes no serial id";
}

TEST_F(SoundComponentTest, AMissingFileIsReportedAsAnAssetFailure) {
    std::vector<std::string> trace;
    // The listener refers to the local vector, so it is disconnected before the checks, while that
    // vector still exists.
    eng::Connection listener = eng::Trace::AddListener([&trace](const std::string& line) { trace.push_back(line); });
    // The request itself is accepted, as the group exists; the missing file shows up only when the
    // clip is loaded in the next frame.
    const int id = m_sound->PlaySound("Assets/GameMain/Sounds/none.ogg", "Effects");
    Tick();
    listener.Disconnect();
    EXPECT_FALSE(m_sound->IsLoadingSound(id));
    EXPECT_FALSE(m_sound->IsPlayingSound(id));
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("\"asset_failed\""), std::string::npos) << trace[0];
    EXPECT_NE(trace[0].find("none.ogg"), std::string::npos) << trace[0];
}

TEST_F(SoundComponentTest, StopsOneSoundWithAFadeAndAllSoundsAtOnce) {
    const int music = m_sound->PlaySound(kLong, "Music", 0, {.loop = true});
    const int effect = m_sound->PlaySound(kLong, "Effects");
    const int other = m_sound->PlaySound(kLong, "Effects");
    Tick();
    EXPECT_TRUE(m_sound->StopSound(music, 0.5f));
    // A fade of 0.5 s lasts 30 frames at 60 a second. After 27 frames (0.45 s) the sound must
    // still be there, and after 31 (about 0.52 s) it must be gone.
    Tick(27);
    EXPECT_TRUE(m_sound->IsPlayingSound(music)) << "still fading after 0.45 s";
    Tick(4);
    EXPECT_FALSE(m_sound->IsPlayingSound(music));
    EXPECT_FALSE(m_sound->StopSound(music)) << "an ended sound is no longer known";

    // There is no tick after this call, so the request is still loading when the loaded sounds are
    // stopped.
    const int loading = m_sound->PlaySound(kLong, "Effects");
    m_sound->StopAllLoadedSounds();
    EXPECT_FALSE(m_sound->IsPlayingSound(effect));
    EXPECT_FALSE(m_sound->IsPlayingSound(other));
    EXPECT_TRUE(m_device.Voices().empty());
    EXPECT_TRUE(m_sound->IsLoadingSound(loading)) << "loading sounds are not loaded sounds";
    // Stopping a sound that is still loading counts as a success and cancels it, so the next tick
    // starts no voice.
    EXPECT_TRUE(m_sound->StopSound(loading));
    Tick();
    EXPECT_FALSE(m_sound->IsPlayingSound(loading)) << "a sound stopped while loading never plays";
    EXPECT_TRUE(m_device.Voices().empty());
}

TEST_F(SoundComponentTest, ABoundSoundStopsWhenItsEntityGoes) {
    eng::SceneObject* owner = eng::SceneObject::Create("Owner");
    auto* entity = owner->AddComponent<fw::EntityLogic>();
    const int bound = m_sound->PlaySound(kLong, "Effects", 0, {.loop = true}, entity);
    // The control: the same clip in the same group without an owner, so its survival shows that
    // the owner's end stopped the other one.
    const int unbound = m_sound->PlaySound(kLong, "Effects", 0, {.loop = true});
    Tick();
    ASSERT_TRUE(m_sound->IsPlayingSound(bound));
    eng::Destroy(owner);
    // The bound sound must be gone within two frames of the Destroy call, not inside the call
    // itself.
    Tick(2);
    EXPECT_FALSE(m_sound->IsPlayingSound(bound));
    EXPECT_TRUE(m_sound->IsPlayingSound(unbound));
    EXPECT_EQ(m_device.Voices().size(), 1u);
}

}  // namespace
