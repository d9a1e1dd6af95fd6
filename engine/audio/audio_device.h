#pragma once
// eng::AudioDevice: the program's sound output over SDL's mixer. It opens the system's sound device, or SDL's
// "dummy" driver when none opens (and always when asked to, as headless runs and tests do), so a missing sound
// card never stops the game. It decodes clips (OGG, also WAV) and caches them by file, and plays them on a fixed
// number of channels with a volume, a loop flag and a priority.
//
// Playback is modelled by the device itself, in the time Update is given: a sound ends once its clip's length
// has passed (never, while it loops), a fade changes its volume step by step, and a fade-out ends it when its
// time is up. The mixer's channels follow that model, so every query answers the same under a fixed time step,
// with the dummy driver as with a real device. Update runs once per frame (the runtime calls it on the open device).
//
// Sounds are voices with ids counting up from 1; an id is never reused, so a voice that ended or lost its
// channel simply reads as not playing. One open device at a time: while open it is Subsystems::Find<AudioDevice>(),
// and the runtime updates it once per frame. Main thread only.
#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"
#include "engine/core/subsystems.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

enum class AudioDriver {
    Default,  // the system's sound device, or "dummy" when it does not open
    Dummy,    // SDL's "dummy" driver: mixes in the background and outputs nothing
};

struct AudioDeviceSettings {
    AudioDriver driver = AudioDriver::Default;
    int frequency = 44100;     // output rate (Hz, 8000..96000; default 44100)
    int channels = 32;         // sounds that can play at once (1..256; default 32)
    int bufferSamples = 1024;  // samples per mixing buffer (256..8192; default 1024): smaller reacts sooner
};

struct PlayOptions {
    float volume = 1.0f;         // 0..1 (default 1); clamped
    bool loop = false;           // play until stopped
    int priority = 0;            // when every channel is busy, a higher priority takes the lowest one's channel
    float fadeInSeconds = 0.0f;  // the volume rises from 0 over this time (seconds, >= 0; default 0 = at once)
    float pan = 0.0f;            // -1 left .. 1 right (default 0 = centre); clamped
};

// A playing sound as the device models it.
struct VoiceInfo {
    int id = 0;
    std::string clipName;
    int channel = -1;
    float volume = 1.0f;           // as last set, 0..1
    float effectiveVolume = 1.0f;  // with the fades applied: what the channel plays at
    bool loop = false;
    int priority = 0;
    double elapsedSeconds = 0.0;  // since it started
    bool fadingOut = false;
};

class AudioDevice {
public:
    AudioDevice() = default;
    // Closes the device if it is open.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the device and provides it (Subsystems::Find<AudioDevice>()) until Close. With AudioDriver::Default a device that does not open is logged as
    // a warning and the dummy driver is used instead. Fails (with the reason) for bad settings, when this or
    // another device is already open, or when even the dummy driver does not open.
    [[nodiscard]] bool Open(const AudioDeviceSettings& settings, std::string* error);
    // Stops every voice, frees every clip (they read as unloaded from then on) and releases the sound device.
    void Close();
    bool IsOpen() const { return m_open; }
    // SDL's name of the driver in use ("dummy", "pulseaudio", "alsa"...); empty while closed.
    const std::string& DriverName() const { return m_driverName; }
    int ChannelCount() const { return static_cast<int>(m_channels.size()); }

    // Decodes a sound file, or hands back the cached clip of that path. Fails, naming the file, when the device
    // is closed or the file is missing or not a sound the mixer can decode.
    [[nodiscard]] Result<std::shared_ptr<AudioClip>> LoadClip(const std::filesystem::path& file);
    // The same for a file's bytes already read, cached under `name` (its path); a cached name is not decoded again.
    [[nodiscard]] Result<std::shared_ptr<AudioClip>> LoadClip(const std::string& name, std::string_view bytes);
    int CachedClipCount() const { return static_cast<int>(m_clips.size()); }
    // Stops every voice and frees every cached clip.
    void UnloadClips();

    // Starts a voice on a free channel; when none is free, on the channel of the voice with the lowest priority
    // (the oldest of those), which stops, provided the new priority is higher. Returns the voice id, or 0 when
    // refused: the device is closed, the clip unloaded, every channel busy with an equal or higher priority, or
    // the mixer failed (logged).
    [[nodiscard]] int Play(const std::shared_ptr<AudioClip>& clip, const PlayOptions& options);
    // Sets a playing voice's volume (0..1, clamped); fades go on from it. False for a voice that is not playing.
    bool SetVolume(int voiceId, float volume);
    // Stops a voice at once, or lowers its volume to 0 over `fadeOutSeconds` and stops it then. A second call
    // during a fade-out starts a new fade from the current level. Nothing for a voice that is not playing.
    void Stop(int voiceId, float fadeOutSeconds = 0.0f);
    void StopAll();
    bool IsPlaying(int voiceId) const;
    std::optional<VoiceInfo> FindVoice(int voiceId) const;
    // Every playing voice, in the order they started.
    std::vector<VoiceInfo> Voices() const;

    // Advances the playback model by `deltaSeconds` (>= 0): fades move, voices whose time is up end.
    void Update(float deltaSeconds);

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<AudioClip> clip;
        float volume = 1.0f;
        bool loop = false;
        int priority = 0;
        double elapsed = 0.0;
        float fadeInSeconds = 0.0f;
        float fadeOutSeconds = 0.0f;  // > 0 while fading out
        float fadeOutElapsed = 0.0f;
        float fadeOutFrom = 1.0f;  // the fade-out factor when this fade-out began
        float appliedVolume = -1.0f;
    };

    bool OpenDriver(const char* driver, const AudioDeviceSettings& settings, std::string* reason);
    int ChannelOf(int voiceId) const;
    static float FadeOutFactor(const Voice& voice);
    static float EffectiveVolume(const Voice& voice);
    void ApplyVolume(int channel, Voice& voice);
    void Halt(int channel);
    VoiceInfo Describe(int channel, const Voice& voice) const;

    bool m_open = false;
    std::string m_driverName;
    int m_outputFrequency = 0;
    int m_outputBytesPerFrame = 0;
    // One slot per mixer channel; an empty slot is a free channel.
    std::vector<std::optional<Voice>> m_channels;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> m_clips;
    int m_nextVoiceId = 1;
    Subsystems::Binding m_binding;
};

}  // namespace eng
