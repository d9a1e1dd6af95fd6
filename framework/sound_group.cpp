/*
 * Keeps a group's volume and mute switch and pushes changes to the voices of its agents. The
 * volume survives muting, so unmuting brings back the old level.
 */
#include "framework/sound_group.h"

#include "engine/audio/audio_device.h"
#include "engine/core/subsystems.h"

#include <algorithm>

namespace fw {

SoundGroup::SoundGroup(const SoundGroupDesc& desc)
    : m_name(desc.name),
      m_agentCount(desc.agentCount),
      m_volume(std::clamp(desc.volume, 0.0f, 1.0f)),
      m_mute(desc.mute) {}

void SoundGroup::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolumes();
}

void SoundGroup::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolumes();
}

float SoundGroup::EffectiveVolume(const PlaySoundParams& params) const {
    if (m_mute || params.mute) return 0.0f;
    // Group volume 0.5 and a sound at 0.8 give 0.4; a sound at 1.5 counts as 1 and gives 0.5.
    return m_volume * std::clamp(params.volumeInSoundGroup, 0.0f, 1.0f);
}

void SoundGroup::ApplyVolumes() const {
    eng::AudioDevice* device = eng::Subsystems::Find<eng::AudioDevice>();
    if (!device) return;
    for (const SoundAgent& agent : m_agents) device->SetVolume(agent.voiceId, EffectiveVolume(agent.params));
}

}  // namespace fw
