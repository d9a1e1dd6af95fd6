#pragma once
// fw::PlaySoundParams: how one sound plays, given to SoundComponent::PlaySound. A default-constructed value is a
// fresh set of parameters: full volume in its group, no loop, priority 0, no fade.
//
// The mixer applies volume, mute, loop, priority, fade-in and stereo pan. It has no seeking, pitch shifting or
// 3D positioning, so `time`, `pitch`, `spatialBlend` and `maxDistance` travel with the sound (readable on its
// agent) and change nothing you hear.
namespace fw {

struct PlaySoundParams {
    float time = 0.0f;                // start position in the clip (seconds, >= 0; default 0); not applied
    bool mute = false;                // silent while its group plays on (default false)
    bool loop = false;                // play until stopped (default false)
    int priority = 0;                 // higher keeps its place when a group or the device is full (default 0)
    float volumeInSoundGroup = 1.0f;  // 0..1 (default 1), multiplied by the group's volume
    float fadeInSeconds = 0.0f;       // rise from silence over this time (seconds, >= 0; default 0)
    float pitch = 1.0f;               // playback speed factor (default 1); not applied
    float panStereo = 0.0f;           // -1 left .. 1 right (default 0)
    float spatialBlend = 0.0f;        // 0 flat .. 1 positioned in 3D (default 0); not applied
    float maxDistance = 100.0f;       // distance where a 3D sound stops fading (units, > 0; default 100); not applied
};

}  // namespace fw
