/*
 * Keeps a list of delegates for each event name and runs them in the order they were added. A name
 * has an entry only while it has a listener: the first add creates it and the last removal drops
 * it, so HasEvent can test the key alone.
 */
#include "shell/event_mgr.h"

#include "engine/core/guarded_call.h"

#include <fmt/format.h>

#include <algorithm>

namespace Vostrel {

void EventMgr::AddListener(const std::string& event_name, event_handler h) {
    if (!h) return;
    dic[event_name].push_back(std::move(h));
}

void EventMgr::RemoveListener(const std::string& event_name, const event_handler& h) {
    const auto entry = dic.find(event_name);
    if (entry == dic.end()) return;
    std::vector<event_handler>& list = entry->second;
    const auto last = std::find(list.rbegin(), list.rend(), h);
    if (last == list.rend()) return;
    // A reverse iterator's base() points one past its element, hence the extra step. Removing a
    // from [a, b, a] erases index 2 and leaves [a, b].
    list.erase(std::next(last).base());
    if (list.empty()) dic.erase(entry);
}

void EventMgr::Emit(const std::string& event_name, const fw::UserData& udata) {
    const auto entry = dic.find(event_name);
    if (entry == dic.end()) return;
    // A copy: a listener may add or remove listeners, or clear the bus.
    const std::vector<event_handler> listeners = entry->second;
    for (const event_handler& listener : listeners) {
        eng::GuardedCall([&] { return fmt::format("A listener of event '{}'", event_name); }, listener, event_name,
                         udata);
    }
}

void EventMgr::Clear_Event_handler() {
    dic.clear();
}

int EventMgr::ListenerCount(const std::string& event_name) const {
    const auto entry = dic.find(event_name);
    return entry == dic.end() ? 0 : static_cast<int>(entry->second.size());
}

}  // namespace Vostrel
