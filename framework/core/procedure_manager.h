#pragma once
// The application's phases (splash, preload, menu, level...) as one state machine whose states are procedures.
// Initialize hands every procedure to a machine kept by an FsmManager, which ticks it like any other; a procedure
// moves the application on by changing to the next procedure (ChangeState<ProcedureNext>(owner)).
//
// Lifetime: the FsmManager must outlive this manager (or be shut down after it); the machine's owner is this
// manager, so destroying it shuts the procedure machine down first.
#include "framework/core/fsm.h"
#include "framework/core/fsm_manager.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace fw {

class ProcedureManager;

// What a procedure's callbacks receive: the procedure machine.
using ProcedureOwner = IFsm<ProcedureManager>;

// Base of every procedure; override the FsmState callbacks, calling this base's first. Entering a procedure
// writes a "procedure" trace line with the procedure's class name.
class ProcedureBase : public FsmState<ProcedureManager> {
public:
    ~ProcedureBase() override = 0;
    void OnEnter(ProcedureOwner& owner) override;
    // The class name without namespaces ("ProcedureLaunch").
    std::string ClassName() const;
};

class ProcedureManager {
public:
    // The name of the procedure machine in the FsmManager (owner type ProcedureManager).
    static constexpr std::string_view kMachineName = "Procedure";

    ProcedureManager() = default;
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Makes the procedure machine in `fsmManager`; every procedure's OnInit runs here once, in list order, whether
    // or not it is ever entered. False with an error log when already initialized or when the machine cannot be made
    // (no procedures, a null one, two of one type, or a procedure machine already in that FsmManager).
    bool Initialize(FsmManager& fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures);

    // Enters the first procedure. False with an error log when not initialized, already started, or unknown.
    template <class T>
    bool StartProcedure() {
        static_assert(std::is_base_of_v<ProcedureBase, T>, "procedures derive from fw::ProcedureBase");
        return StartProcedure(typeid(T));
    }
    bool StartProcedure(std::type_index procedureType);

    // Null before StartProcedure and after Shutdown.
    ProcedureBase* CurrentProcedure() const;
    // Seconds since the current procedure was entered; 0 when there is none.
    float CurrentProcedureTime() const;

    template <class T>
    bool HasProcedure() const {
        return GetProcedure<T>() != nullptr;
    }
    // The procedure of exactly type T, or null.
    template <class T>
    T* GetProcedure() const {
        static_assert(std::is_base_of_v<ProcedureBase, T>, "procedures derive from fw::ProcedureBase");
        ProcedureOwner* fsm = Machine();
        return fsm ? fsm->GetState<T>() : nullptr;
    }

    // Destroys the procedure machine: OnLeave(current, true), then every procedure's OnDestroy. Idempotent; the
    // manager may be initialized again afterwards.
    void Shutdown();

private:
    // The procedure machine, looked up each time so that a machine the FsmManager already destroyed is never touched.
    ProcedureOwner* Machine() const;

    FsmManager* m_fsmManager = nullptr;
};

}  // namespace fw
