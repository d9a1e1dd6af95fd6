#pragma once
// The per-owner state machine service: makes, finds, ticks and destroys machines, each known by its owner type and
// a name ("ProcedureManager"/"Procedure", "Door"/"door_3"). Main thread only.
//
// Ticking and destruction: Update ticks the machines that existed when it began, in creation order. A state may
// create or destroy machines while being ticked, its own included: a machine created during a tick is first
// ticked on the next Update, and a destroyed one is shut down at once, leaves every lookup at once, is not ticked
// again. Its memory (the machine and its states) is freed only when the outermost running Update returns, or at
// the next Update or Shutdown when it was destroyed outside a tick, so the callback that destroyed it (an OnEnter
// run by Start, say) can always unwind.
//
// A machine whose owner (an eng::Object) was destroyed is dropped at the next Update, before any machine is
// ticked, with a warning: its states are not called (see fsm.h), so the owner should have destroyed it.
#include "framework/core/fsm.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace fw {

class FsmManager {
public:
    FsmManager() = default;
    // Shuts every machine down (see Shutdown).
    ~FsmManager();
    FsmManager(const FsmManager&) = delete;
    FsmManager& operator=(const FsmManager&) = delete;

    // Makes a machine (every state's OnInit runs here, see Fsm::Create). Returns null with an error log when a
    // machine with this owner type and name exists, or when the machine cannot be made. The manager owns it; the
    // pointer is valid until the machine is destroyed.
    template <class T>
    IFsm<T>* CreateFsm(std::string name, T* owner, std::vector<std::unique_ptr<FsmState<T>>> states) {
        if (Find(typeid(T), name) != nullptr) {
            LogDuplicate(typeid(T), name);
            return nullptr;
        }
        std::unique_ptr<Fsm<T>> fsm = Fsm<T>::Create(name, owner, std::move(states));
        if (!fsm) return nullptr;
        // An OnInit may have made a namesake meanwhile; the first one made keeps the name.
        if (Find(typeid(T), name) != nullptr) {
            LogDuplicate(typeid(T), name);
            return nullptr;
        }
        IFsm<T>* raw = fsm.get();
        m_machines.push_back(std::move(fsm));
        return raw;
    }

    // Shuts the machine down and removes it. False, with an error log, when there is none.
    template <class T>
    bool DestroyFsm(std::string_view name) {
        FsmBase* fsm = Find(typeid(T), name);
        if (fsm == nullptr) {
            LogMissing(typeid(T), name);
            return false;
        }
        return DestroyFsm(fsm);
    }
    bool DestroyFsm(FsmBase* fsm);

    template <class T>
    bool HasFsm(std::string_view name) const {
        return Find(typeid(T), name) != nullptr;
    }
    template <class T>
    IFsm<T>* GetFsm(std::string_view name) const {
        // Machines are keyed by owner type, so the one found for T is an IFsm<T>.
        return static_cast<IFsm<T>*>(Find(typeid(T), name));
    }

    int Count() const { return static_cast<int>(m_machines.size()); }

    void Update(float elapseSeconds, float realElapseSeconds);

    // Shuts every machine down, newest first, and removes them all.
    void Shutdown();

private:
    FsmBase* Find(std::type_index ownerType, std::string_view name) const;
    bool Contains(const FsmBase* fsm) const;
    void FreeRetired();
    // Destroys the machines whose owner is gone.
    void DropOrphans();
    static void LogDuplicate(std::type_index ownerType, std::string_view name);
    static void LogMissing(std::type_index ownerType, std::string_view name);

    std::vector<std::unique_ptr<FsmBase>> m_machines;
    std::vector<std::unique_ptr<FsmBase>> m_retired;  // shut down, waiting to be freed (see the header notes)
    int m_updateDepth = 0;
};

}  // namespace fw
