/*
 * Starts the procedure machine from a coroutine that Start launches and that goes on at the end of
 * the frame. It creates each listed procedure by name, notes the entrance's type, hands them all
 * to the manager along with the FSM component's service, and enters the entrance. A missing FSM
 * component, an unknown name, an unlisted entrance or a failed Initialize quits with code 1 and
 * leaves m_started false.
 */
#include "framework/procedure_component.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "framework/core/procedure_registry.h"
#include "framework/fsm_component.h"

#include <optional>

namespace fw {

void ProcedureComponent::Start() {
    StartRoutine(StartMachine());
}

eng::Routine ProcedureComponent::StartMachine() {
    co_await eng::EndOfFrame{};
    // Something already failed during the first frame (a broken boot scene): enter nothing.
    if (eng::Application::QuitRequested()) co_return;
    auto* fsm = Framework::GetComponent<FsmComponent>();
    if (!fsm) {
        eng::Log::Error("The procedure component needs an FSM component in the boot scene");
        eng::Application::Quit(1);
        co_return;
    }
    std::vector<std::unique_ptr<ProcedureBase>> procedures;
    std::optional<std::type_index> entranceType;
    for (const std::string& name : availableProcedureTypeNames) {
        std::unique_ptr<ProcedureBase> procedure = ProcedureRegistry::Create(name);
        if (!procedure) {
            eng::Log::Error("Unknown procedure type '{}' in the procedure list", name);
            eng::Application::Quit(1);
            co_return;
        }
        // Taken from the object, so it is the concrete class and not ProcedureBase; it must come
        // before the move below empties the pointer.
        if (name == entranceProcedureTypeName) entranceType = typeid(*procedure);
        procedures.push_back(std::move(procedure));
    }
    if (!entranceType) {
        eng::Log::Error("The entrance procedure '{}' is not in the procedure list", entranceProcedureTypeName);
        eng::Application::Quit(1);
        co_return;
    }
    if (!m_procedures.Initialize(fsm->Manager(), std::move(procedures))) {
        eng::Application::Quit(1);
        co_return;
    }
    // Set before the entrance is entered, so its code already sees IsStarted() as true.
    m_started = true;
    m_procedures.StartProcedure(*entranceType);
}

void ProcedureComponent::OnDestroy() {
    OnFrameworkShutdown();
    FrameworkComponent::OnDestroy();
}

}  // namespace fw
