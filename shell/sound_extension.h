#pragma once
// Vostrel::SoundExtension: the game's way to play sounds. Callers name a row of the "Sound" data table instead
// of a sound file; the row gives the asset, priority, loop, volume and spatial blend of the play request. The
// group helpers read and set a sound group's mute flag and volume by name, ignoring a name that is empty or
// names no group. Each takes the framework's sound component first; a null component is logged as an error
// and does nothing. Main thread only.
#include "framework/core/user_data.h"
#include "framework/sound_component.h"
#include "shell/entity.h"

#include <optional>
#include <string_view>

namespace Vostrel {

class SoundExtension {
public:
    // Plays row `soundId` of the "Sound" table in group `groupName` (passed on unchecked) with the sound asset
    // load priority, bound to `bindingEntity` when one is given, and writes the trace line "sound" (the row id
    // and the group) when the request is taken. Returns the framework's serial id of the sound; nothing when
    // there is no such row (nothing plays and nothing is reported) or the framework refuses the request.
    static std::optional<int> PlaySound(fw::SoundComponent* sound, int soundId, std::string_view groupName,
                                        Entity* bindingEntity = nullptr, fw::UserData userData = {});
    // Fades out and stops the music that s_MusicSerialId names, then forgets it; nothing when it names none.
    static void StopMusic(fw::SoundComponent* sound);
    // Forgets the remembered music without stopping anything, as in a fresh program.
    static void ResetMusicSerialId() { s_MusicSerialId.reset(); }

    // True when the name is empty or names no group; else the group's mute flag.
    static bool IsMuted(fw::SoundComponent* sound, std::string_view soundGroupName);
    static void Mute(fw::SoundComponent* sound, std::string_view soundGroupName, bool mute);
    // 0 when the name is empty or names no group; else the group's volume (0..1).
    static float GetVolume(fw::SoundComponent* sound, std::string_view soundGroupName);
    static void SetVolume(fw::SoundComponent* sound, std::string_view soundGroupName, float volume);

private:
    // The fade-out of StopMusic (seconds).
    static constexpr float FadeVolumeDuration = 1.0f;
    // The music StopMusic stops. Nothing in the game sets it, so StopMusic finds it empty.
    static inline std::optional<int> s_MusicSerialId;
};

}  // namespace Vostrel
