#pragma once
// FsmExtend<T>: the game's state base over the framework's per-owner state. It makes the state change public, so
// code outside a machine can switch it: fetch any state object of the machine (the runners use their DefState)
// and call ChangeState on it with that machine. The switch is synchronous, inside the caller's step, and follows
// the framework's rules (refused with a logged error while the machine is entering, leaving or shutting down).
#include "framework/core/fsm.h"

#include <typeindex>

template <class T>
class FsmExtend : public fw::FsmState<T> {
public:
    FsmExtend() = default;

    template <class TState>
    void ChangeState(fw::IFsm<T>& fsm) {
        fw::FsmState<T>::template ChangeState<TState>(fsm);
    }
    void ChangeState(fw::IFsm<T>& fsm, std::type_index stateType) { fw::FsmState<T>::ChangeState(fsm, stateType); }
};
