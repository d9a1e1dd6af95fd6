#include "framework/core/procedure_manager.h"

#include "engine/core/type_name.h"

#include "engine/core/trace.h"

#include <typeinfo>

#include "engine/core/log.h"

namespace fw {

ProcedureBase::~ProcedureBase() = default;

void ProcedureBase::OnEnter(ProcedureOwner& owner) {
    eng::Trace::Write("procedure", {{"name", ClassName()}});
}

std::string ProcedureBase::ClassName() const {
    return eng::ShortTypeName(typeid(*this));
}

ProcedureManager::~ProcedureManager() {
    Shutdown();
}

bool ProcedureManager::Initialize(FsmManager& fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (Machine() != nullptr) {
        eng::Log::Error("ProcedureManager: Initialize called twice");
        return false;
    }
    std::vector<std::unique_ptr<FsmState<ProcedureManager>>> states;
    states.reserve(procedures.size());
    for (auto& procedure : procedures) states.push_back(std::move(procedure));
    if (fsmManager.CreateFsm<ProcedureManager>(std::string(kMachineName), this, std::move(states)) == nullptr) {
        eng::Log::Error("ProcedureManager: the procedure machine could not be made");
        return false;
    }
    m_fsmManager = &fsmManager;
    return true;
}

bool ProcedureManager::StartProcedure(std::type_index procedureType) {
    ProcedureOwner* fsm = Machine();
    if (fsm == nullptr) {
        eng::Log::Error("ProcedureManager: StartProcedure({}) before Initialize", eng::TypeName(procedureType));
        return false;
    }
    return fsm->Start(procedureType);
}

ProcedureBase* ProcedureManager::CurrentProcedure() const {
    ProcedureOwner* fsm = Machine();
    // Every state of the procedure machine came in as a ProcedureBase.
    return fsm ? static_cast<ProcedureBase*>(fsm->CurrentState()) : nullptr;
}

float ProcedureManager::CurrentProcedureTime() const {
    ProcedureOwner* fsm = Machine();
    return fsm ? fsm->CurrentStateTime() : 0.0f;
}

void ProcedureManager::Shutdown() {
    if (ProcedureOwner* fsm = Machine()) m_fsmManager->DestroyFsm(fsm);
    m_fsmManager = nullptr;
}

ProcedureOwner* ProcedureManager::Machine() const {
    if (m_fsmManager == nullptr) return nullptr;
    ProcedureOwner* fsm = m_fsmManager->GetFsm<ProcedureManager>(kMachineName);
    return fsm != nullptr && fsm->Owner() == this ? fsm : nullptr;
}

}  // namespace fw
