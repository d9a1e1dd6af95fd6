#pragma once
// ProcedureExtend: base of the game's own procedures (load, menu, play). It keeps the procedure machine it
// belongs to, so forms can switch phases through the current procedure.
#include "framework/core/procedure_manager.h"

#include <typeindex>

class ProcedureExtend : public fw::ProcedureBase {
public:
    void OnInit(fw::ProcedureOwner& owner) override;

    void ChangeProcedure(std::type_index stateType);
    template <class TState>
    void ChangeProcedure() {
        ChangeProcedure(typeid(TState));
    }

protected:
    fw::ProcedureOwner* _fsm = nullptr;
};
