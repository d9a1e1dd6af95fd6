#pragma once
// eng::Signal<Args...>: a list of listeners called in the order they connected.
//
// Contracts:
// - Connect returns a Connection that disconnects when it is destroyed (RAII) or on Disconnect(); Release()
//   lets a listener live as long as the signal (or its owner, below) instead.
// - A listener may be tied to an owner's life token (an eng::Object's Token()): once the owner is gone the
//   listener is skipped, never called, and dropped at the next dispatch.
// - Emit calls the listeners connected when it began; one disconnected during the dispatch is not called, one
//   connected during it waits for the next dispatch. Listeners may emit the same signal again.
// - Each listener runs under GuardedCall: a throw is logged with the signal's name and the rest still run.
// - Main thread only. A Connection may outlive its signal; disconnecting it then does nothing.
#include "engine/core/guarded_call.h"
#include "engine/core/object.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
struct SlotState {
    bool connected = true;
    bool hasOwner = false;
    std::shared_ptr<LifeToken> owner;

    bool Live() const { return connected && (!hasOwner || (owner && owner->alive)); }
};
}  // namespace detail

class [[nodiscard]] Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> slot) : m_slot(std::move(slot)) {}
    ~Connection() { Disconnect(); }
    Connection(Connection&& other) noexcept : m_slot(std::exchange(other.m_slot, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_slot = std::exchange(other.m_slot, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Disconnect() {
        if (auto slot = m_slot.lock()) slot->connected = false;
        m_slot.reset();
    }
    // Keeps the listener connected after this handle goes away.
    void Release() { m_slot.reset(); }
    bool Connected() const {
        auto slot = m_slot.lock();
        return slot && slot->Live();
    }

private:
    std::weak_ptr<detail::SlotState> m_slot;
};

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // `name` appears in the log line when a listener throws.
    explicit Signal(std::string name = "A signal listener") : m_name(std::move(name)) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection Connect(Listener listener) { return Add(std::move(listener), nullptr, false); }
    // The listener is skipped once the owner's life token reads dead.
    Connection Connect(const Object& owner, Listener listener) {
        return Add(std::move(listener), owner.Token(), true);
    }
    Connection Connect(std::shared_ptr<LifeToken> owner, Listener listener) {
        return Add(std::move(listener), std::move(owner), true);
    }

    void Emit(Args... args) {
        Prune();
        std::vector<std::shared_ptr<Slot>> snapshot = m_slots;
        ++m_depth;
        for (const auto& slot : snapshot) {
            if (!slot->state->Live()) continue;
            GuardedCall(m_name, slot->listener, args...);
        }
        --m_depth;
    }

    // Listeners still connected with a live owner.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& slot : m_slots) n += slot->state->Live() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void DisconnectAll() {
        for (const auto& slot : m_slots) slot->state->connected = false;
        Prune();
    }

private:
    struct Slot {
        std::shared_ptr<detail::SlotState> state;
        Listener listener;
    };

    Connection Add(Listener listener, std::shared_ptr<LifeToken> owner, bool hasOwner) {
        auto state = std::make_shared<detail::SlotState>();
        state->hasOwner = hasOwner;
        state->owner = std::move(owner);
        m_slots.push_back(std::make_shared<Slot>(Slot{state, std::move(listener)}));
        return Connection(state);
    }

    // Outside a dispatch, drops listeners that can never be called again.
    void Prune() {
        if (m_depth > 0) return;
        std::erase_if(m_slots, [](const std::shared_ptr<Slot>& slot) { return !slot->state->Live(); });
    }

    std::string m_name;
    std::vector<std::shared_ptr<Slot>> m_slots;
    int m_depth = 0;
};

}  // namespace eng
