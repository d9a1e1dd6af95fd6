#pragma once
// fw::SoundGroup: a named set of sounds that share a volume, a mute switch and a number of agents (how many of
// its sounds play at once); fw::SoundAgent is one of those playing sounds. The sound component owns the groups
// and fills their agents. Game code reads and sets a group's volume and mute, which apply at once to every sound
// playing in it.
#include "engine/core/ref.h"
#include "framework/core/user_data.h"
#include "framework/entity_logic.h"
#include "framework/play_sound_params.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// A group as a scene file gives it.
struct SoundGroupDesc {
    std::string name;
    int agentCount = 1;   // sounds the group can play at once (1..32; default 1)
    float volume = 1.0f;  // 0..1 (default 1)
    bool mute = false;
};

struct SoundAgent {
    int serialId = 0;  // the sound component's id of the sound
    std::string assetName;
    int voiceId = 0;               // the audio device's voice that plays it
    std::uint64_t startOrder = 0;  // larger started later
    PlaySoundParams params;
    // Played with a binding entity: it stops once that entity's object is destroyed.
    bool bound = false;
    eng::Ref<EntityLogic> bindingEntity;
    UserData userData;
};

class SoundGroup {
public:
    static constexpr int kMaxAgentCount = 32;

    // The desc must be valid (a name, 1..kMaxAgentCount agents): the sound component checks it first.
    explicit SoundGroup(const SoundGroupDesc& desc);

    const std::string& Name() const { return m_name; }
    int AgentCount() const { return m_agentCount; }
    float Volume() const { return m_volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);

    // The group's sounds, oldest first. A sound that ended on its own stays listed until the sound component's
    // next frame tick or play request; SoundComponent::IsPlayingSound answers for the moment.
    const std::vector<SoundAgent>& Agents() const { return m_agents; }
    // What the device plays one of the group's sounds at: the group's volume x its volume in the group, 0 when
    // the group or the sound is muted.
    float EffectiveVolume(const PlaySoundParams& params) const;

private:
    friend class SoundComponent;

    // Sends every agent's effective volume to the audio device.
    void ApplyVolumes() const;

    std::string m_name;
    int m_agentCount = 1;
    float m_volume = 1.0f;
    bool m_mute = false;
    std::vector<SoundAgent> m_agents;
};

}  // namespace fw
