/*
 * Owns the machines in creation order in m_machines and ticks, looks up and removes them. Removal
 * always goes through DestroyFsm, which shuts a machine down and parks it in m_retired;
 * FreeRetired releases it later, once no Update is running.
 */
#include "framework/core/fsm_manager.h"

#include "engine/core/log.h"

#include <algorithm>

namespace fw {

FsmManager::~FsmManager() {
    Shutdown();
}

bool FsmManager::DestroyFsm(FsmBase* fsm) {
    auto found = std::find_if(m_machines.begin(), m_machines.end(),
                              [fsm](const std::unique_ptr<FsmBase>& entry) { return entry.get() == fsm; });
    if (fsm == nullptr || found == m_machines.end()) {
        eng::Log::Error("FsmManager: DestroyFsm of a machine this manager does not hold");
        return false;
    }
    // Ownership is taken out of the slot first, so erasing the slot doesn't free the machine.
    std::unique_ptr<FsmBase> doomed = std::move(*found);
    m_machines.erase(found);
    // Removed before shutting down, so state callbacks during the shutdown already see it gone.
    doomed->Shutdown();
    // Retired only after its Shutdown returns: if a state callback runs a nested Update or
    // Shutdown that frees m_retired, this machine isn't in there yet.
    m_retired.push_back(std::move(doomed));
    return true;
}

void FsmManager::Update(float elapseSeconds, float realElapseSeconds) {
    DropOrphans();
    // Iterates a copy, since a tick may add to or erase from m_machines.
    std::vector<FsmBase*> ticking;
    ticking.reserve(m_machines.size());
    for (const auto& fsm : m_machines) ticking.push_back(fsm.get());
    ++m_updateDepth;
    for (FsmBase* fsm : ticking) {
        // Retired machines stay allocated until the outermost Update ends, so an address cannot be reused meanwhile.
        if (Contains(fsm)) fsm->Update(elapseSeconds, realElapseSeconds);
    }
    // A nested Update takes the depth from 1 to 2 and back to 1, so it frees nothing.
    if (--m_updateDepth == 0) FreeRetired();
}

void FsmManager::Shutdown() {
    while (!m_machines.empty()) DestroyFsm(m_machines.back().get());
    if (m_updateDepth == 0) FreeRetired();
}

void FsmManager::DropOrphans() {
    // Collected first because DestroyFsm erases from m_machines, which would invalidate the loop
    // above it.
    std::vector<FsmBase*> orphans;
    for (const auto& fsm : m_machines) {
        if (!fsm->OwnerAlive()) orphans.push_back(fsm.get());
    }
    for (FsmBase* fsm : orphans) {
        eng::Log::Warn("FsmManager: the owner of machine {}.{} was destroyed without it; the machine is dropped",
                       eng::TypeName(fsm->OwnerType()), fsm->Name());
        DestroyFsm(fsm);
    }
}

void FsmManager::FreeRetired() {
    // Moved out first: a state's destructor may destroy another machine, which retires it into m_retired.
    while (!m_retired.empty()) {
        std::vector<std::unique_ptr<FsmBase>> doomed = std::move(m_retired);
        m_retired.clear();
    }
}

// Both parts must match, so machines of different owner types may share a name.
FsmBase* FsmManager::Find(std::type_index ownerType, std::string_view name) const {
    for (const auto& fsm : m_machines) {
        if (fsm->OwnerType() == ownerType && fsm->Name() == name) return fsm.get();
    }
    return nullptr;
}

bool FsmManager::Contains(const FsmBase* fsm) const {
    return std::any_of(m_machines.begin(), m_machines.end(),
                       [fsm](const std::unique_ptr<FsmBase>& entry) { return entry.get() == fsm; });
}

void FsmManager::LogDuplicate(std::type_index ownerType, std::string_view name) {
    eng::Log::Error("FsmManager: a machine {}.{} already exists", eng::TypeName(ownerType), name);
}

void FsmManager::LogMissing(std::type_index ownerType, std::string_view name) {
    eng::Log::Error("FsmManager: no machine {}.{} to destroy", eng::TypeName(ownerType), name);
}

}  // namespace fw
