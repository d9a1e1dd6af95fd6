#pragma once
// The event pool: code that has news fires an args object under an event id; every handler subscribed to that id
// hears it, either at the next Update (Fire, from any thread) or at once (FireNow). Args objects come from the
// ReferencePool and go back to it after dispatch, so firing an event allocates nothing in the steady state.
//
// Dispatch rules, for handler authors:
//   - Handlers of one id run in subscription order. Each call is guarded: an exception is logged, the rest still run.
//   - Dispatch walks a snapshot of the list. A handler subscribed during dispatch first hears the next event; a
//     handler unsubscribed during dispatch (by itself or by an earlier handler) is skipped for the rest of it, so an
//     object that unsubscribes while being destroyed is never called afterwards.
//   - An id with no subscriber goes to the default handler, when there is one.
//   - Fire inside a handler queues the event for the next Update, never dispatches it recursively; an Update
//     dispatches only what was queued before it started. FireNow inside a handler does dispatch at once.
//   - After dispatch the args are released to the ReferencePool: the firer never releases them, and a handler must
//     not keep a reference to them past its call.
#include "framework/core/delegate.h"
#include "framework/core/reference_pool.h"
#include "framework/core/user_data.h"

#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace fw {

// The arguments of one event. Concrete args classes are acquired from the ReferencePool, filled, and fired; Clear
// (from IReference) resets them for reuse. Id() names the event; EventIdOf<ThisClass>() is the usual answer.
class GameEventArgs : public IReference {
public:
    virtual int Id() const = 0;
};

using EventHandler = Delegate<void(const UserData& sender, const GameEventArgs& e)>;

namespace detail {
// Hashes the type's identity into an id and remembers the type, logging an error if two types ever share an id.
int RegisterEventType(const std::type_info& type);
}  // namespace detail

// A stable id for the args type T, the same for every call during one run (and across runs of the same build).
template <class T>
int EventIdOf() {
    static_assert(std::is_base_of_v<GameEventArgs, T>, "event ids are for fw::GameEventArgs types");
    static const int id = detail::RegisterEventType(typeid(T));
    return id;
}

class EventManager {
public:
    EventManager() = default;
    // Releases the queued args without dispatching them.
    ~EventManager();
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // Adds a handler to an id. An empty handler, or one equal to a handler already on that id, is refused with an
    // error log.
    void Subscribe(int id, EventHandler handler);
    // Removes the handler equal to `handler` (see Delegate for identity). An absent one is an error log.
    void Unsubscribe(int id, const EventHandler& handler);
    bool Check(int id, const EventHandler& handler) const;
    int Count(int id) const;

    // Hears every event whose id has no subscriber at dispatch time. An empty handler removes it.
    void SetDefaultHandler(EventHandler handler);

    // Queues the event for the next Update; safe from any thread (everything else here is main-thread only).
    // `e` must come from ReferencePool::Acquire; the manager owns it from here on. A null `e` is an error log.
    void Fire(const UserData& sender, GameEventArgs* e);
    // Dispatches at once, on the calling (main) thread, then releases `e`.
    void FireNow(const UserData& sender, GameEventArgs* e);

    // Dispatches, in firing order, the events queued before this call.
    void Update(float elapseSeconds, float realElapseSeconds);

    // Drops every handler and the default handler, and releases the queued args undispatched. The manager can be
    // used again afterwards.
    void Shutdown();

    // Events waiting for the next Update.
    int QueuedCount() const;

private:
    struct QueuedEvent {
        UserData sender;
        GameEventArgs* args = nullptr;
    };

    void Dispatch(const UserData& sender, GameEventArgs& e);
    void ReleaseQueue();

    std::unordered_map<int, std::vector<EventHandler>> m_handlers;
    EventHandler m_defaultHandler;
    mutable std::mutex m_queueMutex;
    std::vector<QueuedEvent> m_queue;
};

}  // namespace fw
