#pragma once
// eng::UIEvent<Args...>: the listener list of a control's event (a button's click, a slider's value change).
// Listeners run in the order they were added. The list is runtime state: it is not saved with the control, so a
// copy of a live object (eng::Instantiate) starts with none.
//
//   button->ClickEvent().AddListener([] { ... });           // add to what is there
//   button->ClickEvent().RemoveAllListeners();               // or start over
//   button->ClickEvent() = UIEvent<>();                      // or replace the whole event
//
// Built on eng::Signal, so it keeps the signal's dispatch rules: Invoke calls the listeners present when it
// starts; a listener removed meanwhile (one by one, all at once or by replacing the event, even from inside a
// listener) is skipped, and one added meanwhile first runs at the next Invoke. An exception from a listener is
// logged and the next listener still runs. Main thread only.
#include "engine/core/signal.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    UIEvent() = default;
    // A copy starts with no listeners (see above).
    UIEvent(const UIEvent&) {}
    // Drops this event's listeners; the other's are not copied.
    UIEvent& operator=(const UIEvent& other) {
        if (this != &other) RemoveAllListeners();
        return *this;
    }
    UIEvent(UIEvent&& other) noexcept { *this = std::move(other); }
    // Drops this event's listeners and takes the other's, ids included.
    UIEvent& operator=(UIEvent&& other) noexcept {
        if (this == &other) return *this;
        RemoveAllListeners();
        m_signal.TakeListeners(other.m_signal);
        m_entries = std::move(other.m_entries);
        other.m_entries.clear();
        m_nextId = std::max(m_nextId, other.m_nextId);
        return *this;
    }
    ~UIEvent() = default;

    // Returns an id for RemoveListener. An empty function is ignored (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = m_nextId++;
        m_entries.push_back({id, m_signal.Connect(std::move(listener))});
        return id;
    }
    bool RemoveListener(int id) {
        return std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id; }) > 0;
    }
    void RemoveAllListeners() { m_entries.clear(); }
    int ListenerCount() const { return static_cast<int>(m_entries.size()); }

    void Invoke(Args... args) { InvokeFrom("a UI event", args...); }
    // `source` names the control in the log line of a listener that throws.
    void InvokeFrom(std::string_view source, Args... args) {
        m_signal.EmitFrom([source] { return "A listener of " + std::string(source); }, args...);
    }

private:
    // Destroying an entry's connection removes its listener from the signal.
    struct Entry {
        int id;
        Connection connection;
    };

    Signal<Args...> m_signal{"A listener of a UI event"};
    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

}  // namespace eng
