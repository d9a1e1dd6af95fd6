/*
 * Turns play requests into voices on the audio device. A request waits in m_loading under its
 * serial id while the clip loads; the success callback moves it from there into an agent of its
 * group, and both stages look the sound up by that same id. Removing the waiting entry is what
 * cancels a request, since a clip that arrives without one is dropped. Agents do not notice the
 * end of their sound, so a module tick and the start of a new sound sweep out the finished ones.
 */
#include "framework/sound_component.h"

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/subsystems.h"
#include "framework/resource_component.h"

#include <algorithm>

namespace fw {

namespace {

// Looks the device up at decode time, so a clip requested before a device opened can still load if
// one is open by then. Failures put a text in `error` and return null.
std::shared_ptr<AudioClipAsset> DecodeClip(const std::filesystem::path& file, std::string bytes, std::string* error) {
    eng::AudioDevice* device = eng::Subsystems::Find<eng::AudioDevice>();
    if (!device) {
        *error = "no audio device is open";
        return nullptr;
    }
    auto loaded = device->LoadClip(file.string(), bytes);
    if (!loaded) {
        *error = loaded.Error();
        return nullptr;
    }
    auto asset = std::make_shared<AudioClipAsset>();
    asset->clip = std::move(loaded.Value());
    return asset;
}

}  // namespace

void SoundComponent::Awake() {
    FrameworkComponent::Awake();
    for (const SoundGroupDesc& desc : soundGroups) AddSoundGroup(desc);
    m_module = Framework::AddModule(ModuleOrder::Sound, [this](float, float) { ReleaseEndedSounds(); });
}

void SoundComponent::OnDestroy() {
    // The tick captures a plain `this` and must not outlive the component.
    Framework::RemoveModule(m_module);
    StopAllLoadingSounds();
    StopAllLoadedSounds();
    FrameworkComponent::OnDestroy();
}

void SoundComponent::OnFrameworkShutdown() {
    StopAllLoadingSounds();
    StopAllLoadedSounds();
}

bool SoundComponent::AddSoundGroup(const SoundGroupDesc& desc) {
    if (desc.name.empty()) {
        eng::Log::Error("A sound group needs a name.");
        return false;
    }
    if (HasSoundGroup(desc.name)) {
        eng::Log::Error("Sound group '{}' already exists.", desc.name);
        return false;
    }
    if (desc.agentCount < 1 || desc.agentCount > SoundGroup::kMaxAgentCount) {
        eng::Log::Error("Sound group '{}': agent count {} is outside 1..{}.", desc.name, desc.agentCount,
                        SoundGroup::kMaxAgentCount);
        return false;
    }
    // Groups are held by unique_ptr, so pointers from GetSoundGroup survive growth of the vector.
    m_groups.push_back(std::make_unique<SoundGroup>(desc));
    return true;
}

bool SoundComponent::HasSoundGroup(std::string_view name) const {
    return GetSoundGroup(name) != nullptr;
}

SoundGroup* SoundComponent::GetSoundGroup(std::string_view name) const {
    for (const auto& group : m_groups) {
        if (group->Name() == name) return group.get();
    }
    return nullptr;
}

int SoundComponent::PlaySound(std::string assetName, std::string_view soundGroupName, int loadPriority,
                              const PlaySoundParams& params, EntityLogic* bindingEntity, UserData userData) {
    if (!HasSoundGroup(soundGroupName)) {
        eng::Log::Error("Sound '{}' is not played: there is no sound group '{}'.", assetName, soundGroupName);
        return 0;
    }
    const int serialId = m_nextSerialId++;
    // The entry must exist before the load is asked for: without a resource manager the failure
    // callback runs inside LoadThroughResources and erases it, and the caller still gets a nonzero
    // id. The asset name and user data are copied here because both are moved into the load below.
    m_loading[serialId] =
        LoadingSound{assetName, std::string(soundGroupName), params, bindingEntity != nullptr, bindingEntity, userData};

    // Registering again is cheap and covers a resource manager that appeared after this component woke.
    if (ResourceManager* resources = Resources()) resources->RegisterAssetType<AudioClipAsset>(DecodeClip);
    LoadAssetCallbacks callbacks;
    // A Ref rather than `this`, since the component can be destroyed while the clip loads.
    callbacks.success = [self = eng::Ref<SoundComponent>(this), serialId](
                            const std::string&, std::shared_ptr<Asset> asset, float, const UserData&) {
        if (!self) return;
        if (const auto* clip = dynamic_cast<const AudioClipAsset*>(asset.get())) {
            self->StartLoadedSound(serialId, clip->clip);
        } else {
            self->m_loading.erase(serialId);
        }
    };
    callbacks.failure = [self = eng::Ref<SoundComponent>(this), serialId](const std::string& name, LoadResourceStatus,
                                                                          const std::string& message, const UserData&) {
        if (self) self->m_loading.erase(serialId);
        ReportAssetFailure(name, message);
    };
    LoadThroughResources(std::move(assetName), typeid(AudioClipAsset), loadPriority, std::move(callbacks),
                         std::move(userData));
    return serialId;
}

void SoundComponent::StartLoadedSound(int serialId, const std::shared_ptr<eng::AudioClip>& clip) {
    auto loading = m_loading.find(serialId);
    if (loading == m_loading.end()) return;  // stopped while it loaded
    LoadingSound sound = std::move(loading->second);
    m_loading.erase(loading);
    // `bound` tells a sound that never had an entity from one whose entity is gone: the Ref is
    // empty in both cases, and only the second must not play.
    if (sound.bound && !sound.bindingEntity) return;

    SoundGroup* group = GetSoundGroup(sound.groupName);
    eng::AudioDevice* device = eng::Subsystems::Find<eng::AudioDevice>();
    if (!group || !device) return;
    // Sweeping first frees the places of ended sounds, so a live one is not replaced needlessly.
    ReleaseEndedSounds();

    std::vector<SoundAgent>& agents = group->m_agents;
    if (static_cast<int>(agents.size()) >= group->AgentCount()) {
        // In a full group of two with priorities 5 and 3, the 3 gives way; with 3 and 3, the one
        // with the smaller startOrder does. The new sound's own priority plays no part in this
        // choice.
        auto replaced = std::min_element(agents.begin(), agents.end(), [](const SoundAgent& a, const SoundAgent& b) {
            return a.params.priority != b.params.priority ? a.params.priority < b.params.priority
                                                          : a.startOrder < b.startOrder;
        });
        device->Stop(replaced->voiceId);
        agents.erase(replaced);
    }

    eng::PlayOptions options;
    options.volume = group->EffectiveVolume(sound.params);
    options.loop = sound.params.loop;
    options.priority = sound.params.priority;
    options.fadeInSeconds = sound.params.fadeInSeconds;
    options.pan = sound.params.panStereo;
    const int voiceId = device->Play(clip, options);
    // Voice id 0 means the device refused; without an agent the sound is then neither loading nor
    // playing.
    if (voiceId == 0) {
        eng::Log::Warn(
            "Sound '{}' (serial {}) in group '{}' did not play: the audio device has no channel for "
            "priority {}.",
            sound.assetName, serialId, group->Name(), sound.params.priority);
        return;
    }
    agents.push_back(SoundAgent{serialId, std::move(sound.assetName), voiceId, m_nextStartOrder++, sound.params,
                                sound.bound, sound.bindingEntity, std::move(sound.userData)});
}

// A bound sound whose entity is gone is stopped before its agent is dropped, as its voice would
// otherwise play on with no agent pointing to it. Without a device the agents all go.
void SoundComponent::ReleaseEndedSounds() {
    eng::AudioDevice* device = eng::Subsystems::Find<eng::AudioDevice>();
    for (const auto& group : m_groups) {
        std::erase_if(group->m_agents, [device](const SoundAgent& agent) {
            if (agent.bound && !agent.bindingEntity) {
                if (device) device->Stop(agent.voiceId);
                return true;
            }
            return !device || !device->IsPlaying(agent.voiceId);
        });
    }
}

SoundAgent* SoundComponent::FindAgent(int serialId, SoundGroup** groupOut) const {
    for (const auto& group : m_groups) {
        for (SoundAgent& agent : group->m_agents) {
            if (agent.serialId != serialId) continue;
            if (groupOut) *groupOut = group.get();
            return &agent;
        }
    }
    return nullptr;
}

bool SoundComponent::IsLoadingSound(int serialId) const {
    return m_loading.count(serialId) > 0;
}

bool SoundComponent::IsPlayingSound(int serialId) const {
    const SoundAgent* agent = FindAgent(serialId);
    eng::AudioDevice* device = eng::Subsystems::Find<eng::AudioDevice>();
    // The agent alone is not proof, since it can outlive its sound until the next sweep.
    return agent && device && device->IsPlaying(agent->voiceId);
}

const SoundAgent* SoundComponent::GetSoundAgent(int serialId) const {
    return IsPlayingSound(serialId) ? FindAgent(serialId) : nullptr;
}

bool SoundComponent::StopSound(int serialId, float fadeOutSeconds) {
    // Erasing the entry is enough: StartLoadedSound finds none when the clip arrives.
    if (m_loading.erase(serialId) > 0) return true;
    SoundGroup* group = nullptr;
    SoundAgent* agent = FindAgent(serialId, &group);
    eng::AudioDevice* device = eng::Subsystems::Find<eng::AudioDevice>();
    if (!agent || !device || !device->IsPlaying(agent->voiceId)) return false;
    device->Stop(agent->voiceId, fadeOutSeconds);
    // A fading sound keeps its agent until the fade ends; ReleaseEndedSounds drops it then.
    if (!device->IsPlaying(agent->voiceId)) {
        std::erase_if(group->m_agents, [serialId](const SoundAgent& a) { return a.serialId == serialId; });
    }
    return true;
}

void SoundComponent::StopAllLoadedSounds(float fadeOutSeconds) {
    eng::AudioDevice* device = eng::Subsystems::Find<eng::AudioDevice>();
    for (const auto& group : m_groups) {
        if (device) {
            for (const SoundAgent& agent : group->m_agents) device->Stop(agent.voiceId, fadeOutSeconds);
        }
        // With a fade, say 0.5 seconds, the agents stay so that the group still reaches their
        // voices, and ReleaseEndedSounds drops them afterwards.
        if (fadeOutSeconds <= 0.0f || !device) group->m_agents.clear();
    }
}

// The loads themselves are not cancelled; their callbacks find no entry.
void SoundComponent::StopAllLoadingSounds() {
    m_loading.clear();
}

}  // namespace fw
