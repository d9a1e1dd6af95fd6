#pragma once
// eng::ParticleSystem: an effect that emits particles while it plays. Play starts it (and the particle systems
// of its descendants) from the beginning when it is not playing; a playing system goes on. Stop ends emission
// at once (IsPlaying false; descendants too). A system that does not loop stops by itself once its duration and
// its particles' lifetime have passed. Disabling it, or deactivating its object, stops it too; with
// `playOnAwake` it plays each time it becomes enabled and active (activating an effect object plays it).
//
// The simulation and drawing belong to the render pass; the component keeps the settings, the play state and
// its clock, which advances with the scaled frame time in Update. Play and Stop calls are counted so a headless
// run can observe them.
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <algorithm>
#include <cstdint>

namespace eng {

class ParticleSystem : public Component {
public:
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }
    // Seconds since the current play began (0 when stopped).
    float PlayTime() const { return static_cast<float>(m_time); }

    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool Looping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    float Duration() const { return m_duration; }
    void SetDuration(float seconds);

    // The particles' settings (engine/render/particle_billboards.h draws them); the fields below say their units.
    float StartLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float seconds) { m_startLifetime = std::max(seconds, 0.0f); }
    float StartSpeed() const { return m_startSpeed; }
    void SetStartSpeed(float speed) { m_startSpeed = speed; }
    float StartSize() const { return m_startSize; }
    void SetStartSize(float size) { m_startSize = std::max(size, 0.0f); }
    Color StartColor() const { return m_startColor; }
    void SetStartColor(Color color) { m_startColor = color; }
    float RateOverTime() const { return m_rateOverTime; }
    void SetRateOverTime(float perSecond) { m_rateOverTime = std::max(perSecond, 0.0f); }
    int MaxParticles() const { return m_maxParticles; }
    void SetMaxParticles(int count) { m_maxParticles = std::max(count, 0); }

    // Calls to Play and Stop on this system (directly or through an ancestor), for observing runs.
    std::int64_t PlayCalls() const { return m_playCalls; }
    std::int64_t StopCalls() const { return m_stopCalls; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend void RegisterRenderComponents();

    void PlaySelf();
    void StopSelf();

    bool m_playOnAwake = true;
    bool m_looping = true;
    float m_duration = 1.0f;       // seconds of one emission cycle (> 0; default 1)
    float m_startLifetime = 1.0f;  // seconds a particle lives (>= 0; default 1)
    float m_startSpeed = 1.0f;     // units per second a particle starts with (default 1)
    float m_startSize = 0.1f;      // particle size in units (>= 0; default 0.1)
    Color m_startColor;            // particle colour (default white)
    float m_rateOverTime = 10.0f;  // particles emitted per second (>= 0; default 10)
    int m_maxParticles = 100;      // particles alive at once (>= 0; default 100)

    bool m_playing = false;
    double m_time = 0.0;  // summed in double so a play ends on the frame its length says
    std::int64_t m_playCalls = 0;
    std::int64_t m_stopCalls = 0;
};

}  // namespace eng
