#include "screens/game_procedures.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/core/procedure_registry.h"
#include "framework/data_table_component.h"
#include "framework/event_component.h"
#include "framework/load_events.h"
#include "sdk/qo_game_analytics.h"
#include "sdk/qo_utils.h"
#include "shell/asset_utility.h"
#include "shell/data_rows.h"
#include "shell/game_entry.h"
#include "shell/procedure_base.h"
#include "shell/startup_procedures.h"
#include "shell/ui_extension.h"

#include <fmt/format.h>

#include <functional>
#include <mutex>

void ProcedureExtend::OnInit(fw::ProcedureOwner& owner) {
    fw::ProcedureBase::OnInit(owner);
    _fsm = &owner;
}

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
    if (!row) {
        const std::string table = Vostrel::AssetUtility::GetDataTableAsset("UIForm", false);
        const std::string reason = forms ? fmt::format("it has no row {} for the loading form", id)
                                         : std::string("it is not loaded, and the loading form's row is in it");
        fw::ReportAssetFailure(table, reason);
        Vostrel::StopStartup(table, reason);
        return;
    }
    m_loadFormAsset = Vostrel::AssetUtility::GetUIFormAsset(row->AssetName());
    if (!Vostrel::UIExtension::OpenUIForm(Vostrel::GameEntry::UI(), Vostrel::UIFormId::LoadForm)) {
        Vostrel::StopStartup(m_loadFormAsset, "the UI component did not open it");
    }
}

void ProcedureGameLoad::OnOpenUIFormFailure(const fw::UserData&, const fw::GameEventArgs& e) {
    const auto& args = static_cast<const fw::OpenUIFormFailureEventArgs&>(e);
    if (!m_loadFormAsset.empty() && args.assetName == m_loadFormAsset) {
        Vostrel::StopStartup(args.assetName, args.errorMessage);
    }
}

void ProcedureGameLoad::OnLeave(fw::ProcedureOwner& owner, bool isShutdown) {
    ProcedureExtend::OnLeave(owner, isShutdown);
    if (fw::EventComponent* events = Vostrel::GameEntry::Event()) {
        events->Unsubscribe(fw::OpenUIFormFailureEventArgs::EventId(),
                            fw::EventHandler::Bind<&ProcedureGameLoad::OnOpenUIFormFailure>(this));
    }
    m_loadFormAsset.clear();
    Vostrel::UIExtension::CloseUIForm(Vostrel::GameEntry::UI(), Vostrel::UIFormId::LoadForm, {});
}

void RegisterGameProcedures() {
    static std::once_flag once;
    std::call_once(once, [] {
        fw::ProcedureRegistry::Register<ProcedureGameLoad>("ProcedureGameLoad");
        fw::ProcedureRegistry::Register<ProcedureGameMenu>("ProcedureGameMenu");
        fw::ProcedureRegistry::Register<ProcedureGamePlay>("ProcedureGamePlay");
    });
    Vostrel::ProcedureChangeScene::SetGameLoadProcedure(typeid(ProcedureGameLoad));
}
