#pragma once
// SfxExtend: plays a sound effect only while the player's sound-effects setting is on. The setting is read at
// each call, so switching effects off silences the next effect at once; an effect already playing goes on.
#include "framework/core/user_data.h"
#include "framework/sound_component.h"
#include "shell/entity.h"

#include <string_view>

class SfxExtend {
public:
    // Vostrel::SoundExtension::PlaySound with the same arguments when SaveData::Instance().sfx is true (its
    // result is dropped); otherwise nothing.
    static void NewPlaySound(fw::SoundComponent* sound, int soundId, std::string_view groupName,
                             Vostrel::Entity* bindingEntity = nullptr, fw::UserData userData = {});
};
