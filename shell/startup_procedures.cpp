/*
 * Implements the start-up procedures, which begin their work in OnEnter and decide in OnUpdate
 * when to switch to the next. Launch applies the language, Splash picks a path by resource mode,
 * and Preload requests assets and waits on a map of flags that its event handlers set. The shared
 * GameResources instance links the last two steps: Preload starts its loading, and ChangeScene
 * holds the chain until its results are in. A failed config or table load, an unsupported resource
 * mode or a missing game load procedure ends in StopStartup.
 */
#include "shell/startup_procedures.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/keyboard.h"
#include "framework/base_component.h"
#include "framework/config_component.h"
#include "framework/core/procedure_registry.h"
#include "framework/data_table_component.h"
#include "framework/event_component.h"
#include "framework/load_events.h"
#include "framework/localization_component.h"
#include "framework/resource_component.h"
#include "shell/asset_utility.h"
#include "shell/custom_event.h"
#include "shell/data_table_extension.h"
#include "shell/game_entry.h"
#include "shell/game_resources.h"

namespace Vostrel {

// The common way out for a start-up that cannot go on: one log line with the cause, then a quit
// with exit code 1. The first argument need not be an asset path; Splash passes "resources" and
// ChangeScene a procedure name.
void StopStartup(const std::string& assetName, const std::string& reason) {
    eng::Log::Error("Start-up stopped: '{}' failed to load: {}", assetName, reason);
    eng::Application::Quit(1);
}

// ProcedureLaunch

void ProcedureLaunch::OnInit(ProcedureOwner& owner) { ProcedureBase::OnInit(owner); }

void ProcedureLaunch::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // Done on entry, so the language is set before Preload, later in the chain, requests its first
    // asset.
    InitLanguageSettings();
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(owner);
    if (eng::Input::GetKeyDown(eng::KeyCode::S)) {
        GameEntry::Event()->Fire(fw::UserData(this), CustomEvent::Create("自行添加，所需要得事件内容"));
    }
}

void ProcedureLaunch::OnLeave(ProcedureOwner& owner, bool isShutdown) { ProcedureBase::OnLeave(owner, isShutdown); }
void ProcedureLaunch::OnDestroy(ProcedureOwner& owner) { ProcedureBase::OnDestroy(owner); }

void ProcedureLaunch::InitLanguageSettings() {
    const std::string& name = GameEntry::Base()->editorLanguage;
    // A name that matches no language gives no value and falls back to Unspecified, so SetLanguage
    // is called either way.
    fw::Language language = fw::LanguageFromName(name).value_or(fw::Language::Unspecified);
    GameEntry::Localization()->SetLanguage(language);
}

// ProcedureSplash

void ProcedureSplash::OnInit(ProcedureOwner& owner) { ProcedureBase::OnInit(owner); }
void ProcedureSplash::OnEnter(ProcedureOwner& owner) { ProcedureBase::OnEnter(owner); }

void ProcedureSplash::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // The editor mode is tested first and settles the choice, so the resource component's own mode
    // matters only outside it.
    if (GameEntry::Base()->EditorResourceMode()) {
        ChangeState<ProcedurePreload>(owner);
    } else if (GameEntry::Resource()->Mode() == fw::ResourceMode::Package) {
        ChangeState<ProcedureInitResources>(owner);
    } else {
        // The updatable modes need a resource server this program does not have; waiting here would hang.
        StopStartup("resources", "the build's resource mode is neither the editor mode nor the package mode");
    }
}

void ProcedureSplash::OnLeave(ProcedureOwner& owner, bool isShutdown) { ProcedureBase::OnLeave(owner, isShutdown); }
void ProcedureSplash::OnDestroy(ProcedureOwner& owner) { ProcedureBase::OnDestroy(owner); }

// ProcedureInitResources

void ProcedureInitResources::OnInit(ProcedureOwner& owner) { ProcedureBase::OnInit(owner); }

void ProcedureInitResources::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // The callback holds a plain pointer to this procedure. The object must therefore still exist
    // when the initialisation completes, which may be after the machine has moved on, because
    // OnUpdate does not wait for it.
    GameEntry::Resource()->InitResources([this] { OnInitResourcesComplete(); });
}

void ProcedureInitResources::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // Loads requested before the initialisation completes wait for it inside the resource component.
    ChangeState<ProcedurePreload>(owner);
}

void ProcedureInitResources::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
}
void ProcedureInitResources::OnDestroy(ProcedureOwner& owner) { ProcedureBase::OnDestroy(owner); }
// Does nothing: OnUpdate makes the switch to preload without regard to this callback.
void ProcedureInitResources::OnInitResourcesComplete() {}

// ProcedurePreload

void ProcedurePreload::OnInit(ProcedureOwner& owner) { ProcedureBase::OnInit(owner); }

void ProcedurePreload::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    // The handlers must be in place before the first request goes out. A load that finished
    // earlier would go unheard, its flag would stay false and OnUpdate would wait for ever.
    Subscribe(true);
    PreloadResources();
}

void ProcedurePreload::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // Polls the flags on each update and leaves at the first one still false. PreloadResources
    // enters five: the config and the four tables. With four of them true and "Sound" still
    // loading, this update returns and the next one looks again.
    for (const auto& [asset, loaded] : m_LoadedFlag) {
        if (!loaded) return;
    }
    ChangeState<ProcedureChangeScene>(owner);
}

void ProcedurePreload::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    // Runs for a switch and for a shutdown alike, so load events raised later no longer reach this
    // procedure.
    Subscribe(false);
    ProcedureBase::OnLeave(owner, isShutdown);
}

void ProcedurePreload::OnDestroy(ProcedureOwner& owner) { ProcedureBase::OnDestroy(owner); }

void ProcedurePreload::Subscribe(bool subscribe) {
    fw::EventComponent* events = GameEntry::Event();
    if (!events) return;
    // One list serves both directions, so what is removed on leaving is exactly what was added on
    // entering. The handlers are bound anew on each call, so removal relies on two bindings of the
    // same method and object comparing equal. A further load event needs its entry here only once.
    const std::pair<int, fw::EventHandler> handlers[] = {
        {fw::LoadConfigSuccessEventArgs::EventId(), fw::EventHandler::Bind<&ProcedurePreload::OnLoadConfigSuccess>(this)},
        {fw::LoadConfigFailureEventArgs::EventId(), fw::EventHandler::Bind<&ProcedurePreload::OnLoadConfigFailure>(this)},
        {fw::LoadDataTableSuccessEventArgs::EventId(),
         fw::EventHandler::Bind<&ProcedurePreload::OnLoadDataTableSuccess>(this)},
        {fw::LoadDataTableFailureEventArgs::EventId(),
         fw::EventHandler::Bind<&ProcedurePreload::OnLoadDataTableFailure>(this)},
        {fw::LoadDictionarySuccessEventArgs::EventId(),
         fw::EventHandler::Bind<&ProcedurePreload::OnLoadDictionarySuccess>(this)},
        {fw::LoadDictionaryFailureEventArgs::EventId(),
         fw::EventHandler::Bind<&ProcedurePreload::OnLoadDictionaryFailure>(this)},
    };
    for (const auto& [id, handler] : handlers) {
        if (subscribe) {
            events->Subscribe(id, handler);
        } else {
            events->Unsubscribe(id, handler);
        }
    }
}

// Sends all requests in one go, none waiting for the one before it to report; OnUpdate collects
// the results in whatever order they arrive.
void ProcedurePreload::PreloadResources() {
    LoadConfig("DefaultConfig");
    for (const char* name : DataTableNames) LoadDataTable(name);
    LoadResources();
}

void ProcedurePreload::LoadConfig(const std::string& configName) {
    std::string assetName = AssetUtility::GetConfigAsset(configName, false);
    // The flag is entered before the request is made. Were the load to report success from within
    // ReadData, entering it afterwards would turn true back into false and the preload would never
    // end.
    m_LoadedFlag[assetName] = false;
    // Passing this procedure as the user data marks the load as its own; the event handlers
    // compare against it.
    GameEntry::Config()->ReadData(assetName, fw::UserData(this));
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
    std::string assetName = AssetUtility::GetDataTableAsset(dataTableName, false);
    // The key is the asset name, not the table name, because the load events identify their load
    // by asset name.
    m_LoadedFlag[assetName] = false;
    DataTableExtension::LoadDataTable(GameEntry::DataTable(), dataTableName, assetName, fw::UserData(this));
}

// A dictionary requested here joins the same map, so a call made while the preload is still
// waiting makes OnUpdate wait for that dictionary too.
void ProcedurePreload::LoadDictionary(const std::string& dictionaryName) {
    std::string assetName = AssetUtility::GetDictionaryAsset(dictionaryName, false);
    m_LoadedFlag[assetName] = false;
    GameEntry::Localization()->ReadData(assetName, fw::UserData(this));
}

// Enters no flag, so this procedure does not wait for what is loaded here. ProcedureChangeScene
// does, by testing textConfig and imageConfig on the same GameResources instance.
void ProcedurePreload::LoadResources() {
    GameResources::Instance().LoadResources();
}

// Shared body of the success handlers. Args must be the event type whose id the handler was
// subscribed under, since the cast from the base type is not checked at run time.
template <class Args>
static void MarkLoaded(std::map<std::string, bool>& flags, const ProcedurePreload* self, const fw::GameEventArgs& e) {
    const auto& args = static_cast<const Args&>(e);
    // Load events reach all subscribers, whoever asked for the load, so those of other requesters
    // are skipped. Without the test, operator[] would add entries for assets that this procedure
    // never requested.
    if (fw::IsUserData(args.userData, self)) flags[args.assetName] = true;
}

void ProcedurePreload::OnLoadConfigSuccess(const fw::UserData&, const fw::GameEventArgs& e) {
    MarkLoaded<fw::LoadConfigSuccessEventArgs>(m_LoadedFlag, this, e);
}

void ProcedurePreload::OnLoadDataTableSuccess(const fw::UserData&, const fw::GameEventArgs& e) {
    MarkLoaded<fw::LoadDataTableSuccessEventArgs>(m_LoadedFlag, this, e);
}

void ProcedurePreload::OnLoadDictionarySuccess(const fw::UserData&, const fw::GameEventArgs& e) {
    MarkLoaded<fw::LoadDictionarySuccessEventArgs>(m_LoadedFlag, this, e);
}

// A failed load of our own would keep its flag false for ever: end the start-up instead of hanging.
template <class Args>
static void StopOnOwnFailure(const ProcedurePreload* self, const fw::GameEventArgs& e) {
    const auto& args = static_cast<const Args&>(e);
    // A failed load that someone else requested does not stop the start-up, as no flag here
    // depends on it.
    if (fw::IsUserData(args.userData, self)) StopStartup(args.assetName, args.errorMessage);
}

// This and the two handlers below differ only in the event type they name, which must agree with
// the id paired with them in Subscribe.
void ProcedurePreload::OnLoadConfigFailure(const fw::UserData&, const fw::GameEventArgs& e) {
    StopOnOwnFailure<fw::LoadConfigFailureEventArgs>(this, e);
}

void ProcedurePreload::OnLoadDataTableFailure(const fw::UserData&, const fw::GameEventArgs& e) {
    StopOnOwnFailure<fw::LoadDataTableFailureEventArgs>(this, e);
}

void ProcedurePreload::OnLoadDictionaryFailure(const fw::UserData&, const fw::GameEventArgs& e) {
    StopOnOwnFailure<fw::LoadDictionaryFailureEventArgs>(this, e);
}

// ProcedureChangeScene

void ProcedureChangeScene::OnInit(ProcedureOwner& owner) { ProcedureBase::OnInit(owner); }

void ProcedureChangeScene::OnEnter(ProcedureOwner& owner) {
    ProcedureBase::OnEnter(owner);
    fw::EventComponent* events = GameEntry::Event();
    events->Subscribe(fw::LoadSceneSuccessEventArgs::EventId(),
                      fw::EventHandler::Bind<&ProcedureChangeScene::OnLoadSceneSuccess>(this));
    events->Subscribe(fw::LoadSceneFailureEventArgs::EventId(),
                      fw::EventHandler::Bind<&ProcedureChangeScene::OnLoadSceneFailure>(this));
    events->Subscribe(fw::LoadSceneUpdateEventArgs::EventId(),
                      fw::EventHandler::Bind<&ProcedureChangeScene::OnLoadSceneUpdate>(this));
    events->Subscribe(fw::LoadSceneDependencyAssetEventArgs::EventId(),
                      fw::EventHandler::Bind<&ProcedureChangeScene::OnLoadSceneDependencyAsset>(this));
    // Called on entry because OnUpdate tests FormsChecked on the same instance before it lets the
    // chain go on.
    GameResources::Instance().CheckForms();
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    GameResources& resources = GameResources::Instance();
    // All three conditions must hold in the same update; until then the procedure stays where it
    // is and tests them again on the next one.
    if (!resources.textConfig || !resources.imageConfig || !resources.FormsChecked()) return;
    // The type of void is the initial value of s_GameLoadProcedure and means that
    // SetGameLoadProcedure has not been called. It must be ruled out before the switch, as it
    // names no procedure.
    if (s_GameLoadProcedure == std::type_index(typeid(void))) {
        StopStartup("ProcedureGameLoad", "no game load procedure was registered for the hand-over");
        return;
    }
    // The target is known only as a run-time type, so this uses the ChangeState form that takes a
    // type_index instead of a template argument.
    ChangeState(owner, s_GameLoadProcedure);
}

void ProcedureChangeScene::OnLeave(ProcedureOwner& owner, bool isShutdown) {
    ProcedureBase::OnLeave(owner, isShutdown);
}
void ProcedureChangeScene::OnDestroy(ProcedureOwner& owner) { ProcedureBase::OnDestroy(owner); }

// RegisterShell calls this inside its once-only block, so the names are entered a single time on
// that path. A new procedure in the chain needs its own line here.
void RegisterStartupProcedures() {
    fw::ProcedureRegistry::Register<ProcedureLaunch>("ProcedureLaunch");
    fw::ProcedureRegistry::Register<ProcedureSplash>("ProcedureSplash");
    fw::ProcedureRegistry::Register<ProcedureInitResources>("ProcedureInitResources");
    fw::ProcedureRegistry::Register<ProcedurePreload>("ProcedurePreload");
    fw::ProcedureRegistry::Register<ProcedureChangeScene>("ProcedureChangeScene");
}

}  // namespace Vostrel
