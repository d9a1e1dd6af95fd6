#pragma once
// The sound component: plays sounds by asset name in named sound groups (fw::SoundGroup), through the open
// eng::AudioDevice. A play request gets a serial id at once; its clip loads through the resources like any
// asset, so it starts in a later frame, on the main thread. A group plays at most its agent count of sounds: a
// new sound in a full group replaces the group's sound of lowest priority (the oldest of those). Without an
// open audio device clips do not load (each request is reported as an asset failure) and nothing plays.
#include "engine/audio/audio_clip.h"
#include "framework/core/asset.h"
#include "framework/core/user_data.h"
#include "framework/entity_logic.h"
#include "framework/framework_component.h"
#include "framework/play_sound_params.h"
#include "framework/sound_group.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// A sound file loaded as an asset (".ogg", also ".wav"): the audio device's cached clip.
struct AudioClipAsset : Asset {
    std::shared_ptr<eng::AudioClip> clip;
};

class SoundComponent : public FrameworkComponent {
public:
    // The groups the component starts with (a scene file's "soundGroups"), read once, when it wakes; a bad entry
    // is logged and left out.
    std::vector<SoundGroupDesc> soundGroups;

    // Adds a group; refused (logged, false) for an empty name, a name already taken or an agent count outside
    // 1..SoundGroup::kMaxAgentCount.
    bool AddSoundGroup(const SoundGroupDesc& desc);
    bool HasSoundGroup(std::string_view name) const;
    // The group of that name, or nullptr. Groups live as long as the component.
    SoundGroup* GetSoundGroup(std::string_view name) const;
    int SoundGroupCount() const { return static_cast<int>(m_groups.size()); }

    // Asks for `assetName` to be loaded with `loadPriority` (higher loads first) and then played in group
    // `soundGroupName` with `params`, at the group's volume x params.volumeInSoundGroup (0 while either is
    // muted). Returns the sound's serial id, counting up from 1; 0 when refused because no group has that name
    // (logged as an error). A failed load is reported as an asset failure. When the clip arrives, the audio
    // device may still refuse it if every channel plays a sound of equal or higher priority (logged).
    // With a `bindingEntity`, the sound stops once that entity's object is destroyed. `userData` stays with the
    // sound's agent.
    int PlaySound(std::string assetName, std::string_view soundGroupName, int loadPriority = 0,
                  const PlaySoundParams& params = {}, EntityLogic* bindingEntity = nullptr, UserData userData = {});

    bool IsLoadingSound(int serialId) const;
    // True from the start of the sound until it ends, is stopped or is replaced (a fading-out sound still plays).
    bool IsPlayingSound(int serialId) const;
    // The agent of a playing sound, or nullptr. Valid until the next call that plays or stops a sound.
    const SoundAgent* GetSoundAgent(int serialId) const;
    // Stops a loading sound (it never plays), or a playing one, at once or fading out over `fadeOutSeconds`.
    // False when the serial id is neither loading nor playing.
    bool StopSound(int serialId, float fadeOutSeconds = 0.0f);
    void StopAllLoadedSounds(float fadeOutSeconds = 0.0f);
    void StopAllLoadingSounds();

    void OnFrameworkShutdown() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct LoadingSound {
        std::string assetName;
        std::string groupName;
        PlaySoundParams params;
        bool bound = false;
        eng::Ref<EntityLogic> bindingEntity;
        UserData userData;
    };

    void StartLoadedSound(int serialId, const std::shared_ptr<eng::AudioClip>& clip);
    // Drops the agents whose sound ended, and stops bound sounds whose entity is gone.
    void ReleaseEndedSounds();
    SoundAgent* FindAgent(int serialId, SoundGroup** group = nullptr) const;

    std::vector<std::unique_ptr<SoundGroup>> m_groups;
    std::map<int, LoadingSound> m_loading;
    int m_nextSerialId = 1;
    std::uint64_t m_nextStartOrder = 0;
    int m_module = 0;
};

}  // namespace fw
