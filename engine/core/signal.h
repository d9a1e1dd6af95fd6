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
// - Any thread may connect, disconnect and emit; no lock is held while a listener runs, so a listener may use the
//   signal itself. Once Disconnect returns the listener is not running on any other thread and is never called
//   again (a listener that disconnects itself finishes its own call). So a disconnecting thread must not hold
//   anything the listener waits for. Owner tokens are main-thread state: tie listeners to owners only on
//   signals emitted on the main thread.
// - A Connection may outlive its signal; disconnecting it then does nothing.
#include "engine/core/guarded_call.h"
#include "engine/core/object.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

namespace detail {
// One listener's connection, shared by its signal and its Connection. A call announces itself here, so that a
// disconnect from another thread can wait for a call under way to end.
class SlotState {
public:
    SlotState() = default;
    SlotState(std::shared_ptr<LifeToken> owner, bool hasOwner);

    // Connected, and its owner (if it has one) alive.
    bool Live() const;
    // True when the listener may be called now; each true is followed by one Leave on the same thread.
    bool Enter();
    void Leave();
    void Disconnect();

private:
    bool LiveLocked() const { return m_connected && (!m_hasOwner || (m_owner && m_owner->alive)); }

    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::vector<std::thread::id> m_callers;  // one entry per call under way (nested calls repeat a thread)
    bool m_connected = true;
    bool m_hasOwner = false;
    std::shared_ptr<LifeToken> m_owner;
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
        if (auto slot = m_slot.lock()) slot->Disconnect();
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

    void Emit(Args... args) { EmitFrom(m_name, args...); }
    // As Emit, naming the listeners in the log line by `context` (text, or a callable returning a std::string
    // that only runs when a listener threw) instead of the signal's name.
    template <class Context>
    void EmitFrom(const Context& context, Args... args) {
        for (const auto& slot : Snapshot()) {
            if (!slot->state->Enter()) continue;
            GuardedCall(context, slot->listener, args...);
            slot->state->Leave();
        }
    }

    // Listeners still connected with a live owner.
    std::size_t Count() const {
        std::lock_guard lock(m_mutex);
        std::size_t n = 0;
        for (const auto& slot : m_slots) n += slot->state->Live() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void DisconnectAll() {
        std::vector<std::shared_ptr<Slot>> slots;
        {
            std::lock_guard lock(m_mutex);
            slots.swap(m_slots);
        }
        for (const auto& slot : slots) slot->state->Disconnect();
    }
    // Moves every listener of `from` to the end of this signal's list; their Connections now disconnect them
    // here. A dispatch of `from` already under way still reaches them.
    void TakeListeners(Signal& from) {
        if (&from == this) return;
        std::scoped_lock lock(m_mutex, from.m_mutex);
        for (auto& slot : from.m_slots) m_slots.push_back(std::move(slot));
        from.m_slots.clear();
    }

private:
    struct Slot {
        std::shared_ptr<detail::SlotState> state;
        Listener listener;
    };

    Connection Add(Listener listener, std::shared_ptr<LifeToken> owner, bool hasOwner) {
        auto state = std::make_shared<detail::SlotState>(std::move(owner), hasOwner);
        auto slot = std::make_shared<Slot>(Slot{state, std::move(listener)});
        std::lock_guard lock(m_mutex);
        m_slots.push_back(std::move(slot));
        return Connection(state);
    }

    // The listeners to call, dropping those that can never be called again. A dispatch under way holds its own
    // snapshot, so dropping never disturbs it.
    std::vector<std::shared_ptr<Slot>> Snapshot() {
        std::lock_guard lock(m_mutex);
        std::erase_if(m_slots, [](const std::shared_ptr<Slot>& slot) { return !slot->state->Live(); });
        return m_slots;
    }

    std::string m_name;
    mutable std::mutex m_mutex;  // guards m_slots only; never held while a listener runs
    std::vector<std::shared_ptr<Slot>> m_slots;
};

}  // namespace eng
