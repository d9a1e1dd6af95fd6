#include "shell/game_entry.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/base_component.h"
#include "framework/cached_components.h"
#include "framework/config_component.h"
#include "framework/data_table_component.h"
#include "framework/entity_component.h"
#include "framework/event_component.h"
#include "framework/fsm_component.h"
#include "framework/localization_component.h"
#include "framework/procedure_component.h"
#include "framework/resource_component.h"
#include "framework/setting_component.h"
#include "framework/sound_component.h"
#include "framework/ui_component.h"

namespace Vostrel {

void GameEntry::InitBuiltinComponents() {
    using fw::GameFramework;
    s_Base = GameFramework::GetComponent<fw::BaseComponent>();
    s_Config = GameFramework::GetComponent<fw::ConfigComponent>();
    s_DataNode = GameFramework::GetComponent<fw::DataNodeComponent>();
    s_DataTable = GameFramework::GetComponent<fw::DataTableComponent>();
    s_Debugger = GameFramework::GetComponent<fw::DebuggerComponent>();
    s_Download = GameFramework::GetComponent<fw::DownloadComponent>();
    s_Entity = GameFramework::GetComponent<fw::EntityComponent>();
    s_Event = GameFramework::GetComponent<fw::EventComponent>();
    s_FileSystem = GameFramework::GetComponent<fw::FileSystemComponent>();
    s_Fsm = GameFramework::GetComponent<fw::FsmComponent>();
    s_Localization = GameFramework::GetComponent<fw::LocalizationComponent>();
    s_Network = GameFramework::GetComponent<fw::NetworkComponent>();
    s_ObjectPool = GameFramework::GetComponent<fw::ObjectPoolComponent>();
    s_Procedure = GameFramework::GetComponent<fw::ProcedureComponent>();
    s_Resource = GameFramework::GetComponent<fw::ResourceComponent>();
    s_Scene = GameFramework::GetComponent<fw::SceneComponent>();
    s_Setting = GameFramework::GetComponent<fw::SettingComponent>();
    s_Sound = GameFramework::GetComponent<fw::SoundComponent>();
    s_UI = GameFramework::GetComponent<fw::UIComponent>();
    s_WebRequest = GameFramework::GetComponent<fw::WebRequestComponent>();
}

void FrameworkInit::Start() {
    GameEntry::InitBuiltinComponents();
    // The start-up chain calls these without checking; a boot scene without one of them cannot start.
    const std::pair<const char*, bool> required[] = {
        {"BaseComponent", GameEntry::Base()},           {"ConfigComponent", GameEntry::Config()},
        {"DataTableComponent", GameEntry::DataTable()}, {"EventComponent", GameEntry::Event()},
        {"FsmComponent", GameEntry::Fsm()},             {"LocalizationComponent", GameEntry::Localization()},
        {"ProcedureComponent", GameEntry::Procedure()}, {"ResourceComponent", GameEntry::Resource()},
        {"SettingComponent", GameEntry::Setting()}};
    for (const auto& [name, present] : required) {
        if (!present) {
            eng::Log::Error("The boot scene has no {}; the game cannot start", name);
            eng::Application::Quit(1);
        }
    }
}

}  // namespace Vostrel
