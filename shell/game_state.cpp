/*
 * Puts the process-wide state back by calling each owner's reset in turn, first the framework and
 * SDK, then the shell's own.
 */
#include "shell/game_state.h"

#include "framework/framework_state.h"
#include "sdk/sdk_state.h"
#include "shell/entity_extension.h"
#include "shell/game_data_values.h"
#include "shell/game_mgr.h"
#include "shell/game_resources.h"
#include "shell/save_data.h"
#include "shell/sound_extension.h"
#include "shell/startup_procedures.h"

#include <typeinfo>

namespace Vostrel {

void ResetGameState() {
    fw::ResetFrameworkState();
    ResetSdkState();
    SaveData::ResetInstance();
    GameResources::ResetInstance();
    GameMgr::Reset();
    EntityExtension::ResetSerialId();
    SoundExtension::ResetMusicSerialId();
    LocalClock::Set({});
    // No procedure class has typeid(void), so nothing published by an earlier run stays in effect.
    ProcedureChangeScene::SetGameLoadProcedure(typeid(void));
}

}  // namespace Vostrel
