/*
 * Turns sound row ids and group names into calls on the framework's sound component. PlaySound
 * looks up the row, copies its settings into the request and passes back the serial id, while the
 * group helpers find a group by name and read or change it. Each entry point first goes through
 * HasComponent, which guards the calls that follow.
 */
#include "shell/sound_extension.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "framework/data_table_component.h"
#include "framework/play_sound_params.h"
#include "shell/asset_utility.h"
#include "shell/constant.h"
#include "shell/data_rows.h"
#include "shell/game_entry.h"

namespace Vostrel {

namespace {

// The operation name goes into the message, so a null component passed to StopMusic logs
// "SoundExtension::StopMusic: no sound component given".
bool HasComponent(const fw::SoundComponent* sound, std::string_view operation) {
    if (sound) return true;
    eng::Log::Error("SoundExtension::{}: no sound component given", operation);
    return false;
}

// The named group, or nullptr for an empty name or one that names no group.
fw::SoundGroup* FindGroup(fw::SoundComponent* sound, std::string_view soundGroupName) {
    return soundGroupName.empty() ? nullptr : sound->GetSoundGroup(soundGroupName);
}

}  // namespace

std::optional<int> SoundExtension::PlaySound(fw::SoundComponent* sound, int soundId, std::string_view groupName,
                                             Entity* bindingEntity, fw::UserData userData) {
    if (!HasComponent(sound, "PlaySound")) return std::nullopt;
    fw::DataTableComponent* dataTables = GameEntry::DataTable();
    // A missing data table component and a table that is not loaded both end up as a null table,
    // so one check and one message cover the two.
    fw::DataTable<DRSound>* table = dataTables ? dataTables->GetDataTable<DRSound>() : nullptr;
    if (!table) {
        eng::Log::Error("Sound {} is not played: the \"Sound\" data table is not loaded", soundId);
        return std::nullopt;
    }
    const DRSound* row = table->GetDataRow(soundId);
    if (!row) return std::nullopt;

    fw::PlaySoundParams params;
    params.priority = row->Priority();
    params.loop = row->Loop();
    params.volumeInSoundGroup = row->Volume();
    params.spatialBlend = row->SpatialBlend();
    // The framework answers with a plain int in which 0 means that the request was refused; that 0
    // becomes an empty optional, so callers never see it as an id.
    const int serialId =
        sound->PlaySound(AssetUtility::GetSoundAsset(row->AssetName()), groupName, Constant::AssetPriority::SoundAsset,
                         params, bindingEntity, std::move(userData));
    if (serialId == 0) return std::nullopt;
    // Written only after the refusal check, so a trace line stands for a request that was
    // accepted.
    eng::Trace::Write("sound", {{"id", soundId}, {"group", groupName}});
    return serialId;
}

void SoundExtension::StopMusic(fw::SoundComponent* sound) {
    // The component is checked first, so a null one is logged even when no music is remembered.
    // The id must be tested before it is dereferenced below.
    if (!HasComponent(sound, "StopMusic") || !s_MusicSerialId) return;
    sound->StopSound(*s_MusicSerialId, FadeVolumeDuration);
    // Once the id is forgotten, a second call does not stop the same sound again.
    s_MusicSerialId.reset();
}

bool SoundExtension::IsMuted(fw::SoundComponent* sound, std::string_view soundGroupName) {
    // With no component the answer is "muted", the same as for a group that cannot be found.
    if (!HasComponent(sound, "IsMuted")) return true;
    const fw::SoundGroup* group = FindGroup(sound, soundGroupName);
    return !group || group->Mute();
}

void SoundExtension::Mute(fw::SoundComponent* sound, std::string_view soundGroupName, bool mute) {
    if (!HasComponent(sound, "Mute")) return;
    if (fw::SoundGroup* group = FindGroup(sound, soundGroupName)) group->SetMute(mute);
}

float SoundExtension::GetVolume(fw::SoundComponent* sound, std::string_view soundGroupName) {
    if (!HasComponent(sound, "GetVolume")) return 0.0f;
    const fw::SoundGroup* group = FindGroup(sound, soundGroupName);
    return group ? group->Volume() : 0.0f;
}

// The volume is handed to the group as given; no range is enforced here.
void SoundExtension::SetVolume(fw::SoundComponent* sound, std::string_view soundGroupName, float volume) {
    if (!HasComponent(sound, "SetVolume")) return;
    if (fw::SoundGroup* group = FindGroup(sound, soundGroupName)) group->SetVolume(volume);
}

}  // namespace Vostrel
