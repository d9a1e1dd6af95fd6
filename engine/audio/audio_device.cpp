/*
 * Keeps a model of playing sounds, one slot per mixer channel, and drives SDL_mixer from it. Play
 * fills a slot, Update moves its clock and fades by the frame time, and Halt stops the mixer
 * channel and empties the slot together, so the two don't drift apart. The slots alone answer
 * queries; the mixer is never asked whether a channel is still sounding. Clips come from a cache
 * that also owns the decoded chunks, so voices must stop before chunks are freed, and both must
 * happen before the mixer closes.
 */
#include "engine/audio/audio_device.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace eng {

namespace {

constexpr int kOutputChannels = 2;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Returns the first setting found out of range as text, or an empty string when all are
// acceptable; Open treats empty as success.
std::string SettingsProblem(const AudioDeviceSettings& s) {
    if (s.frequency < 8000 || s.frequency > 96000) {
        return fmt::format("frequency {} is outside 8000..96000", s.frequency);
    }
    if (s.channels < 1 || s.channels > 256) return fmt::format("channel count {} is outside 1..256", s.channels);
    if (s.bufferSamples < 256 || s.bufferSamples > 8192) {
        return fmt::format("buffer size {} is outside 256..8192 samples", s.bufferSamples);
    }
    return {};
}

}  // namespace

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(const AudioDeviceSettings& settings, std::string* error) {
    if (m_open) {
        *error = "The audio device is already open.";
        return false;
    }
    if (Subsystems::Find<AudioDevice>()) {
        *error = "Another audio device is open; close it first.";
        return false;
    }
    if (const std::string problem = SettingsProblem(settings); !problem.empty()) {
        *error = "Bad audio device settings: " + problem + ".";
        return false;
    }
    std::string reason;
    bool opened = false;
    if (settings.driver == AudioDriver::Default) {
        opened = OpenDriver(nullptr, settings, &reason);
        if (!opened) eng::Log::Warn("No sound device opened ({}); sound goes to the dummy driver.", reason);
    }
    // A Dummy request arrives here with `opened` still false and so goes straight to the dummy
    // driver. After a failed Default attempt this is the second try, and `reason` is overwritten,
    // which is why the first reason was logged above.
    if (!opened && !OpenDriver("dummy", settings, &reason)) {
        *error = "The audio device did not open, not even with the dummy driver: " + reason;
        return false;
    }
    // Sized by what the mixer really allocated, not by what was asked, because a slot's index
    // doubles as its mixer channel number.
    m_channels.assign(static_cast<std::size_t>(Mix_AllocateChannels(settings.channels)), std::nullopt);
    m_open = true;
    m_binding = Subsystems::Provide(*this);
    eng::Log::Info("Audio: driver '{}', {} Hz, {} channels.", m_driverName, m_outputFrequency, m_channels.size());
    return true;
}

bool AudioDevice::OpenDriver(const char* driver, const AudioDeviceSettings& settings, std::string* reason) {
    // An explicit driver must win over an SDL_AUDIODRIVER in the environment, which a normal hint would not.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const int initResult = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The override is needed only while the subsystem starts; left in place, it would force the
    // same driver on a later Default open.
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initResult != 0) {
        *reason = std::string("the audio system did not start: ") + SDL_GetError();
        return false;
    }
    // The device may pick another rate or channel count but not another sample format, so the
    // values in force are read back below instead of taken from the settings.
    if (Mix_OpenAudioDevice(settings.frequency, MIX_DEFAULT_FORMAT, kOutputChannels, settings.bufferSamples, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        *reason = std::string("the mixer did not open: ") + Mix_GetError();
        // Undoes the successful init above. SDL counts these calls, so without it the next attempt
        // would find the audio subsystem already running and keep the driver that just failed.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        eng::Log::Warn("Audio: OGG decoding is not available ({}); OGG clips will not load.", Mix_GetError());
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    m_outputFrequency = frequency;
    // Bytes for one sample on all output channels: 16-bit stereo gives 16 / 8 * 2 = 4. LoadClip
    // divides by it to turn chunk sizes into time.
    m_outputBytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const char* name = SDL_GetCurrentAudioDriver();
    m_driverName = name ? name : "";
    return true;
}

// Does nothing when already closed, so the destructor may follow an explicit call. The voice id
// counter is left alone: ids handed out before a reopen don't match later voices.
void AudioDevice::Close() {
    if (!m_open) return;
    UnloadClips();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_channels.clear();
    m_driverName.clear();
    m_open = false;
    m_binding.Reset();
}

Result<std::shared_ptr<AudioClip>> AudioDevice::LoadClip(const std::filesystem::path& file) {
    using R = Result<std::shared_ptr<AudioClip>>;
    const std::string name = file.string();
    // Checked before the disk is touched, so a cached clip is returned even if its file has since
    // gone. The key is the path as written; two spellings of one file are cached separately.
    if (auto cached = m_clips.find(name); cached != m_clips.end()) return R::Ok(cached->second);
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return R::Fail(fmt::format("Sound file '{}' could not be opened.", name));
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return LoadClip(name, bytes);
}

Result<std::shared_ptr<AudioClip>> AudioDevice::LoadClip(const std::string& name, std::string_view bytes) {
    using R = Result<std::shared_ptr<AudioClip>>;
    if (!m_open) return R::Fail(fmt::format("Sound '{}' can not load: the audio device is not open.", name));
    if (auto cached = m_clips.find(name); cached != m_clips.end()) return R::Ok(cached->second);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The source reads directly from `bytes`, which must therefore last until decoding ends, and
    // the argument 1 makes the mixer close the source even on failure. The chunk holds its own
    // decoded samples.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) return R::Fail(fmt::format("Sound '{}' is not a sound the mixer can decode: {}", name, Mix_GetError()));
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = name;
    clip->m_chunk = chunk;
    // The chunk is already converted to the output format, so its byte size gives its length:
    // 352800 bytes at 4 bytes per frame are 88200 frames, or 2 seconds at 44100 Hz.
    const double frames = m_outputBytesPerFrame > 0 ? static_cast<double>(chunk->alen) / m_outputBytesPerFrame : 0.0;
    clip->m_lengthSeconds = m_outputFrequency > 0 ? static_cast<float>(frames / m_outputFrequency) : 0.0f;
    m_clips.emplace(name, clip);
    return R::Ok(std::move(clip));
}

void AudioDevice::UnloadClips() {
    // Must come first: the mixer may still be reading the chunks freed below.
    StopAll();
    for (auto& [name, clip] : m_clips) {
        Mix_FreeChunk(clip->m_chunk);
        // Other holders share this clip object, so clearing the pointer is how they learn that it
        // is unloaded.
        clip->m_chunk = nullptr;
    }
    m_clips.clear();
}

int AudioDevice::Play(const std::shared_ptr<AudioClip>& clip, const PlayOptions& options) {
    if (!m_open || !clip || !clip->IsLoaded()) return 0;
    int channel = -1;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        if (!m_channels[i]) {
            channel = static_cast<int>(i);
            break;
        }
    }
    // Every slot is occupied here, which is what lets the comparison dereference them unchecked.
    // With priorities 0, 3, 0 and ids 7, 5, 4 the third slot is chosen, and the newcomer needs a
    // priority of at least 1.
    if (channel < 0) {
        // Voice ids grow with starting time, so the smallest id among equal priorities is the oldest voice.
        auto weakest = std::min_element(m_channels.begin(), m_channels.end(), [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->id < b->id;
        });
        if (weakest == m_channels.end() || (*weakest)->priority >= options.priority) return 0;
        channel = static_cast<int>(weakest - m_channels.begin());
        Halt(channel);
    }

    Voice voice;
    voice.id = m_nextVoiceId;
    voice.clip = clip;
    voice.volume = std::clamp(options.volume, 0.0f, 1.0f);
    voice.loop = options.loop;
    voice.priority = options.priority;
    voice.fadeInSeconds = std::max(0.0f, options.fadeInSeconds);
    // Set before playback starts so that the first buffer already has the right level, 0 with a
    // fade-in. A new voice's appliedVolume of -1 matches no real volume, which forces the write
    // and replaces whatever the channel's last voice left.
    ApplyVolume(channel, voice);
    const float pan = std::clamp(options.pan, -1.0f, 1.0f);
    // Full volume on both sides removes the panning effect from a channel that had one.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, clip->m_chunk, options.loop ? -1 : 0) < 0) {
        eng::Log::Warn("Audio: sound '{}' did not start: {}", clip->Name(), Mix_GetError());
        return 0;
    }
    m_channels[static_cast<std::size_t>(channel)] = std::move(voice);
    // The id is used up only on success; after a failed start the slot stays empty and the next
    // voice gets this number.
    return m_nextVoiceId++;
}

bool AudioDevice::SetVolume(int voiceId, float volume) {
    const int channel = ChannelOf(voiceId);
    if (channel < 0) return false;
    Voice& voice = *m_channels[static_cast<std::size_t>(channel)];
    voice.volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(channel, voice);
    return true;
}

void AudioDevice::Stop(int voiceId, float fadeOutSeconds) {
    const int channel = ChannelOf(voiceId);
    if (channel < 0) return;
    if (fadeOutSeconds <= 0.0f) return Halt(channel);
    Voice& voice = *m_channels[static_cast<std::size_t>(channel)];
    // Read before the fields below are overwritten, since it depends on the old fade. Halfway
    // through a 2-second fade the factor is 0.5; a new 4-second fade then starts at 0.5 and
    // reaches 0.25 after 2 seconds.
    voice.fadeOutFrom = FadeOutFactor(voice);
    voice.fadeOutSeconds = fadeOutSeconds;
    voice.fadeOutElapsed = 0.0f;
}

void AudioDevice::StopAll() {
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i]) Halt(static_cast<int>(i));
    }
}

bool AudioDevice::IsPlaying(int voiceId) const {
    return ChannelOf(voiceId) >= 0;
}

std::optional<VoiceInfo> AudioDevice::FindVoice(int voiceId) const {
    const int channel = ChannelOf(voiceId);
    if (channel < 0) return std::nullopt;
    return Describe(channel, *m_channels[static_cast<std::size_t>(channel)]);
}

std::vector<VoiceInfo> AudioDevice::Voices() const {
    std::vector<VoiceInfo> voices;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i]) voices.push_back(Describe(static_cast<int>(i), *m_channels[i]));
    }
    // Freed slots are reused, so slot order says nothing about age; ids do.
    std::sort(voices.begin(), voices.end(), [](const VoiceInfo& a, const VoiceInfo& b) { return a.id < b.id; });
    return voices;
}

void AudioDevice::Update(float deltaSeconds) {
    const float dt = std::max(0.0f, deltaSeconds);
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        if (!m_channels[i]) continue;
        Voice& voice = *m_channels[i];
        voice.elapsed += dt;
        // Judged by model time, not by the mixer. A looping voice never runs out, but a fade-out
        // can still end it.
        const bool ranOut = !voice.loop && voice.elapsed >= voice.clip->LengthSeconds();
        if (voice.fadeOutSeconds > 0.0f) voice.fadeOutElapsed += dt;
        const bool fadedOut = voice.fadeOutSeconds > 0.0f && voice.fadeOutElapsed >= voice.fadeOutSeconds;
        if (ranOut || fadedOut) {
            // Empties the slot that `voice` refers to, so `voice` must not be used after this.
            Halt(static_cast<int>(i));
        } else {
            ApplyVolume(static_cast<int>(i), voice);
        }
    }
}

int AudioDevice::ChannelOf(int voiceId) const {
    // Rejects 0, which Play returns on refusal, and negatives; real ids start at 1.
    if (voiceId <= 0) return -1;
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
        if (m_channels[i] && m_channels[i]->id == voiceId) return static_cast<int>(i);
    }
    return -1;
}

float AudioDevice::FadeOutFactor(const Voice& voice) {
    if (voice.fadeOutSeconds <= 0.0f) return 1.0f;
    return voice.fadeOutFrom * std::clamp(1.0f - voice.fadeOutElapsed / voice.fadeOutSeconds, 0.0f, 1.0f);
}

// The fades multiply, so a fade-out may begin during a fade-in without a jump: volume 0.8, halfway
// through both, gives 0.8 * 0.5 * 0.5 = 0.2.
float AudioDevice::EffectiveVolume(const Voice& voice) {
    float factor = FadeOutFactor(voice);
    if (voice.fadeInSeconds > 0.0f) {
        factor *= std::clamp(static_cast<float>(voice.elapsed / voice.fadeInSeconds), 0.0f, 1.0f);
    }
    return voice.volume * factor;
}

void AudioDevice::ApplyVolume(int channel, Voice& voice) {
    const float volume = EffectiveVolume(voice);
    // Update calls this for each surviving voice every frame; the exact comparison skips the mixer
    // call while no fade or volume change is under way.
    if (volume == voice.appliedVolume) return;
    voice.appliedVolume = volume;
    Mix_Volume(channel, MixerVolume(volume));
}

void AudioDevice::Halt(int channel) {
    Mix_HaltChannel(channel);
    m_channels[static_cast<std::size_t>(channel)].reset();
}

VoiceInfo AudioDevice::Describe(int channel, const Voice& voice) const {
    VoiceInfo info;
    info.id = voice.id;
    info.clipName = voice.clip->Name();
    info.channel = channel;
    info.volume = voice.volume;
    info.effectiveVolume = EffectiveVolume(voice);
    info.loop = voice.loop;
    info.priority = voice.priority;
    info.elapsedSeconds = voice.elapsed;
    info.fadingOut = voice.fadeOutSeconds > 0.0f;
    return info;
}

}  // namespace eng
