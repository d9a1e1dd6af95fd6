#include "screens/game_procedures.h"

#include "engine/core/application.h"
#include "framework/core/procedure_registry.h"
#include "shell/game_entry.h"
#include "shell/startup_procedures.h"
#include "shell/ui_extension.h"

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
}

void ProcedureGameLoad::OnEnter(fw::ProcedureOwner& owner) {
    ProcedureExtend::OnEnter(owner);
    Vostrel::UIExtension::OpenUIForm(Vostrel::GameEntry::UI(), Vostrel::UIFormId::LoadForm);
}

void ProcedureGameLoad::OnLeave(fw::ProcedureOwner& owner, bool isShutdown) {
    ProcedureExtend::OnLeave(owner, isShutdown);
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
