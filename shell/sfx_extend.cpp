/*
 * Puts the saved sfx flag in front of SoundExtension::PlaySound; with it off, the call returns
 * before the component or the sound row is checked, so nothing is logged either.
 */
#include "shell/sfx_extend.h"

#include "shell/save_data.h"
#include "shell/sound_extension.h"

void SfxExtend::NewPlaySound(fw::SoundComponent* sound, int soundId, std::string_view groupName,
                             Vostrel::Entity* bindingEntity, fw::UserData userData) {
    if (!SaveData::Instance().sfx) return;
    Vostrel::SoundExtension::PlaySound(sound, soundId, groupName, bindingEntity, std::move(userData));
}
