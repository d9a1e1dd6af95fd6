/*
 * Fills GameEntry's static references from the framework, then checks that the components start-up
 * depends on were found. FrameworkInit::Start runs both steps in that order, so an accessor read
 * before Start gives null. Nine of the twenty components are required; the others may stay null
 * without a message, so code that uses one of those has to allow for null.
 */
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

// The lookups do not depend on one another, so their order carries no meaning. Nothing is checked
// or logged here; a missing component shows up only as a null accessor, and Start does the
// reporting.
void GameEntry::InitBuiltinComponents() {
    using fw::Framework;
    s_Base = Framework::GetComponent<fw::BaseComponent>();
    s_Config = Framework::GetComponent<fw::ConfigComponent>();
    s_DataNode = Framework::GetComponent<fw::DataNodeComponent>();
    s_DataTable = Framework::GetComponent<fw::DataTableComponent>();
    s_Debugger = Framework::GetComponent<fw::DebuggerComponent>();
    s_Download = Framework::GetComponent<fw::DownloadComponent>();
    s_Entity = Framework::GetComponent<fw::EntityComponent>();
    s_Event = Framework::GetComponent<fw::EventComponent>();
    s_FileSystem = Framework::GetComponent<fw::FileSystemComponent>();
    s_Fsm = Framework::GetComponent<fw::FsmComponent>();
    s_Localization = Framework::GetComponent<fw::LocalizationComponent>();
    s_Network = Framework::GetComponent<fw::NetworkComponent>();
    s_ObjectPool = Framework::GetComponent<fw::ObjectPoolComponent>();
    s_Procedure = Framework::GetComponent<fw::ProcedureComponent>();
    s_Resource = Framework::GetComponent<fw::ResourceComponent>();
    s_Scene = Framework::GetComponent<fw::SceneComponent>();
    s_Setting = Framework::GetComponent<fw::SettingComponent>();
    s_Sound = Framework::GetComponent<fw::SoundComponent>();
    s_UI = Framework::GetComponent<fw::UIComponent>();
    s_WebRequest = Framework::GetComponent<fw::WebRequestComponent>();
}

void FrameworkInit::Start() {
    // Must come before the table below, which turns each accessor into a bool as it is built; with
    // the references still unfilled, each entry would be false.
    GameEntry::InitBuiltinComponents();
    // The start-up chain calls these without checking; a boot scene without one of them cannot start.
    const std::pair<const char*, bool> required[] = {
        {"BaseComponent", GameEntry::Base()},           {"ConfigComponent", GameEntry::Config()},
        {"DataTableComponent", GameEntry::DataTable()}, {"EventComponent", GameEntry::Event()},
        {"FsmComponent", GameEntry::Fsm()},             {"LocalizationComponent", GameEntry::Localization()},
        {"ProcedureComponent", GameEntry::Procedure()}, {"ResourceComponent", GameEntry::Resource()},
        {"SettingComponent", GameEntry::Setting()}};
    for (const auto& [name, present] : required) {
        // The loop goes on after a missing component, so a scene that lacks two of them logs both
        // names and asks to quit twice, each time with exit code 1.
        if (!present) {
            eng::Log::Error("The boot scene has no {}; the game cannot start", name);
            eng::Application::Quit(1);
        }
    }
}

}  // namespace Vostrel
