#pragma once
// The procedure machine as a framework component: the app's phases, named in the boot scene. At start it
// waits for the end of its first frame (so every component's Start, the framework-init among them, has run),
// creates the machine (every procedure's OnInit runs once then) and enters the entrance procedure.
#include "framework/core/procedure_manager.h"
#include "framework/framework_component.h"

#include <string>
#include <vector>

namespace fw {

class ProcedureComponent : public FrameworkComponent {
public:
    // Registered procedure type names the machine holds, and the one it starts in.
    std::vector<std::string> availableProcedureTypeNames;
    std::string entranceProcedureTypeName;

    ProcedureBase* CurrentProcedure() const { return m_procedures.CurrentProcedure(); }
    float CurrentProcedureTime() const { return m_procedures.CurrentProcedureTime(); }
    template <class T>
    T* GetProcedure() const {
        return m_procedures.GetProcedure<T>();
    }
    bool IsStarted() const { return m_started; }

    ProcedureManager& Manager() { return m_procedures; }
    void OnFrameworkShutdown() override { m_procedures.Shutdown(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine StartMachine();

    ProcedureManager m_procedures;
    bool m_started = false;
};

}  // namespace fw
