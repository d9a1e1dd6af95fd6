/*
 * Runs the game's load phase and registers its procedures. Entering the load procedure takes one
 * of two paths: it opens the loading form, or, with a start scene set, it loads that scene and
 * starts a run directly. The second path moves through m_startStep: the scene loader's callback
 * advances it from Loading to WaitingForRun, and OnUpdate then retries until the run can start.
 * Failures on either path go to StopStartup with the file or scene concerned. Leaving the
 * procedure resets the state of both paths.
 */
#include "screens/game_procedures.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_loading.h"
#include "engine/scene/template.h"
#include "framework/core/procedure_registry.h"
#include "framework/data_table_component.h"
#include "framework/event_component.h"
#include "framework/load_events.h"
#include "gameplay/game_data.h"
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_utils.h"
#include "shell/asset_utility.h"
#include "shell/data_rows.h"
#include "shell/game_entry.h"
#include "shell/game_mgr.h"
#include "shell/game_resources.h"
#include "shell/procedure_base.h"
#include "shell/save_data.h"
#include "shell/scene_mgr.h"
#include "shell/startup_procedures.h"
#include "shell/ui_extension.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <mutex>

namespace {

// A function-local static is built on first use, so the slot can be set at any point of the
// program's start without depending on the order in which files initialise their globals.
std::string& StartSceneSlot() {
    static std::string scene;
    return scene;
}

}  // namespace

void SetStartScene(std::string nameOrPath) {
    StartSceneSlot() = std::move(nameOrPath);
}

const std::string& StartScene() {
    return StartSceneSlot();
}

void ProcedureExtend::OnInit(fw::ProcedureOwner& owner) {
    fw::ProcedureBase::OnInit(owner);
    _fsm = &owner;
}

// Does nothing until OnInit has stored the machine.
void ProcedureExtend::ChangeProcedure(std::type_index stateType) {
    if (_fsm) ChangeState(*_fsm, stateType);
}

void ProcedureGameLoad::OnInit(fw::ProcedureOwner& owner) {
    ProcedureExtend::OnInit(owner);
    eng::Application::SetTargetFrameRate(60);
    QoUtils::LaunchAdCompent();
    // One listener for the process, told when the SDK is ready (at once on Android and in the editor).
    static const std::function<void()> onSdkReady = [] {
        eng::Log::Info("组件初始化成功：开始展示广告！");
        QoGameAnalytics::EventWithName("ruvk_广告组件初始化成功");
    };
    QoUtils::registerServerInitEvent(onSdkReady);
}

void ProcedureGameLoad::OnEnter(fw::ProcedureOwner& owner) {
    ProcedureExtend::OnEnter(owner);
    if (!StartScene().empty()) {
        StartInScene(StartScene());
        return;
    }
    // Subscribed before the form is requested, so a failure raised during the opening is heard
    // too.
    if (fw::EventComponent* events = Vostrel::GameEntry::Event()) {
        events->Subscribe(fw::OpenUIFormFailureEventArgs::EventId(),
                          fw::EventHandler::Bind<&ProcedureGameLoad::OnOpenUIFormFailure>(this));
    }
    OpenLoadForm();
}

void ProcedureGameLoad::OpenLoadForm() {
    const int id = static_cast<int>(Vostrel::UIFormId::LoadForm);
    fw::DataTableComponent* tables = Vostrel::GameEntry::DataTable();
    const auto* forms = tables ? tables->GetDataTable<Vostrel::DRUIForm>() : nullptr;
    const Vostrel::DRUIForm* row = forms ? forms->GetDataRow(id) : nullptr;
    // A null row has two causes, a table that is not loaded or a table without this id, and the
    // message tells them apart.
    if (!row) {
        const std::string table = Vostrel::AssetUtility::GetDataTableAsset("UIForm", false);
        const std::string reason = forms ? fmt::format("it has no row {} for the loading form", id)
                                         : std::string("it is not loaded, and the loading form's row is in it");
        fw::ReportAssetFailure(table, reason);
        Vostrel::StopStartup(table, reason);
        return;
    }
    // Stored before the opening, since OnOpenUIFormFailure compares failures against it.
    m_loadFormAsset = Vostrel::AssetUtility::GetUIFormAsset(row->AssetName());
    if (!Vostrel::UIExtension::OpenUIForm(Vostrel::GameEntry::UI(), Vostrel::UIFormId::LoadForm)) {
        Vostrel::StopStartup(m_loadFormAsset, "the UI component did not open it");
    }
}

void ProcedureGameLoad::OnOpenUIFormFailure(const fw::UserData&, const fw::GameEventArgs& e) {
    const auto& args = static_cast<const fw::OpenUIFormFailureEventArgs&>(e);
    // The event reports failures of other forms as well; only the loading form's failure ends the
    // start-up. The empty check keeps a cleared name from matching.
    if (!m_loadFormAsset.empty() && args.assetName == m_loadFormAsset) {
        Vostrel::StopStartup(args.assetName, args.errorMessage);
    }
}

void ProcedureGameLoad::StartInScene(const std::string& nameOrPath) {
    m_startScene = nameOrPath;
    // Read up front so a missing or broken file ends the start-up naming it, before the save is touched, instead
    // of a run that never starts.
    const std::filesystem::path file = eng::ResolveScenePath(nameOrPath);
    const eng::Result<eng::SceneDesc> desc = eng::LoadSceneFile(file);
    if (!desc.Ok()) {
        Vostrel::StopStartup(file.string(), desc.Error());
        return;
    }

    // What the loading form does first for the menu: a first launch writes the defaults, a later one loads.
    SaveData& save = SaveData::Instance();
    // The flags below are set after this call, because loading or writing defaults could overwrite
    // them.
    save.LoadOrDef();
    // A returning player: the intro and the character choice are not shown, and nothing of that is saved.
    save.isCameraAnimation = true;
    save.isSelectCharacter = true;

    const auto& maps = GameMgr::sceneNames;
    // The position in sceneNames is the map index: the third name gives level 2, which the log in
    // StartRunWhenReady prints as map 3. A name not in the list gives level 0 and the name from
    // the scene file.
    const auto map = std::find(maps.begin(), maps.end(), nameOrPath);
    GameMgr::level = map == maps.end() ? 0 : static_cast<int>(map - maps.begin());
    GameMgr::sceneName = map == maps.end() ? desc.Value().name : *map;

    SceneMgr* loader = SceneMgr::instance.Get();
    if (!loader || !loader->LoadSceneAsync(nameOrPath, eng::LoadSceneMode::Additive)) {
        Vostrel::StopStartup(file.string(), "the scene loader (SceneMgr) did not take the load");
        return;
    }
    loader->asyncLoadedCallback = [this] {
        // Ignores a load that finishes after OnLeave has reset the step, so a procedure already
        // left does not start a run.
        if (m_startStep != StartStep::Loading) return;
        if (!GameData::instance) {
            Vostrel::StopStartup(m_startScene, "the scene has no level controller (GameData)");
            m_startStep = StartStep::None;
            return;
        }
        m_startStep = StartStep::WaitingForRun;
    };
    loader->isActiveScene = true;
    m_startStep = StartStep::Loading;
}

void ProcedureGameLoad::OnUpdate(fw::ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    ProcedureExtend::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    // Polled because the skins may finish loading some frames after the scene.
    if (m_startStep == StartStep::WaitingForRun) StartRunWhenReady();
}

// The play procedure's start for a returning player, less the HUD and the music, which come with the screens.
void ProcedureGameLoad::StartRunWhenReady() {
    // Both returns leave the step at WaitingForRun, so the next update simply tries again.
    if (static_cast<int>(GameResources::Instance().skins.size()) != SaveData::kSkinCount) return;
    GameData* level = GameData::instance.Get();
    if (!level) return;
    // Moved on before the launch, so later updates do not start the run a second time.
    m_startStep = StartStep::Running;
    GameMgr::isGame = true;
    eng::Log::Info("A run starts in '{}' (map {}) at frame {}", m_startScene, GameMgr::level + 1,
                   eng::Time::FrameCount());
    level->GameLuanch();
}

void ProcedureGameLoad::OnLeave(fw::ProcedureOwner& owner, bool isShutdown) {
    ProcedureExtend::OnLeave(owner, isShutdown);
    // A start-scene entry subscribed nothing.
    const fw::EventHandler failure = fw::EventHandler::Bind<&ProcedureGameLoad::OnOpenUIFormFailure>(this);
    fw::EventComponent* events = Vostrel::GameEntry::Event();
    // An equal handler is bound again from the same method and object to find the earlier
    // subscription. Check comes first because the start-scene path returns from OnEnter before
    // subscribing.
    if (events && events->Check(fw::OpenUIFormFailureEventArgs::EventId(), failure)) {
        events->Unsubscribe(fw::OpenUIFormFailureEventArgs::EventId(), failure);
    }
    m_loadFormAsset.clear();
    m_startStep = StartStep::None;
    Vostrel::UIExtension::CloseUIForm(Vostrel::GameEntry::UI(), Vostrel::UIFormId::LoadForm, {});
}

void RegisterGameProcedures() {
    // Repeated calls register the three procedures only once; only the hand-over of the load
    // procedure below is repeated.
    static std::once_flag once;
    std::call_once(once, [] {
        fw::ProcedureRegistry::Register<ProcedureGameLoad>("ProcedureGameLoad");
        fw::ProcedureRegistry::Register<ProcedureGameMenu>("ProcedureGameMenu");
        fw::ProcedureRegistry::Register<ProcedureGamePlay>("ProcedureGamePlay");
    });
    Vostrel::ProcedureChangeScene::SetGameLoadProcedure(typeid(ProcedureGameLoad));
}
