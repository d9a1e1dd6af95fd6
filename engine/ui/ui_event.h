#pragma once
// eng::UIEvent<Args...>: the listener list of a control's event (a button's click, a slider's value change).
// Listeners run in the order they were added. The list is runtime state: it is not saved with the control, so a
// copy of a live object (eng::Instantiate) starts with none.
//
//   button->ClickEvent().AddListener([] { ... });           // add to what is there
//   button->ClickEvent().RemoveAllListeners();               // or start over
//   button->ClickEvent() = UIEvent<>();                      // or replace the whole event
//
// Invoke calls the listeners present when it starts; a listener may add, remove or replace listeners (even
// replace the event itself) without disturbing that call. An exception from a listener is logged and the next
// listener still runs.
#include "engine/core/log.h"

#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener. An empty function is ignored (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = m_nextId++;
        m_listeners.emplace_back(id, std::move(listener));
        return id;
    }
    bool RemoveListener(int id) {
        return std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; }) > 0;
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) const { InvokeFrom("a UI event", args...); }
    // `source` names the control in the log line of a listener that throws.
    void InvokeFrom(std::string_view source, Args... args) const {
        const auto snapshot = m_listeners;
        for (const auto& [id, listener] : snapshot) {
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Log::Error("A listener of {} threw: {}", source, e.what());
            } catch (...) {
                Log::Error("A listener of {} threw an unknown exception", source);
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

}  // namespace eng
