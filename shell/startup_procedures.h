#pragma once
// The shell's start-up chain, from the first procedure the machine enters to the hand-over to the game's own
// load procedure:
//   editor resource mode:  Launch -> Splash -> Preload -> ChangeScene -> (game load)
//   package resource mode: Launch -> Splash -> InitResources -> Preload -> ChangeScene -> (game load)
// Launch, Splash and InitResources each switch on their first update; Preload waits for the config and the
// four data tables; ChangeScene waits for both localization assets.
#include "framework/core/event_manager.h"
#include "shell/procedure_base.h"

#include <map>
#include <string>
#include <typeindex>

namespace Vostrel {

class ProcedureLaunch : public ProcedureBase {
public:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    // The localization language from the base component's editor-language setting.
    void InitLanguageSettings();
};

class ProcedureSplash : public ProcedureBase {
public:
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

class ProcedureInitResources : public ProcedureBase {
public:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    void OnInitResourcesComplete();
};

class ProcedurePreload : public ProcedureBase {
public:
    static inline const char* const DataTableNames[] = {"Entity", "Scene", "UIForm", "Sound"};

    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    void PreloadResources();
    void LoadConfig(const std::string& configName);
    void LoadDataTable(const std::string& dataTableName);
    void LoadDictionary(const std::string& dictionaryName);
    void LoadResources();

    void OnLoadConfigSuccess(const fw::UserData& sender, const fw::GameEventArgs& e);
    void OnLoadConfigFailure(const fw::UserData& sender, const fw::GameEventArgs& e);
    void OnLoadDataTableSuccess(const fw::UserData& sender, const fw::GameEventArgs& e);
    void OnLoadDataTableFailure(const fw::UserData& sender, const fw::GameEventArgs& e);
    void OnLoadDictionarySuccess(const fw::UserData& sender, const fw::GameEventArgs& e);
    void OnLoadDictionaryFailure(const fw::UserData& sender, const fw::GameEventArgs& e);

    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

private:
    void Subscribe(bool subscribe);
    void OnOwnLoadFailed(const fw::GameEventArgs& e);

    std::map<std::string, bool> m_LoadedFlag;
};

class ProcedureChangeScene : public ProcedureBase {
public:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    void OnLoadSceneSuccess(const fw::UserData& sender, const fw::GameEventArgs& e) {}
    void OnLoadSceneFailure(const fw::UserData& sender, const fw::GameEventArgs& e) {}
    void OnLoadSceneUpdate(const fw::UserData& sender, const fw::GameEventArgs& e) {}
    void OnLoadSceneDependencyAsset(const fw::UserData& sender, const fw::GameEventArgs& e) {}

    // The game's load procedure the hand-over switches to; the game's flow publishes it when it registers its
    // procedures (the shell cannot name that layer's types).
    static void SetGameLoadProcedure(std::type_index procedure) { s_GameLoadProcedure = procedure; }

private:
    static inline std::type_index s_GameLoadProcedure{typeid(void)};
};

// Registers the five start-up procedures by their names ("ProcedureLaunch", ...).
void RegisterStartupProcedures();

}  // namespace Vostrel
