/*
 * Collects fired events in a queue and delivers them on Update, or delivers one at once through
 * FireNow. Both paths end in Dispatch, which runs the subscribed handlers, or the default one if
 * there are none, and then returns the args to the ReferencePool. Firing therefore hands the args
 * over to the manager. The queue has its own mutex, while the handler lists are used without a
 * lock, so subscribing and dispatching belong on one thread. A separate registry maps event ids to
 * type names for log messages.
 */
#include "framework/core/event_manager.h"

#include "engine/core/type_name.h"

#include "engine/core/guarded_call.h"
#include "engine/core/log.h"


#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace fw {
namespace {

struct EventTypes {
    std::mutex mutex;
    std::map<int, std::string> names;
};

EventTypes& Types() {
    // Created on first use and never deleted, so it can be used from static initialisers and while
    // other statics are being destroyed.
    static EventTypes* types = new EventTypes();
    return *types;
}

// 32-bit FNV-1a: the mangled name is the same in every run of a build, so ids are too.
std::uint32_t HashName(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the upper
    // bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string EventName(int id) {
    EventTypes& types = Types();
    std::lock_guard lock(types.mutex);
    auto found = types.names.find(id);
    return found == types.names.end() ? fmt::format("{}", id) : fmt::format("{} ({})", id, found->second);
}

// Reads e.Id() for the message, so it must run before the args are released.
template <class Call>
void Guarded(std::string_view what, const GameEventArgs& e, Call&& call) {
    eng::GuardedCall([&] { return fmt::format("EventManager: {} for event {}", what, EventName(e.Id())); },
                     std::forward<Call>(call));
}

}  // namespace

namespace detail {

int RegisterEventType(const std::type_info& type) {
    // Ids may be negative: "a" hashes to 3826002220, which becomes -468965076 as an int.
    const int id = static_cast<int>(HashName(type.name()));
    std::string name = eng::TypeName(type);
    EventTypes& types = Types();
    std::string clash;
    {
        std::lock_guard lock(types.mutex);
        auto [it, added] = types.names.emplace(id, name);
        // Registering the same type again finds its own name and is no clash. A real clash keeps
        // the first name, is logged after the lock is released, and still returns the shared id.
        if (!added && it->second != name) clash = it->second;
    }
    if (!clash.empty()) {
        eng::Log::Error("EventManager: event types {} and {} share the id {}; rename one of them", clash, name, id);
    }
    return id;
}

}  // namespace detail

EventManager::~EventManager() {
    ReleaseQueue();
}

void EventManager::Subscribe(int id, EventHandler handler) {
    if (!handler) {
        eng::Log::Error("EventManager: Subscribe to event {} with an empty handler", EventName(id));
        return;
    }
    // May create an empty list, but then the search finds nothing and the handler is added.
    // Together with the erase in Unsubscribe this keeps a rule: an id present in the map has at
    // least one handler.
    std::vector<EventHandler>& handlers = m_handlers[id];
    if (std::find(handlers.begin(), handlers.end(), handler) != handlers.end()) {
        eng::Log::Error("EventManager: the handler is already subscribed to event {}", EventName(id));
        return;
    }
    handlers.push_back(std::move(handler));
}

void EventManager::Unsubscribe(int id, const EventHandler& handler) {
    auto found = m_handlers.find(id);
    if (found != m_handlers.end()) {
        std::vector<EventHandler>& handlers = found->second;
        if (auto it = std::find(handlers.begin(), handlers.end(), handler); it != handlers.end()) {
            handlers.erase(it);
            // Dispatch picks the default handler by the id's absence from the map, so an empty
            // list left here would silence it.
            if (handlers.empty()) m_handlers.erase(found);
            return;
        }
    }
    eng::Log::Error("EventManager: Unsubscribe from event {} of a handler that is not subscribed", EventName(id));
}

bool EventManager::Check(int id, const EventHandler& handler) const {
    auto found = m_handlers.find(id);
    if (found == m_handlers.end()) return false;
    return std::find(found->second.begin(), found->second.end(), handler) != found->second.end();
}

int EventManager::Count(int id) const {
    auto found = m_handlers.find(id);
    return found == m_handlers.end() ? 0 : static_cast<int>(found->second.size());
}

void EventManager::SetDefaultHandler(EventHandler handler) {
    m_defaultHandler = std::move(handler);
}

void EventManager::Fire(const UserData& sender, GameEventArgs* e) {
    if (e == nullptr) {
        eng::Log::Error("EventManager: Fire with null event args");
        return;
    }
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back({sender, e});
}

void EventManager::FireNow(const UserData& sender, GameEventArgs* e) {
    if (e == nullptr) {
        eng::Log::Error("EventManager: FireNow with null event args");
        return;
    }
    // The args are back in the pool when this returns, so the caller must not use them afterwards.
    Dispatch(sender, *e);
}

void EventManager::Update(float elapseSeconds, float realElapseSeconds) {
    std::vector<QueuedEvent> batch;
    {
        std::lock_guard lock(m_queueMutex);
        // Swapping under the lock and dispatching outside it lets a handler call Fire without
        // deadlock. Events fired that way wait for the next Update.
        batch.swap(m_queue);
    }
    for (QueuedEvent& queued : batch) Dispatch(queued.sender, *queued.args);
}

void EventManager::Shutdown() {
    m_handlers.clear();
    m_defaultHandler = {};
    // Events still queued are released without reaching a handler.
    ReleaseQueue();
}

int EventManager::QueuedCount() const {
    std::lock_guard lock(m_queueMutex);
    return static_cast<int>(m_queue.size());
}

void EventManager::Dispatch(const UserData& sender, GameEventArgs& e) {
    const int id = e.Id();
    auto found = m_handlers.find(id);
    if (found == m_handlers.end()) {
        if (m_defaultHandler) {
            // The copy stays intact if the handler calls SetDefaultHandler while it runs.
            EventHandler handler = m_defaultHandler;
            Guarded("the default handler", e, [&] { handler(sender, e); });
        } else {
            eng::Log::Debug("EventManager: event {} has no handler", EventName(id));
        }
    } else {
        // Handlers may subscribe or unsubscribe while running, which can reallocate or erase the
        // live list, so the loop walks a copy.
        const std::vector<EventHandler> snapshot = found->second;
        for (const EventHandler& handler : snapshot) {
            // Skips handlers removed since the copy was made. With A, B, C subscribed, if A
            // removes B and adds D, then A and C run, and D waits for the next event.
            if (!Check(id, handler)) continue;
            Guarded("a handler", e, [&] { handler(sender, e); });
        }
    }
    // Reached with or without handlers, and last, because the handlers and their failure messages
    // still use the args.
    ReferencePool::Release(&e);
}

void EventManager::ReleaseQueue() {
    std::vector<QueuedEvent> dropped;
    {
        std::lock_guard lock(m_queueMutex);
        dropped.swap(m_queue);
    }
    for (QueuedEvent& queued : dropped) ReferencePool::Release(queued.args);
}

}  // namespace fw
