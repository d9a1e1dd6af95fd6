#pragma once
// A finite state machine attached to one owner object: a fixed set of states, one of them current, each state a
// class. States are told when the machine is made (OnInit), when they become current (OnEnter), every tick while
// current (OnUpdate), when they stop being current (OnLeave) and when the machine goes away (OnDestroy).
//
// Contracts:
//   - The machine owns its states; they live exactly as long as the machine object, even past Shutdown, so a state
//     may shut its own machine down from a callback and still return safely.
//   - A change of state is synchronous: OnLeave(old, false), then OnEnter(new) with the new state's time at 0. A
//     change asked for inside OnUpdate happens there and then; the new state's first OnUpdate is the next tick.
//     A change asked for inside OnEnter chains (the entered state is left again at once); one asked for inside
//     OnLeave, OnInit or OnDestroy is refused with an error log.
//   - Every callback is guarded: an exception is logged with the machine and state names, and the machine goes on.
//   - The owner is not owned. An owner that is an eng::Object (a component, a scene object) may be destroyed
//     first: the machine holds its life token, and from then on Owner() is null, the machine is not ticked, not
//     started, and its Shutdown runs no state callback (each would act on the owner that is gone); the FsmManager
//     drops it at its next Update. Any other owner must outlive the machine.
#include "engine/core/guarded_call.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace fw {

template <class T>
class IFsm;
template <class T>
class Fsm;

// One state of a machine whose owner is a T. Override the callbacks you need; all default to doing nothing.
template <class T>
class FsmState {
public:
    virtual ~FsmState() = default;

protected:
    virtual void OnInit(IFsm<T>& fsm) {}
    virtual void OnEnter(IFsm<T>& fsm) {}
    virtual void OnUpdate(IFsm<T>& fsm, float elapseSeconds, float realElapseSeconds) {}
    // isShutdown is true when the machine is leaving this state because it is being shut down.
    virtual void OnLeave(IFsm<T>& fsm, bool isShutdown) {}
    virtual void OnDestroy(IFsm<T>& fsm) {}

    // Makes S the current state of `fsm` right away (see the header notes). An unknown S is an error log.
    template <class S>
    void ChangeState(IFsm<T>& fsm) {
        static_assert(std::is_base_of_v<FsmState<T>, S>, "S must be a state of this machine's owner type");
        fsm.ChangeStateTo(typeid(S));
    }
    void ChangeState(IFsm<T>& fsm, std::type_index stateType) { fsm.ChangeStateTo(stateType); }

private:
    friend class Fsm<T>;
};

// What every machine has, whatever its owner type: the handle the FsmManager keeps, and the named data.
class FsmBase {
public:
    virtual ~FsmBase();
    FsmBase(const FsmBase&) = delete;
    FsmBase& operator=(const FsmBase&) = delete;

    const std::string& Name() const { return m_name; }
    virtual std::type_index OwnerType() const = 0;
    virtual int StateCount() const = 0;
    // True between a successful Start and Shutdown.
    virtual bool IsRunning() const = 0;
    // True once Shutdown has run; a destroyed machine does nothing more and cannot be started again.
    virtual bool IsDestroyed() const = 0;
    // Seconds (of elapseSeconds) since the current state was entered; 0 when not running.
    virtual float CurrentStateTime() const = 0;
    // False once an owner that is an eng::Object has been destroyed (see the header notes).
    virtual bool OwnerAlive() const = 0;

    // Adds elapseSeconds to the current state's time, then calls its OnUpdate. Does nothing unless running.
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // OnLeave(current, true) if running, then every state's OnDestroy in list order; the named data is dropped.
    // Idempotent.
    virtual void Shutdown() = 0;

    // Named values shared by the states (a pending level index, a retry count...). SetData replaces.
    void SetData(std::string name, std::any value);
    // A copy of the value, or an empty any when absent.
    std::any GetData(std::string_view name) const;
    // The value when present and held as exactly D, else null. Valid until the entry is replaced or removed.
    template <class D>
    D* GetData(std::string_view name) {
        auto found = m_data.find(name);
        return found == m_data.end() ? nullptr : std::any_cast<D>(&found->second);
    }
    template <class D>
    const D* GetData(std::string_view name) const {
        auto found = m_data.find(name);
        return found == m_data.end() ? nullptr : std::any_cast<D>(&found->second);
    }
    bool HasData(std::string_view name) const;
    // False when there was nothing by that name.
    bool RemoveData(std::string_view name);

protected:
    explicit FsmBase(std::string name) : m_name(std::move(name)) {}
    void ClearData() { m_data.clear(); }
    // "Owner.name", for log lines.
    std::string FullName() const;

private:
    std::string m_name;
    std::map<std::string, std::any, std::less<>> m_data;
};

// The machine as states and callers see it.
template <class T>
class IFsm : public FsmBase {
public:
    virtual T* Owner() const = 0;
    // Null when not running.
    virtual FsmState<T>* CurrentState() const = 0;
    // The state whose dynamic type is exactly `stateType`, or null.
    virtual FsmState<T>* GetState(std::type_index stateType) const = 0;
    template <class S>
    S* GetState() const {
        return static_cast<S*>(GetState(typeid(S)));
    }
    bool HasState(std::type_index stateType) const { return GetState(stateType) != nullptr; }
    template <class S>
    bool HasState() const {
        return HasState(typeid(S));
    }
    // Enters the given state. Refused with an error log (false) when already running, destroyed, or unknown.
    virtual bool Start(std::type_index stateType) = 0;
    template <class S>
    bool Start() {
        static_assert(std::is_base_of_v<FsmState<T>, S>, "S must be a state of this machine's owner type");
        return Start(typeid(S));
    }

protected:
    using FsmBase::FsmBase;

private:
    friend class FsmState<T>;
    // Only states change the state, through FsmState::ChangeState.
    virtual void ChangeStateTo(std::type_index stateType) = 0;
};

template <class T>
class Fsm final : public IFsm<T> {
public:
    using StateList = std::vector<std::unique_ptr<FsmState<T>>>;
    // The typed forms (GetState<S>(), Start<S>()) stay visible next to the overrides below.
    using IFsm<T>::GetState;
    using IFsm<T>::Start;

    // Makes a machine and runs every state's OnInit once, in list order. Returns null, with an error log, for a null
    // owner, an empty list, a null state, or two states of the same dynamic type.
    static std::unique_ptr<Fsm> Create(std::string name, T* owner, StateList states) {
        std::string label = eng::TypeName(typeid(T)) + "." + name;
        if (owner == nullptr) {
            eng::Log::Error("Fsm {}: no owner", label);
            return nullptr;
        }
        if (states.empty()) {
            eng::Log::Error("Fsm {}: no states", label);
            return nullptr;
        }
        for (size_t i = 0; i < states.size(); ++i) {
            if (!states[i]) {
                eng::Log::Error("Fsm {}: state {} is null", label, i);
                return nullptr;
            }
            for (size_t j = 0; j < i; ++j) {
                if (typeid(*states[j]) == typeid(*states[i])) {
                    eng::Log::Error("Fsm {}: state {} appears twice", label, eng::TypeName(typeid(*states[i])));
                    return nullptr;
                }
            }
        }
        std::unique_ptr<Fsm> fsm(new Fsm(std::move(name), owner, std::move(states)));
        if constexpr (std::is_base_of_v<eng::Object, T>) {
            fsm->m_ownerLife = static_cast<const eng::Object*>(owner)->Token();
        }
        for (auto& state : fsm->m_states) {
            fsm->Guard(*state, "OnInit", [&] { state->OnInit(*fsm); });
            if (fsm->m_phase != Phase::Initializing) break;  // shut down from inside an OnInit
        }
        if (fsm->m_phase == Phase::Initializing) fsm->m_phase = Phase::Idle;
        return fsm;
    }

    ~Fsm() override { Shutdown(); }

    std::type_index OwnerType() const override { return typeid(T); }
    int StateCount() const override { return static_cast<int>(m_states.size()); }
    bool IsRunning() const override { return m_current != nullptr; }
    bool IsDestroyed() const override { return m_phase == Phase::Destroyed; }
    float CurrentStateTime() const override { return m_current ? m_currentTime : 0.0f; }
    bool OwnerAlive() const override { return !m_ownerLife || m_ownerLife->alive; }
    T* Owner() const override { return OwnerAlive() ? m_owner : nullptr; }
    FsmState<T>* CurrentState() const override { return m_current; }

    FsmState<T>* GetState(std::type_index stateType) const override {
        for (const auto& state : m_states) {
            if (std::type_index(typeid(*state)) == stateType) return state.get();
        }
        return nullptr;
    }

    bool Start(std::type_index stateType) override {
        if (m_phase != Phase::Idle || m_current != nullptr || !OwnerAlive()) {
            eng::Log::Error("Fsm {}: Start({}) refused: the machine is {}", this->FullName(),
                            eng::TypeName(stateType), Describe());
            return false;
        }
        FsmState<T>* state = GetState(stateType);
        if (state == nullptr) {
            eng::Log::Error("Fsm {}: Start({}) refused: no such state", this->FullName(), eng::TypeName(stateType));
            return false;
        }
        Enter(*state);
        return true;
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (m_current == nullptr || m_phase != Phase::Idle || !OwnerAlive()) return;
        m_currentTime += elapseSeconds;
        FsmState<T>& state = *m_current;
        Guard(state, "OnUpdate", [&] { state.OnUpdate(*this, elapseSeconds, realElapseSeconds); });
    }

    void Shutdown() override {
        if (m_phase == Phase::Destroyed || m_phase == Phase::ShuttingDown) return;
        // Leaving already (Shutdown from inside OnLeave): that OnLeave stands for this one.
        const bool leaveCurrent = m_current != nullptr && m_phase != Phase::Leaving;
        const bool callStates = OwnerAlive();
        m_phase = Phase::ShuttingDown;
        if (leaveCurrent && callStates) {
            FsmState<T>& current = *m_current;
            Guard(current, "OnLeave", [&] { current.OnLeave(*this, true); });
        }
        m_current = nullptr;
        m_currentTime = 0.0f;
        for (auto& state : m_states) {
            if (callStates) Guard(*state, "OnDestroy", [&] { state->OnDestroy(*this); });
        }
        this->ClearData();
        m_phase = Phase::Destroyed;
    }

private:
    // Initializing, Leaving and ShuttingDown are the windows inside which no state change may start.
    enum class Phase { Initializing, Idle, Leaving, ShuttingDown, Destroyed };

    Fsm(std::string name, T* owner, StateList states)
        : IFsm<T>(std::move(name)), m_owner(owner), m_states(std::move(states)) {}

    void ChangeStateTo(std::type_index stateType) override {
        if (m_phase != Phase::Idle || m_current == nullptr) {
            eng::Log::Error("Fsm {}: change to {} refused: the machine is {}", this->FullName(),
                            eng::TypeName(stateType), Describe());
            return;
        }
        FsmState<T>* next = GetState(stateType);
        if (next == nullptr) {
            eng::Log::Error("Fsm {}: change to {} refused: no such state", this->FullName(),
                            eng::TypeName(stateType));
            return;
        }
        if (!OwnerAlive()) {
            eng::Log::Error("Fsm {}: change to {} refused: the owner is destroyed", this->FullName(),
                            eng::TypeName(stateType));
            return;
        }
        FsmState<T>& current = *m_current;
        m_phase = Phase::Leaving;
        Guard(current, "OnLeave", [&] { current.OnLeave(*this, false); });
        if (m_phase != Phase::Leaving) return;  // shut down from inside OnLeave
        m_phase = Phase::Idle;
        Enter(*next);
    }

    void Enter(FsmState<T>& state) {
        m_current = &state;
        m_currentTime = 0.0f;
        Guard(state, "OnEnter", [&] { state.OnEnter(*this); });
    }

    const char* Describe() const {
        switch (m_phase) {
            case Phase::Initializing: return "initializing";
            case Phase::Leaving: return "leaving a state";
            case Phase::ShuttingDown: return "shutting down";
            case Phase::Destroyed: return "destroyed";
            case Phase::Idle: break;
        }
        if (!OwnerAlive()) return "without its owner";
        return m_current ? "running" : "not started";
    }

    template <class Call>
    void Guard(FsmState<T>& state, const char* callback, Call&& call) {
        const auto context = [&] {
            return fmt::format("Fsm {}: {}::{}", this->FullName(), eng::TypeName(typeid(state)), callback);
        };
        eng::GuardedCall(context, std::forward<Call>(call));
    }

    T* m_owner;
    std::shared_ptr<eng::LifeToken> m_ownerLife;  // set when T is an eng::Object
    StateList m_states;
    FsmState<T>* m_current = nullptr;
    float m_currentTime = 0.0f;
    Phase m_phase = Phase::Initializing;
};

}  // namespace fw
