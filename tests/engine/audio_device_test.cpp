/*
 * Drives an audio device on the dummy driver through opening, clip loading, playback, fades and
 * unloading. Time passes only as the tests hand seconds to Update, so a sound's end or a fade's
 * level can be checked at an exact moment. Play turns a clip into an integer voice id, which the
 * tests then pass to IsPlaying, FindVoice, SetVolume and Stop; an id of 0 means that nothing was
 * started. The open device is also registered in Subsystems, state shared by the whole process, so
 * one device has to close before another can open.
 */
#include "engine/audio/audio_device.h"

#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::AudioDevice;
using eng::PlayOptions;
using eng::Subsystems;

class AudioDeviceTest : public ::testing::Test {
protected:
    // The device is opened here and not in a constructor because ASSERT_TRUE returns from the
    // function it stands in, which a constructor does not allow. A fatal failure in SetUp also
    // keeps the test body from running on a closed device.
    void SetUp() override {
        eng::AudioDeviceSettings settings;
        settings.driver = eng::AudioDriver::Dummy;
        // Four channels are few enough for the priority test to fill the device with four voices.
        settings.channels = 4;
        std::string error;
        ASSERT_TRUE(m_device.Open(settings, &error)) << error;
    }

    // Builds a WAV in memory and names it after its length, so 0.5 gives "tone0.500000". A failed
    // load is recorded as a test failure and yields null.
    std::shared_ptr<eng::AudioClip> Clip(double seconds) {
        auto clip = m_device.LoadClip("tone" + std::to_string(seconds), test_support::MakeWav(seconds));
        EXPECT_TRUE(clip.Ok()) << clip.Error();
        return clip.Ok() ? clip.Value() : nullptr;
    }

    int Play(const std::shared_ptr<eng::AudioClip>& clip, PlayOptions options = {}) {
        return m_device.Play(clip, options);
    }

    // Declared before the device, so it is destroyed after it and outlives the device's own
    // teardown.
    eng::LogCapture m_log;
    AudioDevice m_device;
};

TEST_F(AudioDeviceTest, OpensTheDummyDriverAsTheOneCurrentDevice) {
    EXPECT_TRUE(m_device.IsOpen());
    EXPECT_EQ(m_device.DriverName(), "dummy");
    EXPECT_EQ(m_device.ChannelCount(), 4);
    EXPECT_EQ(Subsystems::Find<AudioDevice>(), &m_device);

    AudioDevice second;
    std::string error;
    // The refused object is used again at the end of the test: once the first device has closed,
    // the same object must open.
    EXPECT_FALSE(second.Open({.driver = eng::AudioDriver::Dummy}, &error));
    EXPECT_NE(error.find("Another audio device is open"), std::string::npos) << error;

    auto clip = Clip(0.5);
    const int voice = Play(clip, {.loop = true});
    m_device.Close();
    EXPECT_EQ(Subsystems::Find<AudioDevice>(), nullptr);
    EXPECT_FALSE(m_device.IsPlaying(voice));
    // The test still holds the clip, so the object survives Close while its samples do not;
    // playing it then gives 0.
    EXPECT_FALSE(clip->IsLoaded()) << "a closed device frees its clips";
    EXPECT_EQ(Play(clip), 0);
    EXPECT_TRUE(second.Open({.driver = eng::AudioDriver::Dummy}, &error)) << error;
}

// Uses plain TEST because the fixture's open device would make Open fail for another reason and
// would also be found in Subsystems.
TEST(AudioDeviceSettingsTest, RefusesOutOfRangeSettingsNamingThem) {
    struct Case {
        eng::AudioDeviceSettings settings;
        const char* named;
    };
    // Each row sets one field and leaves the others at their defaults, so the error can only be
    // about that field. The expected text holds both the setting and the refused value.
    const Case cases[] = {{{.frequency = 4000}, "frequency 4000"},
                          {{.channels = 0}, "channel count 0"},
                          {{.bufferSamples = 64}, "buffer size 64"}};
    for (const Case& c : cases) {
        AudioDevice device;
        std::string error;
        EXPECT_FALSE(device.Open(c.settings, &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(Subsystems::Find<AudioDevice>(), nullptr);
    }
}

TEST_F(AudioDeviceTest, DecodesOggFilesAndCachesThemByPath) {
    const std::string file = PARKOUR_SOURCE_DIR "/GameMain/Mp3/sfx_coin.ogg";
    auto first = m_device.LoadClip(std::filesystem::path(file));
    ASSERT_TRUE(first.Ok()) << first.Error();
    EXPECT_EQ(first.Value()->Name(), file);
    EXPECT_NEAR(first.Value()->LengthSeconds(), 0.2f, 0.01f);
    auto again = m_device.LoadClip(std::filesystem::path(file));
    ASSERT_TRUE(again.Ok());
    // Compares the shared pointers, so the second load has to return the very same clip and not an
    // equal copy.
    EXPECT_EQ(again.Value(), first.Value());
    EXPECT_EQ(m_device.CachedClipCount(), 1);

    auto missing = m_device.LoadClip(std::filesystem::path("/nonexistent/boom.ogg"));
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().find("/nonexistent/boom.ogg"), std::string::npos) << missing.Error();
    auto garbage = m_device.LoadClip("notes.txt", "these are not samples");
    ASSERT_FALSE(garbage.Ok());
    EXPECT_NE(garbage.Error().find("notes.txt"), std::string::npos) << garbage.Error();
    // Neither the missing file nor the undecodable bytes may leave an entry behind; the count
    // stays at the one good clip.
    EXPECT_EQ(m_device.CachedClipCount(), 1);
}

TEST_F(AudioDeviceTest, ASoundEndsAfterItsLengthUnlessItLoops) {
    auto clip = Clip(0.5);
    ASSERT_NEAR(clip->LengthSeconds(), 0.5f, 1e-4f);
    const int once = Play(clip, {.volume = 0.7f, .priority = 3});
    const int looped = Play(clip, {.loop = true});
    ASSERT_GT(once, 0);
    ASSERT_GT(looped, once);

    const auto voices = m_device.Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Voices are listed oldest first, and ids grow with each sound started.
    EXPECT_EQ(voices[0].id, once);
    EXPECT_EQ(voices[0].clipName, clip->Name());
    EXPECT_FLOAT_EQ(voices[0].volume, 0.7f);
    EXPECT_FALSE(voices[0].loop);
    EXPECT_EQ(voices[0].priority, 3);
    EXPECT_TRUE(voices[1].loop);

    // The clip lasts 0.5 s: at 0.45 s it still plays, and at 0.55 s it is over.
    m_device.Update(0.45f);
    EXPECT_TRUE(m_device.IsPlaying(once));
    m_device.Update(0.1f);
    EXPECT_FALSE(m_device.IsPlaying(once));
    for (int i = 0; i < 20; ++i) m_device.Update(0.25f);
    EXPECT_TRUE(m_device.IsPlaying(looped));
    // Elapsed time runs on across repeats and is not the position in the 0.5 s clip: 0.45 + 0.1 +
    // 20 * 0.25 = 5.55.
    EXPECT_NEAR(m_device.FindVoice(looped)->elapsedSeconds, 5.55, 1e-4);
}

TEST_F(AudioDeviceTest, AFullDeviceGivesTheLowestOldestChannelOnlyToAHigherPriority) {
    struct Case {
        int priority;
        int replaced;  // index of the voice that loses its channel; -1 = the new sound is refused
    };
    // Playing: priorities 2, 0, 1, 0 (oldest first).
    const Case cases[] = {{3, 1}, {1, 1}, {0, -1}, {-5, -1}};
    auto clip = Clip(1.0);
    for (const Case& c : cases) {
        // Frees all four channels, so that each case starts from the same set of voices.
        m_device.StopAll();
        std::vector<int> voices;
        for (int priority : {2, 0, 1, 0}) voices.push_back(Play(clip, {.loop = true, .priority = priority}));
        const int added = Play(clip, {.priority = c.priority});
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(m_device.IsPlaying(voices[i]), i != c.replaced)
                << "new priority " << c.priority << ", voice " << i;
        }
        EXPECT_EQ(added > 0, c.replaced >= 0) << "new priority " << c.priority;
        EXPECT_EQ(m_device.IsPlaying(added), c.replaced >= 0);
        EXPECT_EQ(m_device.Voices().size(), 4u);
    }
}

TEST_F(AudioDeviceTest, AFadeOutLowersTheVolumeAndEndsTheSoundWhenItsTimeIsUp) {
    auto clip = Clip(0.5);
    // Looping keeps the 0.5 s clip alive through the one-second fade; otherwise it could end by
    // its own length.
    const int voice = Play(clip, {.volume = 0.8f, .loop = true});
    const int other = Play(clip, {.loop = true});
    m_device.Stop(voice, 1.0f);
    m_device.Update(0.5f);
    auto info = m_device.FindVoice(voice);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->fadingOut);
    // Halfway through the fade the voice is heard at 0.8 * 0.5 = 0.4, while its set volume stays
    // 0.8.
    EXPECT_NEAR(info->effectiveVolume, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(info->volume, 0.8f);
    // At 0.95 s the fade is still running; the next step takes it to 1.05 s, past its end.
    m_device.Update(0.45f);
    EXPECT_TRUE(m_device.IsPlaying(voice));
    m_device.Update(0.1f);
    EXPECT_FALSE(m_device.IsPlaying(voice));

    m_device.Stop(other);
    EXPECT_FALSE(m_device.IsPlaying(other)) << "no fade stops at once";
}

TEST_F(AudioDeviceTest, VolumeChangesApplyToThePlayingVoiceAndFadesGoOnFromThem) {
    auto clip = Clip(0.5);
    const int voice = Play(clip, {.volume = 1.0f, .loop = true, .fadeInSeconds = 1.0f});
    EXPECT_FLOAT_EQ(m_device.FindVoice(voice)->effectiveVolume, 0.0f);
    m_device.Update(0.5f);
    EXPECT_NEAR(m_device.FindVoice(voice)->effectiveVolume, 0.5f, 1e-4f);
    EXPECT_TRUE(m_device.SetVolume(voice, 0.6f));
    // The fade is a factor on the set volume: halfway in, the new 0.6 is heard as 0.3. Once the
    // second is over the factor stays at 1, so the full 0.6 is reached.
    EXPECT_NEAR(m_device.FindVoice(voice)->effectiveVolume, 0.3f, 1e-4f);
    m_device.Update(1.0f);
    EXPECT_NEAR(m_device.FindVoice(voice)->effectiveVolume, 0.6f, 1e-4f);
    // A volume above the range is clamped to 1 and still reported as applied.
    EXPECT_TRUE(m_device.SetVolume(voice, 7.0f));
    EXPECT_FLOAT_EQ(m_device.FindVoice(voice)->volume, 1.0f);
    EXPECT_TRUE(m_device.SetVolume(voice, 0.0f));
    EXPECT_TRUE(m_device.IsPlaying(voice)) << "volume 0 is silence, not a stop";

    m_device.Stop(voice);
    // False means that no such voice is playing, whether it was stopped or never existed.
    EXPECT_FALSE(m_device.SetVolume(voice, 0.5f));
    EXPECT_FALSE(m_device.SetVolume(12345, 0.5f));
}

TEST_F(AudioDeviceTest, UnloadingClipsStopsTheirVoices) {
    auto clip = Clip(0.5);
    const int voice = Play(clip, {.loop = true});
    m_device.UnloadClips();
    EXPECT_FALSE(m_device.IsPlaying(voice));
    EXPECT_FALSE(clip->IsLoaded());
    EXPECT_EQ(m_device.CachedClipCount(), 0);
    // The device is still open here; the play is refused because the clip has lost its samples.
    EXPECT_EQ(Play(clip), 0);
}

}  // namespace
