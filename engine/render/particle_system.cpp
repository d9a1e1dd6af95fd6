#include "engine/render/particle_system.h"

#include "engine/core/time.h"
#include "engine/render/enabled_components.h"
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// This system and the systems below it, active or not: an effect's parts play with it even while hidden.
std::vector<ParticleSystem*> SystemsFrom(const ParticleSystem& root) {
    std::vector<ParticleSystem*> systems;
    if (SceneObject* object = root.GetSceneObject()) object->GetComponentsInChildren<ParticleSystem>(systems, true);
    return systems;
}

}  // namespace

void ParticleSystem::Play() {
    for (ParticleSystem* system : SystemsFrom(*this)) system->PlaySelf();
}

void ParticleSystem::Stop() {
    for (ParticleSystem* system : SystemsFrom(*this)) system->StopSelf();
}

void ParticleSystem::SetDuration(float seconds) {
    m_duration = std::max(seconds, 0.001f);
}

void ParticleSystem::PlaySelf() {
    ++m_playCalls;
    if (m_playing) return;
    m_playing = true;
    m_time = 0.0;
}

void ParticleSystem::StopSelf() {
    ++m_stopCalls;
    m_playing = false;
    m_time = 0.0;
}

void ParticleSystem::OnEnable() {
    EnabledComponents<ParticleSystem>::Add(this);
    if (m_playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    EnabledComponents<ParticleSystem>::Remove(this);
    // Hidden effects do not run on unseen: the next activation starts afresh.
    m_playing = false;
    m_time = 0.0;
}

void ParticleSystem::Update() {
    if (!m_playing) return;
    m_time += eng::Time::DeltaTime();
    // The last particles of a one-shot effect die a lifetime after its emission ends.
    if (!m_looping && m_time >= static_cast<double>(m_duration) + m_startLifetime) {
        m_playing = false;
        m_time = 0.0;
    }
}

}  // namespace eng
